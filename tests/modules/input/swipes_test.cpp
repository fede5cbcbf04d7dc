// Swipes: the first and further thresholds of one gesture, the resets on a change of
// direction and on a pause, and the vertical thresholds measured in screen widths.
#include <gtest/gtest.h>

#include "modules/input/input_scene.h"

namespace {

using input_test::InputScene;
using input_test::MInput;
using input_test::Recorder;

const std::vector<std::string> kSwipes = {"OnSwipeUp", "OnSwipeDown", "OnSwipeLeft", "OnSwipeRight"};

class Swipes : public InputScene {};

// One finger's path: where it goes down, the points it is dragged through (20 px a frame,
// fast enough never to count as a pause, unless the case says otherwise) and the pauses
// on the way.
struct Leg {
    glm::vec2 to;
    double pauseAfter = 0;
};
struct Case {
    const char* name;
    glm::vec2 from;
    std::vector<Leg> legs;
    std::vector<std::string> swipes;
    MInput::Settings settings = {};
    float step = 20;
};

TEST_F(Swipes, GesturesRaiseTheSwipesTheirThresholdsAllow) {
    // 1080 px wide: a first swipe needs 30 % (324 px), each further one 45 % (486 px),
    // vertical ones too, since their thresholds are fractions of the width.
    MInput::Settings noSecondVertical;
    noSecondVertical._secondVerticalSwipeSensitivity = 0;
    const std::vector<Case> cases = {
        {"29 % of the width is not a swipe", {100, 900}, {{{413, 900}}}, {}},
        {"35 % of the width is one swipe right", {100, 900}, {{{478, 900}}}, {"OnSwipeRight"}},
        {"continuing to 80 % without pausing is a second", {100, 900}, {{{964, 900}}}, {"OnSwipeRight", "OnSwipeRight"}},
        {"leftwards", {1000, 900}, {{{600, 900}}}, {"OnSwipeLeft"}},
        {"upwards, by 30 % of the width", {500, 300}, {{{500, 640}}}, {"OnSwipeUp"}},
        {"downwards", {500, 1500}, {{{500, 1160}}}, {"OnSwipeDown"}},
        {"a diagonal crosses both thresholds in one move, horizontal first", {100, 100}, {{{500, 500}}},
         {"OnSwipeRight", "OnSwipeUp"}},
        // Right to 500 swipes once at 460; turning back restarts the count from 500, so
        // 30 % leftwards (to 176) is enough: without the reset 45 % from 460 would be needed.
        // 40 px a frame: within half a second the finger must not come back to where it was
        // half a second before, which would read as a pause.
        {"reversing restarts the count and the start", {100, 900}, {{{500, 900}}, {{140, 900}}},
         {"OnSwipeRight", "OnSwipeLeft"}, {}, 40},
        // After a pause the start is where the finger rests: 360 px from the press is not
        // a swipe when 300 of them came before the pause.
        {"a pause restarts from where the finger rests", {100, 900}, {{{400, 900}, 0.6}, {{460, 900}}}, {}},
        // While the look-back still sees the resting place the start follows the finger, until
        // it is 100 px away (at 480): the next swipe needs 324 px from there.
        {"after a pause the start follows the finger for its first 100 px", {100, 900},
         {{{400, 900}, 0.6}, {{800, 900}}}, {}},
        {"after a pause a first threshold past that swipes again", {100, 900}, {{{400, 900}, 0.6}, {{820, 900}}},
         {"OnSwipeRight"}},
        {"with second vertical swipes off, 1900 px more is not a second", {500, 0}, {{{500, 340}}, {{500, 2240}}},
         {"OnSwipeUp"}, noSecondVertical},
        {"with second vertical swipes off, a full screen height is", {500, 0}, {{{500, 340}}, {{500, 2260}}},
         {"OnSwipeUp", "OnSwipeUp"}, noSecondVertical},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AddModule(c.settings);
        Recorder heard(*Contract());
        Press(c.from);
        for (const auto& leg : c.legs) {
            DragTo(leg.to, c.step);
            Wait(leg.pauseAfter);
        }
        Release();
        EXPECT_EQ(heard.Take(kSwipes), c.swipes);
        engine.Destroy(_module->GameObject());
        Frame();
    }
}

TEST_F(Swipes, EachNewPressStartsCountingAfreshFromWhereItWentDown) {
    AddModule();
    Recorder heard(*Contract());
    Press({100, 900});
    DragTo({478, 900});
    Release();
    EXPECT_EQ(heard.Take(kSwipes), (std::vector<std::string>{"OnSwipeRight"}));
    // The second press starts at 600 and keeps the direction: 30 % from 600 (to 924), not
    // 45 % from the first gesture's swipe at 440 (to 926) nor 30 % from anywhere earlier.
    Press({600, 900});
    DragTo({920, 900});
    EXPECT_EQ(heard.Take(kSwipes), std::vector<std::string>{});
    DragTo({925, 900});
    EXPECT_EQ(heard.Take(kSwipes), (std::vector<std::string>{"OnSwipeRight"}));
    Release();
}

TEST_F(Swipes, AFingerHeldStillLongerThanTheLookBackCanStillSwipeFromWhereItRests) {
    AddModule();
    Recorder heard(*Contract());
    Press({100, 900});
    DragTo({200, 900});
    Wait(2);
    // The reset keeps the start at the finger until it is 100 px from its resting place
    // (at 280), so it swipes at 604, not at 524.
    DragTo({600, 900});
    EXPECT_EQ(heard.Take(kSwipes), std::vector<std::string>{});
    DragTo({610, 900});
    EXPECT_EQ(heard.Take(kSwipes), (std::vector<std::string>{"OnSwipeRight"}));
    Release();
}

}  // namespace
