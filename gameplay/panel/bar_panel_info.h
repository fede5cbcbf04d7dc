#pragma once
// BarPanelInfo: the scene's bar panel, two health bars with the fighters' names, damage
// marks and current/total texts. The game manager shows it and its damage marks; the
// level flow itself does not use it.
#include <memory>

#include "core/info_systems/base_info.h"
#include "engine/async/task.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "utils/component_ref.h"


namespace Nimbrel::HyperCasualTemplate {

class CGame;

// Fields in the order the panel declares them.
class BarPanelInfo : public Corvane::Common::InfoSystems::InfoImplementation::BaseInfo<BarPanelInfo> {
public:
    using ImageRef = Nimbrel::Gui::ComponentRef<eng::ui::Image>;
    using LabelRef = Nimbrel::Gui::ComponentRef<eng::ui::Label>;

    ImageRef playerBarImage{Nimbrel::Gui::ComponentRefUnset::IsNone};
    ImageRef enemyBarImage{Nimbrel::Gui::ComponentRefUnset::IsNone};
    LabelRef playerName{Nimbrel::Gui::ComponentRefUnset::IsNone};
    LabelRef enemyName{Nimbrel::Gui::ComponentRefUnset::IsNone};
    LabelRef playerDamage{Nimbrel::Gui::ComponentRefUnset::IsNone};  // its object is the damage mark
    LabelRef enemyDamage{Nimbrel::Gui::ComponentRefUnset::IsNone};
    LabelRef hpNumsPlayer{Nimbrel::Gui::ComponentRefUnset::IsNone};
    LabelRef hpNumsEnemy{Nimbrel::Gui::ComponentRefUnset::IsNone};
    std::shared_ptr<CGame> _game;

    // playerBarImage's fill to 0; hpNumsPlayer shows "0/{0}" of CurrentLevel.hpNumsPlayer.
    void ResetBarPlayer();
    // The same for the enemy's bar and CurrentLevel.hpNumsEnemy.
    void ResetBarEnemy();

    // The references, as paths into the copy's own tree.
    void CopyFrom(const BarPanelInfo& other);

protected:
    // Each reference becomes the image or label on its own object; then awaits CGame.
    eng::async::Task<> OnInfoEnable() override;
};

}  // namespace Nimbrel::HyperCasualTemplate
