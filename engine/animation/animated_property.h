#pragma once
// What a curve of a clip drives on the animated object.
#include <optional>
#include <string>
#include <string_view>

namespace eng {

// Transform components are local to the parent; Euler angles are in degrees. `Alpha`
// and `Float` have no receiver in the engine yet (there is no UI): the animation keeps
// their values, readable through LegacyAnimation::FloatValue.
enum class AnimatedProperty {
    LocalPositionX,
    LocalPositionY,
    LocalPositionZ,
    LocalScaleX,
    LocalScaleY,
    LocalScaleZ,
    LocalEulerAnglesX,
    LocalEulerAnglesY,
    LocalEulerAnglesZ,
    Alpha,  // a canvas-group-like opacity, 0 to 1
    Float,  // a named float; the name travels beside the property
};

// The name clip files use: "localPosition.x", "localScale.z", "localEulerAngles.y",
// "alpha", "float".
std::string_view AnimatedPropertyName(AnimatedProperty property);
// The property of a clip-file name, or none for an unknown name.
std::optional<AnimatedProperty> ParseAnimatedProperty(std::string_view name);
// Every clip-file name, comma separated, for messages.
std::string AnimatedPropertyNames();

}  // namespace eng
