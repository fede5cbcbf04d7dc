/*
 * Lets the keyboard press a marked button: KeyboardTarget picks it from a subtree and
 * PressFromKeyboard plays the pointer calls of a click on it.
 */
#include "engine/ui/primary_button.h"

#include <functional>
#include <vector>

#include "engine/platform/input_queue.h"
#include "engine/platform/key.h"
#include "engine/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/pointer_event_data.h"

namespace eng::ui {

Button* KeyboardTarget(SceneObject& root) {
    std::vector<Button*> ready;
    std::function<void(SceneObject&)> visit = [&](SceneObject& object) {
        // An inactive object ends the search of its whole subtree, while a disabled mark only
        // rules out its own object.
        if (!object.ActiveInHierarchy()) return;
        if (auto* mark = object.GetComponent<PrimaryButton>(); mark != nullptr && mark->Enabled()) {
            auto* button = object.GetComponent<Button>();
            if (button != nullptr && button->IsActiveAndEnabled() && button->IsInteractable()) ready.push_back(button);
        }
        for (const auto& child : object.Children()) visit(*child);
    };
    visit(root);
    // A single ready button wins without being highlighted; among several, the first highlighted
    // one does, and with none highlighted the result is null.
    if (ready.size() == 1) return ready.front();
    for (Button* button : ready) {
        if (button->CurrentState() == SelectionState::Highlighted) return button;
    }
    return nullptr;
}

void PressFromKeyboard(Button& button) {
    PointerEventData at;
    at.source = PointerSource::Mouse;
    // The handlers may disable or destroy the button: each step asks whether it is still there.
    WeakRef<Button> alive(&button);
    // Same order as a real click, so the button passes through its pressed state before the click.
    button.OnPointerDown(at);
    if (auto* b = alive.Get()) b->OnPointerUp(at);
    if (auto* b = alive.Get()) b->OnPointerClick(at);
}

bool PressKeyWentDown(const InputQueue& input) { return input.KeyWentDown(Key::Return) || input.KeyWentDown(Key::Space); }

}  // namespace eng::ui
