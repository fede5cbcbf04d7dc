#pragma once
// FingerClicker: a screen controller with the finger hint alone (a pulsing finger that fades
// away after CoreConfig's tutorialTapCount taps). No part of the game shows it: the game
// screen carries the same hint. Its fields and steps are FingerHintController's.
#include "screens/finger_hint_controller.h"

namespace Nimbrel::HyperCasualTemplate {

class FingerClicker : public Gui::FingerHintController {
public:
    void CopyFrom(const FingerClicker& other) { FingerHintController::CopyFrom(other); }
};

}  // namespace Nimbrel::HyperCasualTemplate
