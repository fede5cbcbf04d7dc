/*
 * Converts one JSON value to the type a FieldReader was asked for, or throws a ContentError at the
 * value's location. Whole numbers go through ReadWhole and reals through ReadReal, which
 * ReadVector also uses for its elements. The range is checked before a number is narrowed, so one
 * that does not fit is an error rather than a wrapped or infinite value.
 */
#include "engine/content/field_types.h"

#include <cmath>
#include <limits>

#include "engine/content/json_file.h"

namespace eng {
namespace detail {

void FailExpected(const nlohmann::json& value, const ContentLocation& at, const std::string& what) {
    at.Fail("expected " + what + ", found " + DescribeJson(value));
}

}  // namespace detail

namespace {

template <class Int>
Int ReadWhole(const nlohmann::json& value, const ContentLocation& at) {
    constexpr auto lo = std::numeric_limits<Int>::min();
    constexpr auto hi = std::numeric_limits<Int>::max();
    // The parser keeps a whole number past 64 bits as a double; it is still a whole number
    // the author wrote, only too large.
    if (value.is_number_float() && std::fabs(value.get<double>()) >= 0x1p63 &&
        std::trunc(value.get<double>()) == value.get<double>()) {
        // A range error, because "expected a whole number" would mislead here: 1e20 is stored as a
        // double, is at least 2^63 and has no fraction.
        at.Fail("the number " + value.dump() + " is out of range (" + std::to_string(lo) + " to " +
                std::to_string(hi) + ")");
    }
    // Smaller doubles stop here even without a fraction, so 3.0 is refused.
    if (!value.is_number_integer()) detail::FailExpected(value, at, "a whole number");
    // Unsigned JSON numbers above the signed range must not wrap into negatives.
    if (value.is_number_unsigned() && value.get<std::uint64_t>() > static_cast<std::uint64_t>(hi)) {
        // For int, 3000000000 exceeds 2147483647 and ends here.
        at.Fail("the number " + value.dump() + " is too large (at most " + std::to_string(hi) + ")");
    }
    // The parser stores whole numbers without a minus sign as unsigned, so from a file this branch
    // sees negatives: -3000000000 is below the int minimum of -2147483648. Comparing as int64
    // avoids narrowing before the test.
    if (!value.is_number_unsigned()) {
        auto n = value.get<std::int64_t>();
        if (n < static_cast<std::int64_t>(lo) || n > static_cast<std::int64_t>(hi)) {
            at.Fail("the number " + value.dump() + " is out of range (" + std::to_string(lo) + " to " +
                    std::to_string(hi) + ")");
        }
    }
    return value.get<Int>();
}

template <class Real>
Real ReadReal(const nlohmann::json& value, const ContentLocation& at) {
    // Whole numbers pass too, so 2 reads as 2.0.
    if (!value.is_number()) detail::FailExpected(value, at, "a number");
    const double d = value.get<double>();
    // Compared as a double before the cast: 1e39 is finite there but above the float maximum of
    // about 3.4e38. When Real is double, only the isfinite test can reject.
    if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(std::numeric_limits<Real>::max())) {
        at.Fail("the number " + value.dump() + " is out of range");
    }
    return static_cast<Real>(d);
}

template <class Vec, int N>
Vec ReadVector(const nlohmann::json& value, const ContentLocation& at) {
    const std::string what = "an array of " + std::to_string(N) + " numbers";
    // The length must match exactly; a short array is not padded and a long one is not cut.
    if (!value.is_array() || value.size() != static_cast<std::size_t>(N)) detail::FailExpected(value, at, what);
    Vec out{};
    // Index(i) makes a bad element report its own place, such as "offset[1]".
    for (int i = 0; i < N; ++i) out[i] = ReadReal<float>(value[static_cast<std::size_t>(i)], at.Index(i));
    return out;
}

}  // namespace

bool FieldType<bool>::Read(const nlohmann::json& value, const ContentLocation& at) {
    // Numbers and strings are not converted, so 1 or "true" is an error.
    if (!value.is_boolean()) detail::FailExpected(value, at, "true or false");
    return value.get<bool>();
}

int FieldType<int>::Read(const nlohmann::json& value, const ContentLocation& at) { return ReadWhole<int>(value, at); }

std::int64_t FieldType<std::int64_t>::Read(const nlohmann::json& value, const ContentLocation& at) {
    return ReadWhole<std::int64_t>(value, at);
}

float FieldType<float>::Read(const nlohmann::json& value, const ContentLocation& at) {
    return ReadReal<float>(value, at);
}

double FieldType<double>::Read(const nlohmann::json& value, const ContentLocation& at) {
    return ReadReal<double>(value, at);
}

std::string FieldType<std::string>::Read(const nlohmann::json& value, const ContentLocation& at) {
    if (!value.is_string()) detail::FailExpected(value, at, "a string");
    return value.get<std::string>();
}

glm::vec2 FieldType<glm::vec2>::Read(const nlohmann::json& value, const ContentLocation& at) {
    return ReadVector<glm::vec2, 2>(value, at);
}

glm::vec3 FieldType<glm::vec3>::Read(const nlohmann::json& value, const ContentLocation& at) {
    return ReadVector<glm::vec3, 3>(value, at);
}

glm::vec4 FieldType<glm::vec4>::Read(const nlohmann::json& value, const ContentLocation& at) {
    return ReadVector<glm::vec4, 4>(value, at);
}

}  // namespace eng
