#pragma once
// How a GUI controller is shown, and what showing one in each mode does to the
// screens and dialogs already open. The GUI manager follows these rules; they are
// pure data so the whole table can be read (and tested) in one place.
#include <cstdint>
#include <string>

namespace Nimbrel::Gui {

// The numbers are authored in templates and game code: never renumber.
enum class DisplayMode : std::int32_t {
    Persistent = 0,         // a panel that stays across screens
    Screen = 1,             // full screen; showing one closes the screens already open
    DialogAddFront = 2,     // a dialog that hides the dialogs under it
    DialogCloseOthers = 3,  // a dialog that closes every other dialog
    DialogHideScreen = 4,   // a dialog that hides the screens and the dialogs under it
    Dialog = 5,             // a dialog laid over the others, hiding nothing
};

// True for the four dialog modes (2 to 5): own canvas, sorted above the others, backdrop beneath.
constexpr bool IsDialog(DisplayMode mode) {
    const auto value = static_cast<std::int32_t>(mode);
    return value >= 2 && value <= 5;
}

// True for `Screen` only.
constexpr bool IsScreen(DisplayMode mode) { return mode == DisplayMode::Screen; }

// The enumerator's name ("DialogHideScreen"); a value outside the enumeration gives its
// number, so a log line still says what was asked for.
std::string DisplayModeName(DisplayMode mode);

// What a new controller does to the screens already open, before it is created.
enum class ScreensRule { Keep, Hide, Close };
// What a new controller does to the dialogs already open, once it is set up.
enum class DialogsRule { Keep, Hide, HideThenClose };

// Everything a mode decides; see RulesOf for the table.
struct DisplayRules {
    ScreensRule screens = ScreensRule::Keep;
    DialogsRule dialogs = DialogsRule::Keep;
    // Joins the stack (and the draw order) directly beneath the oldest persistent panel, if any.
    bool goesBelowPersistent = false;
    // Gets its own canvas, is sorted above the others and has the backdrop beneath it.
    bool dialog = false;
    // Its canvas's sorting order is reset to the static canvas's + 2 once it is shown.
    bool resetsSortingOrder = false;

    friend constexpr bool operator==(const DisplayRules&, const DisplayRules&) = default;
};

// The rules of `mode`. A value outside the enumeration is treated like `Persistent`:
// it changes nothing that is open.
constexpr DisplayRules RulesOf(DisplayMode mode) {
    switch (mode) {
        case DisplayMode::Persistent: return {};
        case DisplayMode::Screen: return {ScreensRule::Close, DialogsRule::Keep, true, false, false};
        case DisplayMode::DialogAddFront: return {ScreensRule::Keep, DialogsRule::Hide, false, true, false};
        case DisplayMode::DialogCloseOthers: return {ScreensRule::Keep, DialogsRule::HideThenClose, false, true, true};
        case DisplayMode::DialogHideScreen: return {ScreensRule::Hide, DialogsRule::Hide, false, true, false};
        case DisplayMode::Dialog: return {ScreensRule::Keep, DialogsRule::Keep, false, true, false};
    }
    return {};
}

}  // namespace Nimbrel::Gui
