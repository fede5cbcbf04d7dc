// The two JSON strings of the store, in the compact forms other versions of the game
// read and write.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "managers/stored_arrays.h"

namespace {

using namespace Nimbrel::HyperCasualTemplate::Managers;

// The comparison is of exact text, so one space after a comma would fail here even though a JSON
// reader accepts it. An empty list still has to come out as an array, because the decoder refuses
// an empty string.
TEST(StoredArrays, TheListsAreWrittenCompactWithoutWhiteSpace) {
    EXPECT_EQ(EncodeUpgradeLevels({0, 0}), "[0,0]");
    EXPECT_EQ(EncodeUpgradeLevels({3, 1}), "[3,1]");
    EXPECT_EQ(EncodeUpgradeLevels({}), "[]");
    EXPECT_EQ(EncodeSkinItems({{true}, {false}, {true}}),
              R"([{"IsUnlocked":true},{"IsUnlocked":false},{"IsUnlocked":true}])");
    EXPECT_EQ(EncodeSkinItems({}), "[]");
}

TEST(StoredArrays, WhatIsWrittenReadsBackAndSpacedFormsReadToo) {
    EXPECT_EQ(DecodeUpgradeLevels(EncodeUpgradeLevels({7, 0, 2})).values, (std::vector<std::int32_t>{7, 0, 2}));
    EXPECT_EQ(DecodeUpgradeLevels(" [ 4 , 5 ] ").values, (std::vector<std::int32_t>{4, 5}));
    const std::vector<SkinItemData> skins{{true}, {false}};
    EXPECT_EQ(DecodeSkinItems(EncodeSkinItems(skins)).values, skins);
    // A key the decoder does not know, here "note", is passed over and does not spoil the element.
    EXPECT_EQ(DecodeSkinItems(R"([ {"IsUnlocked": false, "note": "x"} ])").values, (std::vector<SkinItemData>{{false}}));
}

// One bad element rejects the whole list: values stays empty and problem names the first offender,
// counted from 0. In "[1,true]" the good 1 is dropped and element 1 is blamed.
TEST(StoredArrays, AStringOfTheWrongShapeSaysWhatIsWrong) {
    struct Case {
        const char* text;
        const char* problem;
    };
    // The last two numbers lie just outside what 32 bits hold. Cut down to std::int32_t,
    // 4294967296 would turn into 0 and -2147483649 into 2147483647, both plausible levels, so they
    // must be refused instead of narrowed.
    for (const Case& c : std::vector<Case>{{"", "not valid JSON"},
                                           {"[1,", "not valid JSON"},
                                           {"3", "not a JSON array"},
                                           {"[1,true]", "element 1 is not a whole number"},
                                           {"[4294967296]", "element 0 is not a whole number"},
                                           {"[-2147483649]", "element 0 is not a whole number"}}) {
        const auto decoded = DecodeUpgradeLevels(c.text);
        EXPECT_FALSE(decoded.values) << c.text;
        EXPECT_NE(decoded.problem.find(c.problem), std::string::npos) << c.text << ": " << decoded.problem;
    }
    for (const Case& c : std::vector<Case>{{"{}", "not a JSON array"},
                                           {"[true]", "element 0 is not an object"},
                                           {R"([{"IsUnlocked":true},{}])", "element 1 is not an object"},
                                           {R"([{"IsUnlocked":"yes"}])", "element 0 is not an object"}}) {
        // An object without IsUnlocked, or with a string in it, gets the same message as an
        // element that is no object at all.
        const auto decoded = DecodeSkinItems(c.text);
        EXPECT_FALSE(decoded.values) << c.text;
        EXPECT_NE(decoded.problem.find(c.problem), std::string::npos) << c.text << ": " << decoded.problem;
    }
}

}  // namespace
