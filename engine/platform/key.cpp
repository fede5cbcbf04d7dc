/*
 * Maps each key to a fixed name, by table for the runs of neighbouring enum values and singly for
 * Backquote. The views point at static text, so they stay valid for the whole run.
 */
#include "engine/platform/key.h"

#include <array>

namespace eng {

std::string_view KeyName(Key key) {
    // Indexed directly by enum value, so the order must match the enum from Unknown (0) to
    // PageDown (14).
    static constexpr std::array<std::string_view, 15> kNamed = {
        "Unknown", "Escape", "Return", "Space", "Backspace", "Tab", "Delete", "Left",
        "Right",   "Up",     "Down",   "Home",  "End",       "PageUp", "PageDown"};
    static constexpr std::string_view kLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    static constexpr std::array<std::string_view, 10> kDigits = {"Digit0", "Digit1", "Digit2", "Digit3", "Digit4",
                                                                 "Digit5", "Digit6", "Digit7", "Digit8", "Digit9"};
    static constexpr std::array<std::string_view, 12> kFunctions = {"F1", "F2", "F3", "F4",  "F5",  "F6",
                                                                    "F7", "F8", "F9", "F10", "F11", "F12"};
    const auto v = static_cast<std::int32_t>(key);
    if (v >= 0 && v < static_cast<std::int32_t>(kNamed.size())) return kNamed[static_cast<std::size_t>(v)];
    // A one-letter slice of the alphabet: Key::C is 2 past Key::A and gives "C".
    if (key >= Key::A && key <= Key::Z) return kLetters.substr(static_cast<std::size_t>(v - static_cast<std::int32_t>(Key::A)), 1);
    if (key >= Key::Digit0 && key <= Key::Digit9) return kDigits[static_cast<std::size_t>(v - static_cast<std::int32_t>(Key::Digit0))];
    if (key >= Key::F1 && key <= Key::F12) return kFunctions[static_cast<std::size_t>(v - static_cast<std::int32_t>(Key::F1))];
    if (key == Key::Backquote) return "Backquote";
    // Reached by values that are no enumerator, such as a negative one.
    return "Unknown";
}

}  // namespace eng
