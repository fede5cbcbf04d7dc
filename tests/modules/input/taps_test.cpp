// Taps and holds: which half of the screen, the quick "timed" tap and the hold's seconds.
#include <gtest/gtest.h>

#include "modules/input/input_scene.h"

namespace {

using input_test::InputScene;
using input_test::Recorder;

// Checks what a press and its release raise on the contract: the tap at pointer down, the timed
// tap and the hold's length at release. Input is queued first and handled by the next Frame, whose
// argument is the time that passes in it. A release queued before Frame(t) therefore counts those
// t seconds as held.
class Taps : public InputScene {};

TEST_F(Taps, APointerDownIsATapOnTheHalfItLandsOnAndTheExactMiddleCountsAsLeft) {
    struct Case {
        const char* name;
        glm::ivec2 screen;
        float x;
        const char* half;
    };
    // The half is a whole number of pixels and belongs to the left side. At width 1081 it is 540,
    // so 540.25 is already right, though a fractional half of 540.5 would put it on the left.
    const std::vector<Case> cases = {
        {"far left", {1080, 1920}, 10, "OnLeftTap"},
        {"exactly half the width", {1080, 1920}, 540, "OnLeftTap"},
        {"just past half", {1080, 1920}, 540.5f, "OnRightTap"},
        {"an odd width halves downwards: 1081 / 2 is 540", {1081, 1920}, 540.25f, "OnRightTap"},
        {"far right", {1080, 1920}, 1079, "OnRightTap"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AddModule({}, c.screen);
        Recorder heard(*Contract());
        Down({c.x, 700});
        Frame();
        EXPECT_EQ(heard.Take({"OnTap", "OnTapWithPosition", "OnLeftTap", "OnRightTap"}),
                  (std::vector<std::string>{"OnTap", "OnTapWithPosition", c.half}));
        Up({c.x, 700});
        Frame();
        // Each case needs its own screen size and so its own module; the old one is removed before
        // the next is added.
        engine.Destroy(_module->GameObject());
        Frame();
    }
}

TEST_F(Taps, TheTapPositionIsMeasuredFromTheBottomLeftCorner) {
    AddModule();
    std::vector<glm::vec2> positions;
    auto h = Contract()->OnTapWithPosition.Subscribe([&](const glm::vec2& p) { positions.push_back(p); });
    // The engine reports (10, 20) from the top-left.
    eng::PointerEvent e;
    e.source = eng::PointerSource::Touch;
    e.phase = eng::PointerPhase::Down;
    e.pointerId = 3;
    // Set directly because the fixture's Down takes positions from the bottom left and would turn
    // this one over.
    e.position = {10, 20};
    queue.Push(e);
    Frame();
    EXPECT_EQ(positions, (std::vector<glm::vec2>{{10, kHeight - 20}}));
    h.Dispose();
}

TEST_F(Taps, AQuickNearReleaseIsATimedTapButTheTapItselfAlreadyFiredAtPointerDown) {
    struct Case {
        const char* name;
        double heldSeconds;
        glm::vec2 moved;
        bool timed;
    };
    // Both limits are inclusive, and the distance is a straight line: (24, 32) is exactly 40 px.
    const std::vector<Case> cases = {
        {"released at once where it went down", 0.05, {0, 0}, true},
        {"0.3 s and 40 px: both limits count", 0.3, {24, 32}, true},
        {"0.31 s is too long", 0.31, {0, 0}, false},
        {"41 px is too far", 0.1, {41, 0}, false},
        {"40 px straight up is still near", 0.2, {0, 40}, true},
    };
    AddModule();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Recorder heard(*Contract());
        const glm::vec2 from{300, 800};
        Down(from);
        Frame();
        EXPECT_EQ(heard.Take({"OnTap", "OnTimedTap"}), (std::vector<std::string>{"OnTap"}));
        // The move stays under the drag threshold or not; only the release position matters.
        Up(from + c.moved);
        // The release is already queued, so this one frame makes up the whole hold.
        Frame(c.heldSeconds);
        const auto timed = heard.Take({"OnTap", "OnTimedTap"});
        // OnTap is asked for too, so an empty result also shows that the release does not repeat
        // the tap.
        EXPECT_EQ(timed, c.timed ? std::vector<std::string>{"OnTimedTap"} : std::vector<std::string>{});
        Wait(0.5);
    }
}

TEST_F(Taps, AHoldReportsItsSecondsAtReleaseAndIsPressedInBetween) {
    AddModule();
    std::vector<float> released;
    auto h = Contract()->OnHoldReleased.Subscribe([&](const float& s) { released.push_back(s); });
    EXPECT_FALSE(Contract()->IsPressed.Value());
    Down({500, 500});
    Frame();
    EXPECT_TRUE(Contract()->IsPressed.Value());
    Wait(1.25);
    EXPECT_TRUE(Contract()->IsPressed.Value());
    Up({500, 500});
    // The hold is 1.25 s of waiting plus this frame's 0.25 s, which gives the 1.5 s expected
    // below.
    Frame(0.25);
    EXPECT_FALSE(Contract()->IsPressed.Value());
    ASSERT_EQ(released.size(), 1u);
    EXPECT_NEAR(released[0], 1.5f, 1e-4);
    // The callback writes to a local vector, so it is unsubscribed before that vector goes out of
    // scope.
    h.Dispose();
}

}  // namespace
