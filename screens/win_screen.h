#pragma once
// The screen after a won level: the level's money reward and a continue button that loads
// the next level.
#include <string>

#include "engine/async/task.h"
#include "engine/ui/label.h"
#include "screens/continue_screen.h"

namespace Nimbrel::HyperCasualTemplate::Gui {

// Init runs on every show:
//   1. awaits CGame, CConfig, CVibrationsManager, CSound, in this order;
//   2. arms the continue button (see ContinueScreen);
//   3. rewardText = levelRewards[min(count - 1, LvlNum)];
//   4. plays LevelComplete;
//   5. the button's one press runs LoadNextLevel.
class WinScreen : public ContinueScreen {
public:
    eng::ui::Label* rewardText() const { return _rewardText.Lookup(GameObject()); }
    void SetRewardTextPath(std::string path, std::string writtenAt = {}) {
        _rewardText.SetPath(std::move(path), std::move(writtenAt));
    }

    eng::async::Task<> Init() override;

    void CopyFrom(const WinScreen& other);

private:
    Nimbrel::Gui::ComponentRef<eng::ui::Label> _rewardText{Nimbrel::Gui::ComponentRefUnset::IsNone};
};

}  // namespace Nimbrel::HyperCasualTemplate::Gui
