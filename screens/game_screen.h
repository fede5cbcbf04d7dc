#pragma once
// The screen shown while a level is played: the tap tutorial's finger hint
// (FingerHintController), pointing at the answers. A tap on an answer is taken by its
// button, not by the input surface, so an answered question counts as a tap too; the
// finger is put away when the boss fight begins, whose panel has a tap tutorial of its own.
#include "engine/async/task.h"
#include "screens/finger_hint_controller.h"

namespace Nimbrel::HyperCasualTemplate::Gui {

class GameScreen : public FingerHintController {
public:
    // The finger hint's Init, then a watch on CGame::GameState (in the screen's bag): each
    // "StartFight" (a question answered) counts as a tap while the finger shows, and at
    // "Boss" a finger still shown fades away.
    eng::async::Task<> Init() override;
    void CopyFrom(const GameScreen& other) { FingerHintController::CopyFrom(other); }
};

}  // namespace Nimbrel::HyperCasualTemplate::Gui
