#pragma once
// PlayerPanelInfo: the player panel's labels of money, attack and health, and the effects
// played when attack or health is upgraded. Data only, so it sits with the screens whose
// templates hold it (the top panel's player panel); gameplay's SPlayerPanel fills it.
#include <string>

#include "core/info_systems/base_info.h"
#include "engine/ui/label.h"
#include "utils/component_ref.h"

namespace eng {
class SceneObject;
}

namespace Nimbrel::HyperCasualTemplate {

// Fields in the order the panel declares them, each behind a property of the same name.
// The effects are objects below the info's own, found by path when it is created.
class PlayerPanelInfo : public Corvane::Common::InfoSystems::InfoImplementation::BaseInfo<PlayerPanelInfo> {
public:
    using LabelRef = Nimbrel::Gui::ComponentRef<eng::ui::Label>;

    LabelRef money{Nimbrel::Gui::ComponentRefUnset::IsNone};
    LabelRef attack{Nimbrel::Gui::ComponentRefUnset::IsNone};
    LabelRef health{Nimbrel::Gui::ComponentRefUnset::IsNone};
    eng::SceneObject* effectUpgradeAttak = nullptr;
    eng::SceneObject* effectUpgradeHealth = nullptr;
    // Content: the effects' paths below this object ("" leaves the pointer as it is).
    std::string effectUpgradeAttakPath;
    std::string effectUpgradeHealthPath;

    // The labels (null, with one logged error naming the field, when a reference is wrong).
    eng::ui::Label* Money() const { return money.Resolve(GameObject(), "PlayerPanelInfo", "money"); }
    eng::ui::Label* Attack() const { return attack.Resolve(GameObject(), "PlayerPanelInfo", "attack"); }
    eng::ui::Label* Health() const { return health.Resolve(GameObject(), "PlayerPanelInfo", "health"); }
    eng::SceneObject* EffectUpgradeAttak() const { return effectUpgradeAttak; }
    eng::SceneObject* EffectUpgradeHealth() const { return effectUpgradeHealth; }

    void CopyFrom(const PlayerPanelInfo& other);

protected:
    // Finds the effects by their paths; a path that names nothing is logged as an error.
    void OnCreate() override;
};

}  // namespace Nimbrel::HyperCasualTemplate
