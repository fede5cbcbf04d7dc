#pragma once
// The failures the framework raises on misuse, named after what a caller did wrong.
#include <stdexcept>
#include <string>

namespace eng {

// A required argument was null; `ParamName()` names it.
class ArgumentNullException : public std::invalid_argument {
public:
    explicit ArgumentNullException(std::string paramName)
        : std::invalid_argument("Value cannot be null. (Parameter '" + paramName + "')"),
          _paramName(std::move(paramName)) {}
    const std::string& ParamName() const noexcept { return _paramName; }

private:
    std::string _paramName;
};

// A call that is not allowed in the object's current state.
class InvalidOperationException : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// A stored object is not of the type it was asked for.
class InvalidCastException : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

}  // namespace eng
