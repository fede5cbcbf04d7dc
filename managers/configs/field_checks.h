#pragma once
// Range checks shared by the configuration readers, worded for content authors.
#include <initializer_list>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/content/field_reader.h"

namespace Nimbrel::HyperCasualTemplate::Configs {

// Fails on the first field not in `fields`. Readers call it before reading, so a
// misspelt "levles" is reported as unknown (with "did you mean 'levels'?") rather than
// as "levels must not be empty".
inline void RejectUnknownFieldsFirst(const eng::FieldReader& reader, std::initializer_list<std::string_view> fields) {
    for (std::string_view field : fields) reader.Has(field);
    reader.RejectUnknownFields();
}

// A number as an author wrote it: 1.5, not 1.500000.
template <class T>
std::string NumberText(T value) {
    if constexpr (std::is_floating_point_v<T>) {
        std::ostringstream out;
        out << value;
        return out.str();
    } else {
        return std::to_string(value);
    }
}

// Optional<T>(key, fallback), failing with "<why>; found <value>" below `min`.
template <class T>
T OptionalAtLeast(const eng::FieldReader& reader, std::string_view key, T fallback, T min, std::string_view why) {
    const T value = reader.Optional<T>(key, fallback);
    if (value < min) {
        reader.LocationOf(key).Fail("must be at least " + NumberText(min) + " (" + std::string(why) + "); found " +
                                    NumberText(value));
    }
    return value;
}

// Every element of a list at least `min`; errors name "key[i]".
template <class T>
void RequireEach(const eng::FieldReader& reader, std::string_view key, const std::vector<T>& values, T min,
                 std::string_view why) {
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (values[i] < min) {
            reader.LocationOf(key).Index(i).Fail("must be at least " + NumberText(min) + " (" + std::string(why) +
                                                 "); found " + NumberText(values[i]));
        }
    }
}

// A list the game reads must hold something: "<what> is empty".
template <class T>
void RequireNotEmpty(const eng::FieldReader& reader, std::string_view key, const std::vector<T>& values,
                     std::string_view why) {
    if (values.empty()) reader.LocationOf(key).Fail("must not be empty: " + std::string(why));
}

}  // namespace Nimbrel::HyperCasualTemplate::Configs
