#include "engine/content/json_file.h"

#include <algorithm>
#include <optional>
#include <set>
#include <vector>

#include "engine/content/content_error.h"
#include "engine/content/content_file.h"
#include "engine/content/content_location.h"

namespace eng {
namespace {

using json = nlohmann::json;

// Builds the document from the parser's events, and meanwhile keeps the JSON path of
// the value being read, to name a duplicated key and a nesting past kMaxJsonDepth.
// The library's own document builder could do neither, and it throws for errors that
// carry no position (a number past the range of a double); here every error of the
// parser arrives through parse_error with the byte it stopped at.
class DocumentBuilder final : public json::json_sax_t {
public:
    bool null() override { return Put(nullptr); }
    bool boolean(bool value) override { return Put(value); }
    bool number_integer(number_integer_t value) override { return Put(value); }
    bool number_unsigned(number_unsigned_t value) override { return Put(value); }
    bool number_float(number_float_t value, const string_t&) override { return Put(value); }
    bool string(string_t& value) override { return Put(std::move(value)); }
    bool binary(binary_t& value) override { return Put(std::move(value)); }  // text never holds one
    bool start_object(std::size_t) override { return Open(json::object(), false); }
    bool start_array(std::size_t) override { return Open(json::array(), true); }
    bool end_object() override { return Close(); }
    bool end_array() override { return Close(); }
    bool key(string_t& key) override {
        auto& frame = _frames.back();
        frame.key = key;
        if (!frame.keys.insert(key).second && !_duplicate) _duplicate = PathHere();
        return true;
    }
    bool parse_error(std::size_t position, const std::string& token, const json::exception& error) override {
        _error = Failure{position, token, error.id, error.what()};
        return false;
    }

    struct Failure {
        std::size_t position;  // bytes read when the parser stopped
        std::string token;     // the token it was reading
        int id;                // the library's error number
        std::string what;
    };
    const std::optional<Failure>& Error() const { return _error; }
    const std::optional<std::string>& Duplicate() const { return _duplicate; }
    bool TooDeep() const { return _tooDeep; }
    json Take() { return std::move(_root); }

private:
    struct Frame {
        json* value;
        bool array;
        std::string key;  // objects: the key being read
        std::set<std::string> keys;
    };

    // Places `value` where the parser is (the root, the next element, the current key's
    // value) and returns it.
    json* Place(json value) {
        if (_frames.empty()) {
            _root = std::move(value);
            return &_root;
        }
        Frame& frame = _frames.back();
        if (frame.array) {
            frame.value->push_back(std::move(value));
            return &frame.value->back();
        }
        return &((*frame.value)[frame.key] = std::move(value));
    }
    bool Put(json value) {
        Place(std::move(value));
        return true;
    }
    bool Open(json container, bool array) {
        if (_frames.size() >= kMaxJsonDepth) {
            _tooDeep = true;
            return false;
        }
        // A container's address is stable while it is open: its parent grows only after it closes.
        json* placed = Place(std::move(container));
        _frames.push_back({placed, array, {}, {}});
        return true;
    }
    bool Close() {
        _frames.pop_back();
        return true;
    }
    std::string PathHere() const {
        ContentLocation at;
        for (const auto& frame : _frames) {
            at = frame.array ? at.Index(frame.value->size() - 1) : at.Key(frame.key);
        }
        return at.path;
    }

    json _root;
    std::vector<Frame> _frames;
    std::optional<Failure> _error;
    std::optional<std::string> _duplicate;
    bool _tooDeep = false;
};

// The library says "[json.exception.parse_error.101] parse error at line 2, column 5: <what>";
// authors need only <what>, the position is given separately.
std::string Problem(const std::string& what) {
    std::string message = what;
    if (message.rfind("[json.exception.", 0) == 0) {
        if (auto end = message.find("] "); end != std::string::npos) message.erase(0, end + 2);
    }
    if (message.rfind("parse error", 0) == 0) {
        if (auto colon = message.find(": "); colon != std::string::npos) message.erase(0, colon + 2);
    }
    return message;
}

// The 1-based line and column of the byte at `offset` (clamped to the text).
ContentError ErrorAt(std::string_view text, std::size_t offset, const std::string& file, std::string problem) {
    offset = std::min(offset, text.size());
    int line = 1;
    std::size_t lineStart = 0;
    for (std::size_t i = 0; i < offset; ++i) {
        if (text[i] == '\n') {
            ++line;
            lineStart = i + 1;
        }
    }
    return ContentError::AtPosition(file, line, static_cast<int>(offset - lineStart) + 1, std::move(problem));
}

// The byte where the text first opens more than kMaxJsonDepth arrays and objects; only
// called for a text the parser stopped on for that reason, so its brackets are sound
// up to that point.
std::size_t FirstTooDeep(std::string_view text) {
    std::size_t depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') {
                ++i;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > kMaxJsonDepth) return i;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return text.size();
}

}  // namespace

json ParseJson(std::string_view text, const std::string& file) {
    DocumentBuilder builder;
    json::sax_parse(text.begin(), text.end(), &builder, json::input_format_t::json, /*strict=*/true);
    if (const auto& error = builder.Error()) {
        // `position` counts the bytes read; the last of them is the one that broke the parse.
        std::size_t offset = error->position == 0 ? 0 : error->position - 1;
        // A number is judged once read whole: point at its first digit, not past its end.
        if (error->id == 406) offset = error->position > error->token.size() ? error->position - error->token.size() : 0;
        const std::string problem =
            error->id == 406 ? "the number " + error->token + " is beyond the range of numbers (about ±1.8e308)"
                             : "invalid JSON: " + Problem(error->what);
        throw ErrorAt(text, offset, file, problem);
    }
    if (builder.TooDeep()) {
        throw ErrorAt(text, FirstTooDeep(text), file,
                      "arrays and objects are nested more than " + std::to_string(kMaxJsonDepth) +
                          " deep; content never needs that many levels");
    }
    if (builder.Duplicate()) {
        throw ContentError(file, *builder.Duplicate(), "this key is written twice in the same object; keep one");
    }
    return builder.Take();
}

json ReadJsonFile(const std::filesystem::path& path) { return ParseJson(ReadContentFile(path, "a JSON file"), path.generic_string()); }

std::string DescribeJson(const json& value) {
    auto small = [&](const char* kind) {
        std::string dumped = value.dump();
        if (dumped.size() > 40) return std::string(kind);
        return std::string(kind) + " (" + dumped + ")";
    };
    switch (value.type()) {
        case json::value_t::null: return "null";
        case json::value_t::boolean: return small("a boolean");
        case json::value_t::number_integer:
        case json::value_t::number_unsigned:
        case json::value_t::number_float: return small("a number");
        case json::value_t::string: return small("a string");
        case json::value_t::array:
            return "an array of " + std::to_string(value.size()) + (value.size() == 1 ? " element" : " elements");
        case json::value_t::object: return "an object";
        case json::value_t::binary:
        case json::value_t::discarded: break;
    }
    return "an unsupported value";
}

}  // namespace eng
