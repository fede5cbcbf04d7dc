/*
 * Reads members of one JSON object and remembers each key asked for, whether or not it was there.
 * Find does both the lookup and the recording, and RejectUnknownFields compares the object's keys
 * with that record. It must therefore run after the reads, and separately on each nested reader,
 * which starts with an empty record of its own.
 */
#include "engine/content/field_reader.h"

#include <algorithm>
#include <cctype>

#include "engine/content/json_file.h"

namespace eng {
namespace {

// Edit distance, for "did you mean" on short field names.
std::size_t Distance(std::string_view a, std::string_view b) {
    // One row of the edit table is enough: before pass i, row[j] is the distance from the first i
    // - 1 letters of a to the first j of b. diagonal saves the old row[j - 1], which the pass has
    // already overwritten. For "sped" and "speed" the last cell is 1.
    std::vector<std::size_t> row(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            std::size_t above = row[j];
            const bool same = std::tolower(static_cast<unsigned char>(a[i - 1])) ==
                              std::tolower(static_cast<unsigned char>(b[j - 1]));
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (same ? 0 : 1)});
            diagonal = above;
        }
    }
    return row[b.size()];
}

bool IsComment(std::string_view key) { return key.substr(0, 2) == "//"; }

}  // namespace

std::string NearestName(std::string_view name, const std::vector<std::string>& candidates) {
    std::string_view best;
    std::size_t bestDistance = 3;  // beyond two edits a suggestion is more noise than help
    for (const auto& candidate : candidates) {
        const std::size_t d = Distance(name, candidate);
        // Strictly less, so two edits still qualify, three do not, and the earlier candidate wins
        // a tie.
        if (d < bestDistance) {
            bestDistance = d;
            // This is a view into the caller's vector, so the loop must take candidates by
            // reference.
            best = candidate;
        }
    }
    return std::string(best);
}

FieldReader::FieldReader(const nlohmann::json& object, std::string file, std::string path)
    : FieldReader(object, ContentLocation{std::move(file), std::move(path)}) {}

FieldReader::FieldReader(const nlohmann::json& object, ContentLocation at) : _object(&object), _at(std::move(at)) {
    if (!object.is_object()) detail::FailExpected(object, _at, "an object");
}

const nlohmann::json* FieldReader::Find(std::string_view key) const {
    // Recorded before the lookup, so an optional field the file leaves out can still be suggested
    // for a misspelt key.
    _known.emplace(key);
    auto it = _object->find(key);
    return it == _object->end() ? nullptr : &*it;
}

bool FieldReader::Has(std::string_view key) const { return Find(key) != nullptr; }

FieldReader FieldReader::Object(std::string_view key) const {
    const nlohmann::json* value = Find(key);
    if (value == nullptr) LocationOf(key).Fail("required field is missing");
    return FieldReader(*value, LocationOf(key));
}

std::optional<FieldReader> FieldReader::OptionalObject(std::string_view key) const {
    const nlohmann::json* value = Find(key);
    if (value == nullptr) return std::nullopt;
    return FieldReader(*value, LocationOf(key));
}

std::vector<FieldReader> FieldReader::Objects(std::string_view key) const {
    std::vector<FieldReader> out;
    const nlohmann::json* value = Find(key);
    if (value == nullptr) return out;
    const ContentLocation at = LocationOf(key);
    if (!value->is_array()) detail::FailExpected(*value, at, "an array of objects");
    out.reserve(value->size());
    // Each element is checked as it is wrapped, so a number at index 1 of "items" is reported at
    // "items[1]".
    for (std::size_t i = 0; i < value->size(); ++i) out.emplace_back((*value)[i], at.Index(i));
    return out;
}

void FieldReader::RejectUnknownFields() const {
    for (const auto& [key, value] : _object->items()) {
        if (IsComment(key) || _known.count(key) > 0) continue;
        std::string problem = "unknown field";
        const std::string best = NearestName(key, std::vector<std::string>(_known.begin(), _known.end()));
        if (!best.empty()) {
            problem += " (did you mean '" + best + "'?)";
        } else if (_known.empty()) {
            problem += " (this object takes no fields)";
        } else {
            std::string list;
            for (const auto& known : _known) list += (list.empty() ? "" : ", ") + known;
            problem += " (known fields: " + list + ")";
        }
        // Fail throws, so one call reports one unknown key.
        LocationOf(key).Fail(problem);
    }
}

}  // namespace eng
