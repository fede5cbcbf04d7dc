/*
 * Turns one SDL event at a time into the engine's input event. TranslateSdlEvent picks the result
 * by event type and sends key codes through KeyFromSdl; nothing is kept between calls, so the
 * caller must pass a mapping that fits the window as it is now. Mouse and wheel positions and
 * window sizes arrive in window units and are scaled to output pixels, while touches arrive as
 * fractions and are multiplied by the output size. SDL can copy touches to mouse events and mouse
 * events to touches; both kinds of copy are dropped so that one press gives one event.
 */
#include "engine/platform/sdl_events.h"

#include <SDL2/SDL.h>

namespace eng {

Key KeyFromSdl(int code) {
    // Both enums must run in the same unbroken order for this offset to work: SDLK_c is 2 past
    // SDLK_a, so it gives the Key 2 past Key::A.
    if (code >= SDLK_a && code <= SDLK_z) return static_cast<Key>(static_cast<int>(Key::A) + (code - SDLK_a));
    if (code >= SDLK_0 && code <= SDLK_9) return static_cast<Key>(static_cast<int>(Key::Digit0) + (code - SDLK_0));
    if (code >= SDLK_F1 && code <= SDLK_F12) return static_cast<Key>(static_cast<int>(Key::F1) + (code - SDLK_F1));
    switch (code) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:  // the phone's back button: the game handles both as one back key
            return Key::Escape;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return Key::Return;
        case SDLK_SPACE: return Key::Space;
        case SDLK_BACKSPACE: return Key::Backspace;
        case SDLK_TAB: return Key::Tab;
        case SDLK_DELETE: return Key::Delete;
        case SDLK_LEFT: return Key::Left;
        case SDLK_RIGHT: return Key::Right;
        case SDLK_UP: return Key::Up;
        case SDLK_DOWN: return Key::Down;
        case SDLK_HOME: return Key::Home;
        case SDLK_END: return Key::End;
        case SDLK_PAGEUP: return Key::PageUp;
        case SDLK_PAGEDOWN: return Key::PageDown;
        case SDLK_BACKQUOTE: return Key::Backquote;
        default: return Key::Unknown;
    }
}

std::optional<InputEvent> TranslateSdlEvent(const SDL_Event& event, const PointerMapping& m) {
    switch (event.type) {
        case SDL_QUIT:
        case SDL_APP_TERMINATING:
            return QuitEvent{};
        case SDL_APP_WILLENTERBACKGROUND:
            return FocusEvent{false};
        case SDL_APP_DIDENTERFOREGROUND:
            return FocusEvent{true};
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // A held key arrives as further SDL_KEYDOWN events with repeat set, so a down event
            // alone does not mean a fresh press.
            return KeyEvent{KeyFromSdl(event.key.keysym.sym), event.type == SDL_KEYDOWN, event.key.repeat != 0};
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (event.button.which == SDL_TOUCH_MOUSEID) return std::nullopt;
            PointerEvent p;
            p.source = PointerSource::Mouse;
            p.phase = event.type == SDL_MOUSEBUTTONDOWN ? PointerPhase::Down : PointerPhase::Up;
            p.button = event.button.button;
            p.pressed = event.type == SDL_MOUSEBUTTONDOWN;
            // With a scale of 2, a click at window position (100, 50) lands on output pixel (200,
            // 100).
            p.position = {static_cast<float>(event.button.x) * m.scaleX, static_cast<float>(event.button.y) * m.scaleY};
            return p;
        }
        case SDL_MOUSEMOTION: {
            if (event.motion.which == SDL_TOUCH_MOUSEID) return std::nullopt;
            PointerEvent p;
            p.source = PointerSource::Mouse;
            p.phase = PointerPhase::Move;
            // state is a mask of the buttons held during the move, so any held button makes this a
            // drag.
            p.pressed = event.motion.state != 0;
            p.position = {static_cast<float>(event.motion.x) * m.scaleX, static_cast<float>(event.motion.y) * m.scaleY};
            p.delta = {static_cast<float>(event.motion.xrel) * m.scaleX, static_cast<float>(event.motion.yrel) * m.scaleY};
            return p;
        }
        case SDL_MOUSEWHEEL: {
            if (event.wheel.which == SDL_TOUCH_MOUSEID) return std::nullopt;
            // A flipped wheel (natural scrolling) reports the other way round; the game wants the turn.
            const float flip = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            WheelEvent w;
            w.position = {static_cast<float>(event.wheel.mouseX) * m.scaleX,
                          static_cast<float>(event.wheel.mouseY) * m.scaleY};
            // Only the position is scaled: the turn is counted in wheel steps, with fractions from
            // smooth wheels, not in pixels.
            w.delta = {event.wheel.preciseX * flip, event.wheel.preciseY * flip};
            return w;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION: {
            if (event.tfinger.touchId == SDL_MOUSE_TOUCHID) return std::nullopt;  // made up from the mouse
            PointerEvent p;
            p.source = PointerSource::Touch;
            p.phase = event.type == SDL_FINGERDOWN ? PointerPhase::Down
                      : event.type == SDL_FINGERUP ? PointerPhase::Up
                                                   : PointerPhase::Move;
            p.pointerId = static_cast<std::int64_t>(event.tfinger.fingerId);
            // A moving finger is still touching, so only lifting it clears pressed.
            p.pressed = event.type != SDL_FINGERUP;
            const auto w = static_cast<float>(m.outputWidth), h = static_cast<float>(m.outputHeight);
            // tfinger.x is a fraction of the window: 0.5 on an output 1080 pixels wide is 540.
            p.position = {event.tfinger.x * w, event.tfinger.y * h};
            p.delta = {event.tfinger.dx * w, event.tfinger.dy * h};
            return p;
        }
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    // Adding 0.5 before the cast rounds to the nearest pixel: 541 units at scale
                    // 1.5 make 811.5, which gives 812 rather than 811.
                    return ResizeEvent{static_cast<int>(static_cast<float>(event.window.data1) * m.scaleX + 0.5f),
                                       static_cast<int>(static_cast<float>(event.window.data2) * m.scaleY + 0.5f)};
                case SDL_WINDOWEVENT_FOCUS_GAINED: return FocusEvent{true};
                case SDL_WINDOWEVENT_FOCUS_LOST: return FocusEvent{false};
                default: return std::nullopt;
            }
        default:
            return std::nullopt;
    }
}

}  // namespace eng
