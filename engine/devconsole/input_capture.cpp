#include "engine/devconsole/input_capture.h"

#include <algorithm>
#include <utility>

#include "engine/devconsole/dev_console.h"

namespace eng::devconsole {

void InputCapture::SetDrawn(std::vector<render::Rect> windows, bool keyboardFocus) {
    if (!_open) return;  // a frame drawn just before the close says nothing about now
    _windows = std::move(windows);
    _keyboardFocus = keyboardFocus;
}

void InputCapture::SetOpen(bool open) {
    _open = open;
    _keyboardFocus = open;
    if (!open) _windows.clear();
}

bool InputCapture::Takes(const InputEvent& event) {
    _toggled = false;
    if (const auto* key = std::get_if<KeyEvent>(&event)) return TakesKey(*key);
    if (const auto* pointer = std::get_if<PointerEvent>(&event)) return TakesPointer(*pointer);
    // Keys and buttons let go while the window was away never report their release.
    if (const auto* focus = std::get_if<FocusEvent>(&event); focus && !focus->gained) {
        _keysTaken.clear();
        _heldPointers.clear();
    }
    // Resizes, focus changes and quits belong to everybody.
    return false;
}

bool InputCapture::TakesKey(const KeyEvent& key) {
    if (IsToggleKey(key.key)) {
        _toggled = key.down && !key.repeat;
        return true;
    }
    if (!key.down) {
        // A release goes where its press went, so nobody is left with a key held.
        return _keysTaken.erase(key.key) > 0;
    }
    if (key.repeat) return _keysTaken.contains(key.key);
    if (!(_open && _keyboardFocus)) return false;
    _keysTaken.insert(key.key);
    return true;
}

bool InputCapture::TakesPointer(const PointerEvent& pointer) {
    const auto held = _heldPointers.find(pointer.pointerId);
    switch (pointer.phase) {
        case PointerPhase::Down: {
            const Owner owner = (held != _heldPointers.end())       ? held->second
                                : (_open && Over(pointer.position)) ? Owner::Console
                                                                    : Owner::Game;
            _heldPointers[pointer.pointerId] = owner;
            // A press on the game takes the keyboard from the console, as a click elsewhere would.
            if (owner == Owner::Game) _keyboardFocus = false;
            return owner == Owner::Console;
        }
        case PointerPhase::Move:
            if (held != _heldPointers.end()) return held->second == Owner::Console;
            return _open && Over(pointer.position);
        case PointerPhase::Up: {
            if (held == _heldPointers.end()) return _open && Over(pointer.position);
            const bool console = held->second == Owner::Console;
            // A mouse with another button still down keeps its owner until the last release.
            if (!pointer.pressed) _heldPointers.erase(held);
            return console;
        }
    }
    return false;
}

bool InputCapture::Over(glm::vec2 p) const {
    return std::any_of(_windows.begin(), _windows.end(), [p](const render::Rect& r) {
        return p.x >= r.x && p.x < r.Right() && p.y >= r.y && p.y < r.Bottom();
    });
}

}  // namespace eng::devconsole
