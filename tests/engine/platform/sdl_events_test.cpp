/*
 * Builds SDL events by hand and checks what TranslateSdlEvent turns them into. The result is an
 * optional variant: a key, pointer, wheel, resize, focus or quit event, or nothing when the event
 * is to be dropped. Positions come out in output pixels, so mouse positions and window sizes are
 * multiplied by the mapping's scale, and finger positions, which SDL gives as fractions of the
 * window, by its output size. The helpers zero the event and fill in only the fields a case needs.
 */
#include "engine/platform/sdl_events.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

using eng::InputEvent;
using eng::Key;
using eng::PointerEvent;
using eng::PointerPhase;
using eng::PointerSource;

namespace {
// A 2× density window: 270 × 480 screen units, 540 × 960 output pixels.
const eng::PointerMapping kRetina{2, 2, 540, 960};

// SDL_Event is a union, and its type says which member is valid, so the type and the member filled
// in have to agree.
SDL_Event KeyDown(SDL_Keycode code, int repeat = 0) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = code;
    e.key.repeat = static_cast<Uint8>(repeat);
    return e;
}
// The last argument is the id of the mouse. SDL_TOUCH_MOUSEID there marks a click that SDL derived
// from a touch.
SDL_Event MouseButton(Uint32 type, Uint8 button, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    e.button.which = which;
    return e;
}
// Positions run from 0 to 1 across the window. The movement is fixed at 0.1 and -0.1, and the test
// of pointer movement below counts on those values.
SDL_Event Finger(Uint32 type, float x, float y, SDL_FingerID id = 7, SDL_TouchID touch = 1) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.x = x;
    e.tfinger.y = y;
    e.tfinger.dx = 0.1f;
    e.tfinger.dy = -0.1f;
    e.tfinger.fingerId = id;
    e.tfinger.touchId = touch;
    return e;
}
// What the two numbers mean depends on the kind of window event: a width and height for a size
// change, a position for a move.
SDL_Event Window(Uint8 what, int a = 0, int b = 0) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    e.window.data1 = a;
    e.window.data2 = b;
    return e;
}
SDL_Event Plain(Uint32 type) {
    SDL_Event e{};
    e.type = type;
    return e;
}
}  // namespace

TEST(SdlEvents, KeysMapToTheEnginesNames) {
    struct Case {
        SDL_Keycode code;
        Key key;
        const char* name;
    };
    // Several SDL codes may share one key: the back button of a phone acts as Escape, and the
    // keypad's Enter as Return. A code without a counterpart gives Unknown, which still has a
    // name.
    const Case cases[] = {
        {SDLK_ESCAPE, Key::Escape, "Escape"}, {SDLK_AC_BACK, Key::Escape, "Escape"},
        {SDLK_RETURN, Key::Return, "Return"}, {SDLK_KP_ENTER, Key::Return, "Return"},
        {SDLK_SPACE, Key::Space, "Space"},    {SDLK_a, Key::A, "A"},
        {SDLK_z, Key::Z, "Z"},                {SDLK_0, Key::Digit0, "Digit0"},
        {SDLK_9, Key::Digit9, "Digit9"},      {SDLK_F1, Key::F1, "F1"},
        {SDLK_F12, Key::F12, "F12"},          {SDLK_PAGEDOWN, Key::PageDown, "PageDown"},
        {SDLK_BACKQUOTE, Key::Backquote, "Backquote"}, {SDLK_CAPSLOCK, Key::Unknown, "Unknown"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(eng::KeyFromSdl(c.code), c.key) << c.name;
        EXPECT_EQ(eng::KeyName(c.key), c.name);
    }
}

TEST(SdlEvents, KeyEventsKeepDirectionAndRepeat) {
    auto down = eng::TranslateSdlEvent(KeyDown(SDLK_SPACE, 1), kRetina);
    ASSERT_TRUE(down);
    const auto& key = std::get<eng::KeyEvent>(*down);
    EXPECT_EQ(key.key, Key::Space);
    EXPECT_TRUE(key.down);
    EXPECT_TRUE(key.repeat);

    SDL_Event upEvent = KeyDown(SDLK_SPACE);
    // Key-up events use the same union member as key-down events, so changing the type is enough.
    upEvent.type = SDL_KEYUP;
    EXPECT_FALSE(std::get<eng::KeyEvent>(*eng::TranslateSdlEvent(upEvent, kRetina)).down);
}

TEST(SdlEvents, PointerEventsArriveInOutputPixels) {
    struct Case {
        const char* what;
        SDL_Event event;
        PointerSource source;
        PointerPhase phase;
        glm::vec2 position;
        bool pressed;
    };
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = 10;
    motion.motion.y = 20;
    motion.motion.xrel = 1;
    motion.motion.yrel = -2;
    // A motion event names no single button but carries a mask of those held down. This bit is
    // what makes the drag count as pressed.
    motion.motion.state = SDL_BUTTON_LMASK;
    // The mouse at (100, 50) is doubled to (200, 100). The finger at (0.5, 0.25) becomes (0.5 ×
    // 540, 0.25 × 960) = (270, 240), and at (1, 1) it reaches the full output size.
    const Case cases[] = {
        {"mouse down", MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 100, 50), PointerSource::Mouse,
         PointerPhase::Down, {200, 100}, true},
        {"mouse up", MouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 1, 2), PointerSource::Mouse, PointerPhase::Up,
         {2, 4}, false},
        {"mouse drag", motion, PointerSource::Mouse, PointerPhase::Move, {20, 40}, true},
        {"finger down", Finger(SDL_FINGERDOWN, 0.5f, 0.25f), PointerSource::Touch, PointerPhase::Down, {270, 240}, true},
        {"finger move", Finger(SDL_FINGERMOTION, 1, 1), PointerSource::Touch, PointerPhase::Move, {540, 960}, true},
        {"finger up", Finger(SDL_FINGERUP, 0, 0), PointerSource::Touch, PointerPhase::Up, {0, 0}, false},
    };
    for (const auto& c : cases) {
        const auto translated = eng::TranslateSdlEvent(c.event, kRetina);
        ASSERT_TRUE(translated) << c.what;
        const auto& p = std::get<PointerEvent>(*translated);
        EXPECT_EQ(p.source, c.source) << c.what;
        EXPECT_EQ(p.phase, c.phase) << c.what;
        EXPECT_EQ(p.position, c.position) << c.what;
        EXPECT_EQ(p.pressed, c.pressed) << c.what;
    }
}

TEST(SdlEvents, PointerEventsCarryButtonsFingersAndMovement) {
    const auto click = std::get<PointerEvent>(*eng::TranslateSdlEvent(
        MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 0, 0), kRetina));
    // SDL's own number for the right button is 3 and is kept. The mouse has pointer id 0, while a
    // touch below keeps its finger's id and has button 0.
    EXPECT_EQ(click.button, 3);
    EXPECT_EQ(click.pointerId, 0);

    const auto touch = std::get<PointerEvent>(*eng::TranslateSdlEvent(Finger(SDL_FINGERMOTION, 0.5f, 0.5f, 42), kRetina));
    EXPECT_EQ(touch.pointerId, 42);
    EXPECT_EQ(touch.button, 0);
    // Movement is scaled like positions: 0.1 × 540 = 54 across and -0.1 × 960 = -96 down.
    EXPECT_FLOAT_EQ(touch.delta.x, 54);
    EXPECT_FLOAT_EQ(touch.delta.y, -96);
}

TEST(SdlEvents, DropsWhatWouldCountOneFingerTwice) {
    // SDL can report a touch a second time as a mouse event, and a mouse event as a touch, marking
    // the copy with a special id. If the copies got through, one tap would press twice.
    EXPECT_FALSE(eng::TranslateSdlEvent(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 5, 5, SDL_TOUCH_MOUSEID), kRetina))
        << "a mouse click SDL made up from a touch";
    EXPECT_FALSE(eng::TranslateSdlEvent(Finger(SDL_FINGERDOWN, 0.5f, 0.5f, 1, SDL_MOUSE_TOUCHID), kRetina))
        << "a touch SDL made up from the mouse";
}

TEST(SdlEvents, WindowAndAppEventsBecomeResizeFocusAndQuit) {
    const auto resize = eng::TranslateSdlEvent(Window(SDL_WINDOWEVENT_SIZE_CHANGED, 300, 400), kRetina);
    ASSERT_TRUE(resize);
    // SDL gives the new size in screen units, so 300 × 400 becomes 600 × 800 output pixels.
    EXPECT_EQ(std::get<eng::ResizeEvent>(*resize).width, 600);
    EXPECT_EQ(std::get<eng::ResizeEvent>(*resize).height, 800);

    struct Case {
        const char* what;
        SDL_Event event;
        std::optional<bool> focusGained;  // nullopt: expect a quit
    };
    // An app going to the background counts as losing focus, and its return as gaining it, so the
    // game needs no separate handling for phones. Being terminated by the system arrives as an
    // ordinary quit.
    const Case cases[] = {
        {"focus gained", Window(SDL_WINDOWEVENT_FOCUS_GAINED), true},
        {"focus lost", Window(SDL_WINDOWEVENT_FOCUS_LOST), false},
        {"app to background", Plain(SDL_APP_WILLENTERBACKGROUND), false},
        {"app to foreground", Plain(SDL_APP_DIDENTERFOREGROUND), true},
        {"window closed", Plain(SDL_QUIT), std::nullopt},
        {"app killed", Plain(SDL_APP_TERMINATING), std::nullopt},
    };
    for (const auto& c : cases) {
        const auto translated = eng::TranslateSdlEvent(c.event, kRetina);
        ASSERT_TRUE(translated) << c.what;
        // This tests whether the optional holds a value, not whether focus was gained: "focus
        // lost" holds false and still belongs in this branch.
        if (c.focusGained) {
            ASSERT_TRUE(std::holds_alternative<eng::FocusEvent>(*translated)) << c.what;
            EXPECT_EQ(std::get<eng::FocusEvent>(*translated).gained, *c.focusGained) << c.what;
        } else {
            EXPECT_TRUE(std::holds_alternative<eng::QuitEvent>(*translated)) << c.what;
        }
    }
}

TEST(SdlEvents, IgnoresEventsTheGameDoesNotSee) {
    // Belonging to a known event type is not enough: this is a window event like the resize, but
    // of a kind that has no engine event.
    EXPECT_FALSE(eng::TranslateSdlEvent(Window(SDL_WINDOWEVENT_MOVED, 5, 5), kRetina));
    EXPECT_FALSE(eng::TranslateSdlEvent(Plain(SDL_CLIPBOARDUPDATE), kRetina));
}

TEST(SdlEvents, WheelTurnsArriveInStepsOverTheMouseInOutputPixels) {
    struct Case {
        const char* what;
        Uint32 direction;
        float dy;
        float expectedDy;
    };
    // With flipped scrolling SDL reports the opposite sign, so a turn of 1 has to come out as -1
    // to mean the same as on other mice.
    const Case cases[] = {
        {"a step up", SDL_MOUSEWHEEL_NORMAL, 1, 1},
        {"half a step down on a touchpad", SDL_MOUSEWHEEL_NORMAL, -0.5f, -0.5f},
        {"natural scrolling reports the turn the other way", SDL_MOUSEWHEEL_FLIPPED, 1, -1},
    };
    for (const auto& c : cases) {
        SDL_Event e{};
        e.type = SDL_MOUSEWHEEL;
        // Only the precise amount is set and the whole-number one stays 0, so the translation has
        // to read this field. As a whole number, half a step would be lost.
        e.wheel.preciseY = c.dy;
        e.wheel.direction = c.direction;
        e.wheel.mouseX = 10;
        e.wheel.mouseY = 20;
        const auto translated = eng::TranslateSdlEvent(e, kRetina);
        ASSERT_TRUE(translated && std::holds_alternative<eng::WheelEvent>(*translated)) << c.what;
        const auto& wheel = std::get<eng::WheelEvent>(*translated);
        EXPECT_FLOAT_EQ(wheel.delta.y, c.expectedDy) << c.what;
        EXPECT_EQ(wheel.position, glm::vec2(20, 40)) << c.what;
    }
    SDL_Event fromTouch{};
    fromTouch.type = SDL_MOUSEWHEEL;
    fromTouch.wheel.which = SDL_TOUCH_MOUSEID;
    EXPECT_FALSE(eng::TranslateSdlEvent(fromTouch, kRetina)) << "a wheel SDL made up from a touch";
}
