/*
 * Translates between animated properties and their clip-file names through one table, which both
 * lookups and the list for messages scan from the top. A property without a row has no readable
 * name and cannot be parsed.
 */
#include "engine/animation/animated_property.h"

#include <array>
#include <utility>

namespace eng {
namespace {

// The size is spelled out: an extra row fails to compile, but a missing one leaves a zeroed pair,
// which would make the empty name parse as LocalPositionX.
constexpr std::array<std::pair<AnimatedProperty, std::string_view>, 11> kNames{{
    {AnimatedProperty::LocalPositionX, "localPosition.x"},
    {AnimatedProperty::LocalPositionY, "localPosition.y"},
    {AnimatedProperty::LocalPositionZ, "localPosition.z"},
    {AnimatedProperty::LocalScaleX, "localScale.x"},
    {AnimatedProperty::LocalScaleY, "localScale.y"},
    {AnimatedProperty::LocalScaleZ, "localScale.z"},
    {AnimatedProperty::LocalEulerAnglesX, "localEulerAngles.x"},
    {AnimatedProperty::LocalEulerAnglesY, "localEulerAngles.y"},
    {AnimatedProperty::LocalEulerAnglesZ, "localEulerAngles.z"},
    {AnimatedProperty::Alpha, "alpha"},
    {AnimatedProperty::Float, "float"},
}};

}  // namespace

std::string_view AnimatedPropertyName(AnimatedProperty property) {
    for (const auto& [p, name] : kNames) {
        if (p == property) return name;
    }
    return "?";
}

std::optional<AnimatedProperty> ParseAnimatedProperty(std::string_view name) {
    for (const auto& [p, n] : kNames) {
        if (n == name) return p;
    }
    return std::nullopt;
}

std::string AnimatedPropertyNames() {
    std::string out;
    for (const auto& [p, name] : kNames) {
        if (!out.empty()) out += ", ";
        out += name;
    }
    return out;
}

}  // namespace eng
