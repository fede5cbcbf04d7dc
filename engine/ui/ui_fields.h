#pragma once
// Reading the UI's own kinds of content values: colours, named choices, bounded numbers.
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/component.h"
#include "engine/content/field_reader.h"
#include "engine/content/field_types.h"
#include "engine/render/color.h"

namespace eng {

// "#RRGGBB", "#RRGGBBAA" (hex digits), or [r, g, b] / [r, g, b, a] with each 0…1.
template <>
struct FieldType<render::Color> {
    static render::Color Read(const nlohmann::json& value, const ContentLocation& at);
};

}  // namespace eng

namespace eng::ui {

// "enabled" (default true) into `behaviour`.
void ReadEnabledField(Behaviour& behaviour, const FieldReader& fields);

// A path field: checked now, looked up when the component wakes (the children it names
// are built after it). "" (also when absent) is the object itself.
std::string ReadPath(const FieldReader& fields, std::string_view key);

// "file: field", for messages written later about a value read now.
std::string Describe(const ContentLocation& at);

// The number at `key` (or `fallback`), which must lie in `min`…`max`; the error names both.
float ReadBetween(const FieldReader& fields, std::string_view key, float fallback, float min, float max);

// The name at `key` turned into its value by `choices`, or `fallback` when absent; any
// other name is an error listing the choices.
template <class E>
E ReadChoice(const FieldReader& fields, std::string_view key, E fallback,
             std::initializer_list<std::pair<std::string_view, E>> choices) {
    if (!fields.Has(key)) return fallback;
    const auto name = fields.Required<std::string>(key);
    std::string list;
    for (const auto& [choice, value] : choices) {
        if (choice == name) return value;
        list += (list.empty() ? "" : ", ") + std::string(choice);
    }
    fields.LocationOf(key).Fail("expected one of " + list + ", found \"" + name + "\"");
}

}  // namespace eng::ui
