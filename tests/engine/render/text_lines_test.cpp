// Where text breaks into lines: at '\n', between words at the width, inside a word only
// when the word alone is wider, and never inside a UTF-8 sequence.
#include "engine/render/text_lines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

// Ten pixels a code point (a continuation byte adds nothing), like a monospaced face.
int TenPerCodePoint(std::string_view run) {
    // The breaking function takes its measure as a parameter, so these tests need no font and
    // widths can be worked out by counting letters.
    int width = 0;
    for (char c : run) {
        // Continuation bytes have the top bits 10. A two-byte Cyrillic letter therefore adds 10
        // once, for its lead byte, while a stray \xFF counts as a character of its own.
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) width += 10;
    }
    return width;
}

TEST(BreakLines, BreaksBetweenWordsAtTheWidthAndCutsOnlyWordsWiderThanIt) {
    struct Case {
        const char* name;
        std::string text;
        int width;
        Lines expected;
    };
    // Widths divide by ten: 70 holds the seven code points of "one two", and 40 cuts "abcdefghij"
    // into 4, 4 and 2. The \xFE literal is split from "cd" because a hex escape would otherwise
    // swallow the letters that follow.
    const std::vector<Case> cases = {
        {"empty text", "", 100, {}},
        {"no wrap width: newlines only", "one two three\nfour", 0, {"one two three", "four"}},
        {"fits as it is", "one two", 70, {"one two"}},
        {"breaks before the word that passes the width", "one two three", 70, {"one two", "three"}},
        {"spaces at a break are dropped", "one    two", 50, {"one", "two"}},
        {"trailing spaces show nothing", "one two   ", 30, {"one", "two"}},
        {"a paragraph's indentation stays", "  one two", 60, {"  one", "two"}},
        {"empty lines stay", "a\n\nb", 100, {"a", "", "b"}},
        {"each paragraph wraps on its own", "aa bb\ncc dd", 20, {"aa", "bb", "cc", "dd"}},
        {"a word wider than the width is cut to fill lines", "abcdefghij", 40, {"abcd", "efgh", "ij"}},
        {"a long word after a short one starts its own line", "ab cdefghij", 40, {"ab", "cdef", "ghij"}},
        {"a width below one code point still ends: one per line", "abc", 5, {"a", "b", "c"}},
        // Cyrillic: two bytes a letter; a byte-counting cut would split a letter.
        {"multi-byte letters are never split", "Загрузка", 30, {"Заг", "руз", "ка"}},
        {"four-byte code points too", "\xF0\x9F\x8E\xB2\xF0\x9F\x8E\xB2\xF0\x9F\x8E\xB2", 20,
         {"\xF0\x9F\x8E\xB2\xF0\x9F\x8E\xB2", "\xF0\x9F\x8E\xB2"}},
        {"stray bytes count as one code point each", "ab\xFF\xFE" "cd", 30, {"ab\xFF", "\xFE" "cd"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(eng::render::BreakLines(c.text, c.width, TenPerCodePoint), c.expected) << c.name;
    }
}

TEST(BreakLines, NoLineIsWiderThanTheWidthUnlessItIsOneCodePoint) {
    const std::string text = "Something went wrong. content/scenes/Game.json: objects[3].components[1].fields.speed: "
                             "expected a number, found \"fast\"";
    // The widths run from a single code point per line up to 40, and the text is longer than that,
    // so it has to break at each of them.
    for (int width : {10, 35, 80, 150, 400}) {
        std::string joined;
        for (const auto& line : eng::render::BreakLines(text, width, TenPerCodePoint)) {
            EXPECT_TRUE(TenPerCodePoint(line) <= width || TenPerCodePoint(line) == 10) << width << ": " << line;
            joined += line;
        }
        std::string withoutSpaces;
        for (char c : text) {
            if (c != ' ') withoutSpaces += c;
        }
        // Lines keep the spaces between their words but lose those at a break. Removing all spaces
        // from both sides leaves just the characters that must survive, in their order.
        std::erase(joined, ' ');
        EXPECT_EQ(joined, withoutSpaces) << "nothing but spaces at breaks is lost, width " << width;
    }
}

}  // namespace
