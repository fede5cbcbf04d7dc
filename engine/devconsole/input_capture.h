#pragma once
// Which input events the developer console takes from the game: the rules listed in
// dev_console.h, worked out from what the console drew last. No drawing library here,
// so the rules hold (and are tested) the same in every build.
#include <cstdint>
#include <map>
#include <set>
#include <vector>

#include "engine/platform/input_event.h"
#include "engine/render/geometry.h"

namespace eng::devconsole {

// Main thread only.
class InputCapture {
public:
    // What the console showed in its last frame: its windows' rectangles in output pixels
    // (none while closed) and whether one of them holds the keyboard focus.
    void SetDrawn(std::vector<render::Rect> windows, bool keyboardFocus);
    bool Open() const { return _open; }
    // Opening asks for the keyboard at once (the console focuses itself when it opens);
    // closing drops the windows and the focus, so nothing but the toggle keys is taken.
    void SetOpen(bool open);

    // Whether the console takes `event`.
    bool Takes(const InputEvent& event);
    // Whether the event of the last Takes was a toggle key's press (not a repeat): the
    // owner opens or closes the console.
    bool AskedToToggle() const { return _toggled; }

private:
    bool TakesPointer(const PointerEvent& pointer);
    bool TakesKey(const KeyEvent& key);
    bool Over(glm::vec2 position) const;

    enum class Owner { Console, Game };
    bool _open = false;
    bool _keyboardFocus = false;
    bool _toggled = false;
    std::vector<render::Rect> _windows;
    std::map<std::int64_t, Owner> _heldPointers;  // pointers with a button down, by who took the press
    std::set<Key> _keysTaken;                     // keys held whose press the console took
};

}  // namespace eng::devconsole
