#pragma once
// The named values a controller's transitions test and game code sets.
#include <string>
#include <string_view>

namespace eng {

// A trigger is set by SetTrigger and stays set until a transition that tests it fires
// (or ResetTrigger); bools, floats and ints hold what they were last given.
enum class AnimatorParameterType { Trigger, Bool, Float, Int };

// "trigger", "bool", "float", "int": the names controller files use.
std::string_view AnimatorParameterTypeName(AnimatorParameterType type);

// One parameter of a controller and the value it starts with (and returns to when the
// animator is reset): a bool's is 0 or 1, an int's a whole number, a trigger's 0.
struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Trigger;
    double defaultValue = 0;
};

}  // namespace eng
