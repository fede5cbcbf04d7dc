#pragma once
// Typed, checked reading of one JSON object of a content file. Every loader (scenes,
// templates, component fields, configuration, levels) reads through it, so every
// mistake is reported the same way: file, JSON path, problem.
//
//   FieldReader r(json, "content/templates/Enemy.json", "components[0].fields");
//   float speed = r.Required<float>("speed");
//   int lives   = r.Optional<int>("lives", 3);
//   r.RejectUnknownFields();   // "…: components[0].fields.sped: unknown field (did you mean 'speed'?)"
//
// Keys starting with "//" are comments: they are never read and never unknown.
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/content/content_location.h"
#include "engine/content/field_types.h"

namespace eng {

// The candidate within two edits of `name` (letter case aside), the first of the nearest;
// empty when none is that close. For "did you mean" in messages about misspelt names.
std::string NearestName(std::string_view name, const std::vector<std::string>& candidates);

class FieldReader {
public:
    // Reads the object `object`, found at `path` of `file`. Throws ContentError naming
    // `path` when the value is not an object. The JSON must outlive the reader.
    FieldReader(const nlohmann::json& object, std::string file, std::string path = {});
    explicit FieldReader(const nlohmann::json& object, ContentLocation at);

    const ContentLocation& Location() const { return _at; }
    // The location of member `key`, for messages about it.
    ContentLocation LocationOf(std::string_view key) const { return _at.Key(key); }

    // Whether the object has `key`; asking makes the key known (see RejectUnknownFields).
    bool Has(std::string_view key) const;

    // The value of `key` as T; throws ContentError when it is missing or not a T.
    template <class T>
    T Required(std::string_view key) const {
        const nlohmann::json* value = Find(key);
        if (value == nullptr) LocationOf(key).Fail("required field is missing");
        return FieldType<T>::Read(*value, LocationOf(key));
    }
    // The value of `key` as T, or `fallback` when the key is absent. A present value
    // of the wrong type is an error, never silently replaced by the fallback.
    template <class T>
    T Optional(std::string_view key, T fallback) const {
        const nlohmann::json* value = Find(key);
        if (value == nullptr) return fallback;
        return FieldType<T>::Read(*value, LocationOf(key));
    }

    // The nested object at `key`, read with the same checks; throws when it is missing.
    FieldReader Object(std::string_view key) const;
    // The nested object at `key`, or nothing when the key is absent.
    std::optional<FieldReader> OptionalObject(std::string_view key) const;
    // The elements of the array at `key`, each an object ("key[i]" in messages); an
    // absent key gives an empty list, anything but an array of objects is an error.
    std::vector<FieldReader> Objects(std::string_view key) const;

    // The raw value at `key` (marking it known), or null when absent; for values whose
    // shape the caller checks itself, such as a component's "fields" kept for later.
    const nlohmann::json* Raw(std::string_view key) const { return Find(key); }

    // Throws ContentError for the first key that no call above asked about, suggesting
    // the nearest known key when one is close. Call it after reading every field.
    void RejectUnknownFields() const;

private:
    const nlohmann::json* Find(std::string_view key) const;

    const nlohmann::json* _object;
    ContentLocation _at;
    // Keys asked about so far; mutable because asking is not changing the content.
    mutable std::set<std::string, std::less<>> _known;
};

}  // namespace eng
