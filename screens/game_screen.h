#pragma once
// The screen shown while a level is played. Its only logic is the tap tutorial's finger
// hint (FingerHintController).
#include "screens/finger_hint_controller.h"

namespace Nimbrel::HyperCasualTemplate::Gui {

class GameScreen : public FingerHintController {
public:
    void CopyFrom(const GameScreen& other) { FingerHintController::CopyFrom(other); }
};

}  // namespace Nimbrel::HyperCasualTemplate::Gui
