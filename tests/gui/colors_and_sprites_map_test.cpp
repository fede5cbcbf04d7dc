// The look-up tables of colours and pictures by key: exact keys, first match, and what a
// missing key gives and logs.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/engine.h"
#include "engine/support/log_capture.h"
#include "gui/colors_map.h"
#include "gui/sprites_map.h"
#include "gui_test_support.h"

namespace {

using eng::render::Color;

// A miss is not fatal: the caller gets its own fallback, or white if it gave none, and the log
// says which key was asked for.
TEST(ColorsMapTest, AKeyGivesItsFirstEntryAndAMissingOneTheDefaultOrWhiteWithAnError) {
    dwtest::LogCapture log;
    eng::Engine engine;
    auto& map = eng::SceneObject::Create("Palette").AddComponent<Nimbrel::UI::ColorsMap>();
    // "gold" is listed twice with different colours, so the result shows which entry won.
    map._colorsMap = {{"gold", {255, 200, 0, 255}}, {"sky", {80, 160, 255, 255}}, {"gold", {1, 2, 3, 255}}};
    struct Case {
        const char* id;
        std::optional<Color> fallback;
        Color expected;
        bool logged;
    };
    const Case cases[] = {
        {"gold", std::nullopt, {255, 200, 0, 255}, false},  // the first of two
        {"sky", Color{0, 0, 0, 255}, {80, 160, 255, 255}, false},
        {"Gold", std::nullopt, eng::render::colors::White, true},  // case counts
        {"grass", Color{10, 200, 10, 255}, {10, 200, 10, 255}, true},
    };
    for (const auto& c : cases) {
        // Cleared for each case, so a message from an earlier miss cannot count for this one.
        log.messages.clear();
        EXPECT_EQ(map.GetColor(c.id, c.fallback), c.expected) << c.id;
        // A found key must log nothing in any build; a missing one is reported exactly when
        // kDevLog is true.
        EXPECT_EQ(dwtest::Logged(log, eng::LogType::Error, std::string("No color with key: ") + c.id),
                  c.logged && dwtest::kDevLog)
            << c.id;
    }
    // The operator takes no fallback and gives the same entry as GetColor for a key that exists.
    EXPECT_EQ(map["sky"], (Color{80, 160, 255, 255}));
}

TEST(SpritesMapTest, AKeyGivesItsPictureAndAMissingOneNoneWithAWarning) {
    dwtest::LogCapture log;
    eng::Engine engine;
    auto& map = eng::SceneObject::Create("Icons").AddComponent<Nimbrel::UI::SpritesMap>();
    // Both entries share a key, so only a first-match search gives the icon.
    map._spritesMap = {{"coin", "sprites/ui/icon_coin"}, {"coin", "sprites/other"}};
    EXPECT_EQ(map.GetSprite("coin"), "sprites/ui/icon_coin");
    EXPECT_EQ(map["coin"], "sprites/ui/icon_coin");
    EXPECT_TRUE(log.OfType(eng::LogType::Warning).empty());
    // A missing key gives no value rather than an empty name, so callers must test the result
    // before they use it.
    EXPECT_EQ(map.GetSprite("gem"), std::nullopt);
    EXPECT_EQ(dwtest::Logged(log, eng::LogType::Warning, "No sprite with key: gem"), dwtest::kDevLog);
}

}  // namespace
