/*
 * Runs the delayed reveal of a continue button: arming disables and hides it, a tween fades it in,
 * and the tween's completion binds the press. A derived screen has to fill _config before arming,
 * since the delay is read at once, and _vibro and _sound before the fade completes, when they are
 * copied into the press handler.
 */
#include "screens/continue_screen.h"

#include <utility>

#include "engine/tween/tweens.h"
#include "gui/gui_type.h"

namespace Nimbrel::HyperCasualTemplate::Gui {
namespace {

constexpr float kFadeIn = 0.3f;

}  // namespace

void ContinueScreen::ArmContinueButton(std::function<void()> press) {
    UI::Tutorial::SpecialButton* button = _continueBtn.Resolve(GameObject(), Nimbrel::Gui::FullClassName(*this).c_str(), "continueBtn");
    eng::ui::CanvasGroup* group =
        _continueBtnCanvasGroup.Resolve(GameObject(), Nimbrel::Gui::FullClassName(*this).c_str(), "continueBtnCanvasGroup");
    if (button == nullptr || group == nullptr) return;
    button->SetEnabled(false);
    group->SetAlpha(0);
    // Arming again replaces a fade still waiting or running, so two tweens never drive the same
    // group.
    _fade.Kill();
    // The tween may outlast the screen or the button, so the callback holds weak references and
    // ends without binding when either is gone.
    eng::WeakRef<ContinueScreen> self(this);
    eng::WeakRef<UI::Tutorial::SpecialButton> buttonRef(button);
    _fade = eng::Tweens::Alpha(*group, 1, kFadeIn)
                .SetDelay(_config->Core().continueButtonDelayTime)
                .SetUnscaled()
                .OnComplete([self, buttonRef, press = std::move(press)] {
                    auto* screen = self.Get();
                    auto* alive = buttonRef.Get();
                    if (screen == nullptr || alive == nullptr) return;
                    alive->SetEnabled(true);
                    // The first press only: the level is loading after it.
                    screen->ButtonBindings().Add(alive->OnClick().Take(1).Subscribe(
                        [press, vibro = screen->_vibro, sound = screen->_sound](const eng::rx::Unit&) {
                            // The handler owns its copies of press, vibro and sound, so nothing
                            // after press() touches the screen.
                            press();
                            vibro->PlayVibration.Execute(0);
                            sound->PlaySound.Execute(Managers::SoundType::ButtonClick);
                        }));
                });
}

void ContinueScreen::OnDisable() {
    GuiController::OnDisable();
    // A fade finishing after the close would bind the button of a pooled screen.
    _fade.Kill();
}

void ContinueScreen::CopyContinueScreenFrom(const ContinueScreen& other) {
    GuiController::CopyFrom(other);
    _continueBtn.CopyFrom(other._continueBtn, other.GameObject());
    _continueBtnCanvasGroup.CopyFrom(other._continueBtnCanvasGroup, other.GameObject());
}

}  // namespace Nimbrel::HyperCasualTemplate::Gui
