#pragma once
// The keyboard's way into a screen: Enter and Space press its primary button.
// API: PrimaryButton (a mark beside a Button), KeyboardTarget(root) -> Button*,
//      PressFromKeyboard(button), PressKeyWentDown(input)
#include "engine/component.h"

namespace eng {
class InputQueue;
class SceneObject;
}  // namespace eng

namespace eng::ui {

class Button;

// Marks the Button on its object as a primary action of its screen (content type
// "PrimaryButton", no fields). It changes nothing about the button itself.
class PrimaryButton : public Behaviour {
public:
    void CopyFrom(const PrimaryButton&) {}
};

// The button Enter and Space press below `root`: among the marked buttons that would react
// now (active, enabled, interactable, see Selectable), the only one; with several, the one a
// pointer is over (the focused one); else none, so a key never guesses between two actions.
Button* KeyboardTarget(SceneObject& root);

// Presses `button` as a pointer would (down, up, click at its own place), so its press
// animation, sounds and click all happen as for a tap.
void PressFromKeyboard(Button& button);

// Whether Return or Space went down (not an auto-repeat) in this frame of `input`.
bool PressKeyWentDown(const InputQueue& input);

}  // namespace eng::ui
