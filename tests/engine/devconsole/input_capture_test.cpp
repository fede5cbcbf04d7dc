/*
 * Checks how input is divided between the developer console and the game, with no driver and no
 * ImGui involved. A capture is told whether the console is open and which windows and keyboard
 * focus the last frame drew; it is then given events one at a time and answers for each whether
 * the console takes it. The answers depend on what came before: whoever got a press also gets its
 * drag and release, and a press on the game moves the keyboard focus. The cases are therefore
 * sequences whose order matters.
 */
#include "engine/devconsole/input_capture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using eng::InputEvent;
using eng::Key;
using eng::KeyEvent;
using eng::PointerEvent;
using eng::PointerPhase;
using eng::devconsole::InputCapture;

namespace {

// The console's one window as the cases draw it.
const eng::render::Rect kWindow{0, 0, 100, 100};
constexpr glm::vec2 kOnConsole{50, 50};
// Outside kWindow, which ends at 100 in both directions.
constexpr glm::vec2 kOnGame{300, 300};

// The pointer id tells fingers apart, so two presses can be under way at once; cases with one
// pointer leave it at 0.
InputEvent Pointer(PointerPhase phase, glm::vec2 at, bool pressed, std::int64_t id = 0) {
    PointerEvent p;
    p.phase = phase;
    p.position = at;
    p.pressed = pressed;
    p.pointerId = id;
    p.button = phase == PointerPhase::Move ? 0 : 1;
    return p;
}
InputEvent Press(glm::vec2 at, std::int64_t id = 0) { return Pointer(PointerPhase::Down, at, true, id); }
// A drag and a hover are both moves and differ only in `pressed`. A drag follows the press that
// began it, while a hover goes by what lies under it.
InputEvent Drag(glm::vec2 to, std::int64_t id = 0) { return Pointer(PointerPhase::Move, to, true, id); }
InputEvent Hover(glm::vec2 to) { return Pointer(PointerPhase::Move, to, false); }
InputEvent Release(glm::vec2 at, std::int64_t id = 0) { return Pointer(PointerPhase::Up, at, false, id); }
InputEvent KeyDown(Key key, bool repeat = false) { return KeyEvent{key, true, repeat}; }
InputEvent KeyUp(Key key) { return KeyEvent{key, false, false}; }

}  // namespace

TEST(DevConsoleInputCapture, TakesWhatTheRulesGiveItAndLeavesTheRestToTheGame) {
    struct Case {
        const char* what;
        bool open;
        bool focused;  // the keyboard focus as the last frame drew it
        std::vector<InputEvent> events;
        // One answer for each event, in the same order.
        std::vector<bool> taken;
    };
    const Case cases[] = {
        {"a press on the console, its drag off it and its release",
         true,
         false,
         {Press(kOnConsole), Drag(kOnGame), Release(kOnGame)},
         {true, true, true}},
        {"a press on the game, its drag over the console and its release there",
         true,
         false,
         {Press(kOnGame), Drag(kOnConsole), Release(kOnConsole)},
         {false, false, false}},
        {"hovering over the console, then off it", true, false, {Hover(kOnConsole), Hover(kOnGame)}, {true, false}},
        {"a finger on the console beside one on the game",
         true,
         false,
         {Press(kOnConsole, 1), Press(kOnGame, 2), Release(kOnGame, 2), Release(kOnConsole, 1)},
         {true, false, false, true}},
        {"closed: a press where the console would be",
         false,
         false,
         {Press(kOnConsole), Release(kOnConsole)},
         {false, false}},
        {"keys while the console has the focus, repeats and releases too",
         true,
         true,
         {KeyDown(Key::Space), KeyDown(Key::Space, true), KeyUp(Key::Space)},
         {true, true, true}},
        {"keys while the game has the focus", true, false, {KeyDown(Key::Escape), KeyUp(Key::Escape)}, {false, false}},
        {"a press on the game takes the keyboard away",
         true,
         true,
         {Press(kOnGame), Release(kOnGame), KeyDown(Key::Return)},
         {false, false, false}},
        {"a key pressed for the console and released after the game took the focus",
         true,
         true,
         {KeyDown(Key::A), Press(kOnGame), KeyUp(Key::A)},
         {true, false, true}},
        {"focus lost: a release the console never saw pressed goes to the game",
         true,
         true,
         {KeyDown(Key::A), eng::FocusEvent{false}, KeyUp(Key::A)},
         {true, false, false}},
        {"the toggle keys, closed",
         false,
         false,
         {KeyDown(Key::F1), KeyUp(Key::F1), KeyDown(Key::Backquote), KeyDown(Key::Backquote, true)},
         {true, true, true, true}},
        {"resizes and quits", true, true, {eng::ResizeEvent{10, 10}, eng::QuitEvent{}}, {false, false}},
    };
    for (const auto& c : cases) {
        // A fresh capture for each case, so that no held key or pointer carries over from the one
        // before.
        InputCapture capture;
        // Opening has to come before SetDrawn, because a closed capture ignores the windows it is
        // given.
        capture.SetOpen(c.open);
        capture.SetDrawn({kWindow}, c.focused);
        // The loop below indexes both lists by the same counter, so unequal lengths must stop the
        // test here.
        ASSERT_EQ(c.events.size(), c.taken.size()) << c.what;
        // Take "a key pressed for the console": A goes down while the console has the focus and is
        // taken; the press on the game is not taken and moves the focus; A's release is still
        // taken, because its press was. With a FocusEvent{false} in between, the held key is
        // forgotten and the release goes to the game.
        for (std::size_t i = 0; i < c.events.size(); ++i) {
            EXPECT_EQ(capture.Takes(c.events[i]), c.taken[i]) << c.what << ", event " << i;
        }
    }
}

TEST(DevConsoleInputCapture, OnlyAToggleKeysPressAsksToToggleAndClosingDropsTheWindows) {
    InputCapture capture;
    // Repeats and releases of the toggle keys are kept from the game too, but only a first press
    // asks for a toggle. Otherwise holding F1 would flicker the console open and shut.
    const std::pair<InputEvent, bool> steps[] = {
        {KeyDown(Key::F1), true},        {KeyDown(Key::F1, true), false}, {KeyUp(Key::F1), false},
        {KeyDown(Key::Backquote), true}, {KeyDown(Key::A), false},
    };
    for (const auto& [event, asks] : steps) {
        capture.Takes(event);
        // The answer concerns the event just given to Takes, so it has to be read before the next
        // one goes in.
        EXPECT_EQ(capture.AskedToToggle(), asks);
    }
    capture.SetOpen(true);
    capture.SetDrawn({kWindow}, true);
    EXPECT_TRUE(capture.Takes(Hover(kOnConsole)));
    capture.SetOpen(false);
    capture.SetDrawn({kWindow}, true);  // a frame drawn before the close arrives late
    // Had the late frame been accepted, the closed console would go on swallowing the pointer over
    // a window that is no longer there.
    EXPECT_FALSE(capture.Takes(Hover(kOnConsole)));
    EXPECT_FALSE(capture.Takes(KeyDown(Key::Space)));
}

TEST(DevConsoleInputCapture, OpeningTakesTheKeyboardBeforeTheFirstFrameIsDrawn) {
    InputCapture capture;
    capture.SetOpen(true);
    // SetDrawn has not been called yet, so the focus can only come from SetOpen itself. Without
    // that, keys typed in the first moment would leak into the game.
    EXPECT_TRUE(capture.Takes(KeyDown(Key::Down)));
}
