#pragma once
// Readable, stable names of C++ types, used where messages name a type's "full name".
#include <string>
#include <typeindex>
#include <typeinfo>

namespace eng {

// The demangled name of a type, e.g. "Nimbrel::HyperCasualTemplate::CData".
std::string TypeName(const std::type_info& type);

template <class T>
std::string TypeName() {
    return TypeName(typeid(T));
}

}  // namespace eng
