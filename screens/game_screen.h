#pragma once
// The screen shown while a level is played: the tap tutorial's finger hint
// (FingerHintController), put away when the boss fight begins, whose own panel and tap
// tutorial take that part of the screen.
#include "engine/async/task.h"
#include "screens/finger_hint_controller.h"

namespace Nimbrel::HyperCasualTemplate::Gui {

class GameScreen : public FingerHintController {
public:
    // The finger hint's Init, then a watch on CGame::GameState (in the screen's bag): at
    // "Boss" a finger still shown fades away.
    eng::async::Task<> Init() override;
    void CopyFrom(const GameScreen& other) { FingerHintController::CopyFrom(other); }
};

}  // namespace Nimbrel::HyperCasualTemplate::Gui
