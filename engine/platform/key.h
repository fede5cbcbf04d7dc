#pragma once
// Keyboard keys by what they mean on the active layout (not by position).
#include <cstdint>
#include <string_view>

namespace eng {

// The keys the game and its developer tools react to; the rest arrive as Unknown.
// A phone's back button arrives as Escape, so one back-key handler serves both.
enum class Key : std::int32_t {
    Unknown = 0,
    Escape, Return, Space, Backspace, Tab, Delete,
    Left, Right, Up, Down, Home, End, PageUp, PageDown,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Backquote,  // the key left of 1 on most layouts; opens the developer console
};

// A readable name, e.g. "Escape", "A", "Digit1", "F3"; "Unknown" for anything else.
std::string_view KeyName(Key key);

}  // namespace eng
