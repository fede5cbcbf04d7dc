#pragma once
// The engine's own input events, made from the platform's by the drivers.
// Positions are in output pixels (the renderer's), origin top-left.
#include <cstdint>
#include <variant>

#include <glm/vec2.hpp>

#include "engine/platform/key.h"

namespace eng {

// A key went down or up. `repeat` marks the auto-repeats of a held key.
struct KeyEvent {
    Key key = Key::Unknown;
    bool down = true;
    bool repeat = false;
};

// Where a pointer event came from: the mouse, or a finger on a touch screen.
enum class PointerSource { Mouse, Touch };
enum class PointerPhase { Down, Move, Up };

// A mouse button or a finger went down, moved or went up.
struct PointerEvent {
    PointerSource source = PointerSource::Mouse;
    PointerPhase phase = PointerPhase::Move;
    std::int64_t pointerId = 0;  // 0 for the mouse; the finger's id for a touch
    int button = 0;              // mouse button of a Down or Up (1 left, 2 middle, 3 right); 0 otherwise
    bool pressed = false;        // down after this event (mouse button events: that button; moves: any button)
    glm::vec2 position{0, 0};
    glm::vec2 delta{0, 0};       // movement since this pointer's previous event
};

// The mouse wheel (or a touchpad's two-finger scroll) turned over `position`. `delta` is
// in wheel steps, fractions allowed: x to the right, y away from the player (up).
struct WheelEvent {
    glm::vec2 position{0, 0};
    glm::vec2 delta{0, 0};
};

// The drawable area changed size (window resized or rotated), in output pixels.
struct ResizeEvent {
    int width = 0;
    int height = 0;
};

// The window lost or got back the focus; on a phone, the app went to or came back from the background.
struct FocusEvent {
    bool gained = false;
};

// The player or the system asked the game to close; the driver ends its loop after this frame.
struct QuitEvent {};

// One input event of any kind.
using InputEvent = std::variant<KeyEvent, PointerEvent, ResizeEvent, FocusEvent, QuitEvent, WheelEvent>;

}  // namespace eng
