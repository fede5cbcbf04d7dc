#pragma once
// The text form of a value, as log messages and composite formats show it.
#include <concepts>
#include <exception>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/object.h"

namespace Nimbrel::Utils {

template <class T>
concept Streamable = requires(std::ostream& out, const T& value) { out << value; };

// Strings as they are, bools as "true"/"false", engine objects by name, null pointers as
// empty text, exceptions by their message, anything else through its operator<<.
template <class T>
std::string TextForm(const T& value) {
    using V = std::remove_cvref_t<T>;
    if constexpr (std::is_convertible_v<const T&, std::string_view>) {
        if constexpr (std::is_pointer_v<V>) {
            if (value == nullptr) return {};
        }
        return std::string(std::string_view(value));
    } else if constexpr (std::is_same_v<V, bool>) {
        return value ? "true" : "false";
    } else if constexpr (std::is_same_v<V, std::nullptr_t>) {
        return {};
    } else if constexpr (std::is_base_of_v<eng::Object, V>) {
        return value.Name();
    } else if constexpr (std::is_pointer_v<V> && std::is_base_of_v<eng::Object, std::remove_cv_t<std::remove_pointer_t<V>>>) {
        return value != nullptr ? value->Name() : std::string();
    } else if constexpr (std::is_base_of_v<std::exception, V>) {
        return value.what();
    } else {
        static_assert(Streamable<V>, "give the type an operator<< to log it");
        std::ostringstream out;
        out << value;
        return out.str();
    }
}

}  // namespace Nimbrel::Utils
