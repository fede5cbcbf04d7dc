#pragma once
// Informer: the round counter of the level, and the round-number animation it can play.
#include <cstdint>
#include <memory>

#include "contracts/gameplay/level_info.h"
#include "core/info_systems/base_system.h"
#include "engine/async/task.h"
#include "engine/rx/composite_disposable.h"
#include "engine/ui/label.h"
#include "utils/component_ref.h"

namespace Nimbrel::HyperCasualTemplate::Managers {
class CConfig;
}

namespace Nimbrel::HyperCasualTemplate {

class CGame;

// Enabled: awaits CGame, then CConfig. Receiving the LevelInfo does nothing. Its own
// scene object carries a CanvasGroup (the animation's alpha); textNum's object carries an
// Animator with the states "RoundNumber" and "RoundNumberFinish".
class Informer : public Corvane::Common::InfoSystems::BaseSystem<LevelInfo> {
public:
    std::int32_t roundNumber = 0;
    Nimbrel::Gui::ComponentRef<eng::ui::Label> textNum{Nimbrel::Gui::ComponentRefUnset::IsNone};
    std::shared_ptr<CGame> _game;
    std::shared_ptr<Managers::CConfig> _config;

    // roundNumber += 1; logs "roundNumber <n>".
    void UpRoundNumber();
    // roundNumber = 0; logs "RESETLEVNUM".
    void ResetRoundNumber();
    // Hides CGame::RoundNumber's object, shows this object (alpha 1) and plays
    // "RoundNumber"; 2 s later "RoundNumberFinish"; 0.4 s after that HideInfoRound() and
    // the RoundNumber label's object shows again.
    void ShowInfoRound();
    // The CanvasGroup of this object to alpha 0.
    void HideInfoRound();

protected:
    eng::async::Task<> OnSystemEnable() override;
    // Ends a show still running at once: hidden again, the round label back.
    void OnSystemDisable() override;

private:
    eng::async::Task<> FinishInfoRound();
    void EndInfoRound();
    eng::rx::DisposableBag _showRoutine;
    bool _showing = false;
};

}  // namespace Nimbrel::HyperCasualTemplate
