/*
 * Runs composite formatting and value-to-text conversion over fixed inputs and compares the whole
 * result string. The formatting cases share one argument list and pass only a prefix of it, so the
 * same format can be tried with its index in or out of range.
 */
#include "utils/composite_format.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "utils/text_form.h"

namespace {

using Nimbrel::Utils::CompositeFormat;
using Nimbrel::Utils::TextForm;

TEST(CompositeFormat, ReplacesNumberedPlaceholdersAndLeavesTheRestAsWritten) {
    const std::vector<std::string> args{"zero", "one", "two", "3", "4", "5", "6", "7", "8", "9", "ten"};
    struct Case {
        const char* format;
        std::size_t argCount;
        const char* expected;
    };
    const std::vector<Case> cases = {
        {"{0} and {1}", 2, "zero and one"},
        {"{1}{0}{1}", 2, "onezeroone"},
        {"no placeholders", 2, "no placeholders"},
        {"{2} is missing", 2, "{2} is missing"},
        {"{10}", 11, "ten"},
        {"{10}", 2, "{10}"},
        {"{{0}} is escaped", 1, "{0} is escaped"},
        {"{{{0}}}", 1, "{zero}"},
        {"unclosed {0", 1, "unclosed {0"},
        {"{x} {} {0,5} {0:F2}", 1, "{x} {} {0,5} {0:F2}"},
        {"lone } brace", 1, "lone } brace"},
        {"", 0, ""},
    };
    for (const auto& c : cases) {
        // The span exposes only the first argCount entries, so "{10}" gives "ten" with 11
        // arguments and stays as written with 2.
        EXPECT_EQ(CompositeFormat(c.format, std::span(args.data(), c.argCount)), c.expected) << c.format;
    }
}

TEST(TextForm, GivesEachKindOfValueItsUsualText) {
    // A typed pointer, because a bare nullptr would have its own type rather than const char*.
    const char* nothing = nullptr;
    EXPECT_EQ(TextForm("text"), "text");
    EXPECT_EQ(TextForm(std::string("str")), "str");
    EXPECT_EQ(TextForm(nothing), "");
    EXPECT_EQ(TextForm(42), "42");
    EXPECT_EQ(TextForm(0.5), "0.5");
    EXPECT_EQ(TextForm(true), "true");
    EXPECT_EQ(TextForm(std::runtime_error("broken")), "broken");
}

}  // namespace
