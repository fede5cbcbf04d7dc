#pragma once
// How each C++ type is read from a JSON value, with the error a content author sees
// when the value does not fit. FieldReader uses these; a loader that needs another
// type (an enum, a colour) adds its own FieldType:
//
//   template <> struct eng::FieldType<Color> {
//       static Color Read(const nlohmann::json& value, const eng::ContentLocation& at);
//   };
#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <nlohmann/json.hpp>

#include "engine/content/content_location.h"

namespace eng {

// Primary template: left undefined so an unsupported type fails to compile at the call.
template <class T>
struct FieldType;

// true or false only (not 0/1 or "true").
template <>
struct FieldType<bool> {
    static bool Read(const nlohmann::json& value, const ContentLocation& at);
};
// Whole numbers only (3, not 3.0 or "3"), within the range of the type.
template <>
struct FieldType<int> {
    static int Read(const nlohmann::json& value, const ContentLocation& at);
};
template <>
struct FieldType<std::int64_t> {
    static std::int64_t Read(const nlohmann::json& value, const ContentLocation& at);
};
// Any finite number within the range of the type.
template <>
struct FieldType<float> {
    static float Read(const nlohmann::json& value, const ContentLocation& at);
};
template <>
struct FieldType<double> {
    static double Read(const nlohmann::json& value, const ContentLocation& at);
};
// A JSON string, taken as it is.
template <>
struct FieldType<std::string> {
    static std::string Read(const nlohmann::json& value, const ContentLocation& at);
};
// Vectors are arrays of exactly 2, 3 or 4 numbers: "position": [0, 1.5, 0].
template <>
struct FieldType<glm::vec2> {
    static glm::vec2 Read(const nlohmann::json& value, const ContentLocation& at);
};
template <>
struct FieldType<glm::vec3> {
    static glm::vec3 Read(const nlohmann::json& value, const ContentLocation& at);
};
template <>
struct FieldType<glm::vec4> {
    static glm::vec4 Read(const nlohmann::json& value, const ContentLocation& at);
};
// A JSON array whose every element reads as T; element errors name "field[i]".
template <class T>
struct FieldType<std::vector<T>> {
    static std::vector<T> Read(const nlohmann::json& value, const ContentLocation& at);
};

namespace detail {
// "expected <what>, found <description of value>".
[[noreturn]] void FailExpected(const nlohmann::json& value, const ContentLocation& at, const std::string& what);
}  // namespace detail

template <class T>
std::vector<T> FieldType<std::vector<T>>::Read(const nlohmann::json& value, const ContentLocation& at) {
    if (!value.is_array()) detail::FailExpected(value, at, "an array");
    std::vector<T> out;
    out.reserve(value.size());
    for (std::size_t i = 0; i < value.size(); ++i) out.push_back(FieldType<T>::Read(value[i], at.Index(i)));
    return out;
}

}  // namespace eng
