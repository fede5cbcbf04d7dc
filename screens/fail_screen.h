#pragma once
// The screen after a lost level: a continue button that restarts the level.
#include "engine/async/task.h"
#include "screens/continue_screen.h"

namespace Nimbrel::HyperCasualTemplate::Gui {

// Init runs on every show:
//   1. awaits CGame, CConfig, CSound, CVibrationsManager, in this order;
//   2. arms the continue button (see ContinueScreen);
//   3. plays LevelFailed;
//   4. the button's one press runs RestartLevel(false).
class FailScreen : public ContinueScreen {
public:
    eng::async::Task<> Init() override;

    void CopyFrom(const FailScreen& other) { CopyContinueScreenFrom(other); }
};

}  // namespace Nimbrel::HyperCasualTemplate::Gui
