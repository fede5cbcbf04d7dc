#pragma once
// Checks that a table loader refuses its input with a ContentError naming the file and the line.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "engine/content/content_error.h"

namespace localization_test {

// One malformed input and where and how it must be refused.
struct MalformedCase {
    const char* label;
    std::string text;
    int line;
    std::string problem;  // a part of the problem text
};

inline void PrintTo(const MalformedCase& c, std::ostream* os) { *os << c.label; }

// Runs `load` and expects "<file>: line <line>: <problem>" where the problem contains `problem`.
inline void ExpectLineError(const std::function<void()>& load, const std::string& file, int line,
                            const std::string& problem) {
    try {
        load();
        ADD_FAILURE() << "no error; expected line " << line << ": " << problem;
    } catch (const eng::ContentError& e) {
        EXPECT_EQ(e.File(), file);
        EXPECT_EQ(e.Field(), "line " + std::to_string(line));
        EXPECT_NE(e.Problem().find(problem), std::string::npos) << e.what();
        EXPECT_EQ(std::string(e.what()), file + ": line " + std::to_string(line) + ": " + e.Problem());
    }
}

}  // namespace localization_test
