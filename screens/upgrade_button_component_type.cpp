/*
 * Makes UpgradeButton available to content by registering it with a reader that fills its
 * references and optional upgrade id from the template's fields.
 */
#include "screens/upgrade_button_component_type.h"

#include "engine/clone/copyable_component_type.h"
#include "engine/ui/ui_fields.h"
#include "screens/upgrade_button.h"
#include "utils/path_field.h"

namespace Nimbrel::HyperCasualTemplate::Gui {
namespace {

template <class T>
void ReadRef(Nimbrel::Gui::ComponentRef<T>& ref, const eng::FieldReader& f, const char* key) {
    // An absent key leaves the reference as it was; a present one also passes on where the path
    // was written.
    if (f.Has(key)) ref.SetPath(Nimbrel::Gui::ReadPathField(f, key), eng::ui::Describe(f.LocationOf(key)));
}

void ReadUpgradeButton(UpgradeButton& button, const eng::FieldReader& f) {
    eng::ui::ReadEnabledField(button, f);
    ReadRef(button.buyButton, f, "buyButton");
    ReadRef(button.maxButton, f, "maxButton");
    ReadRef(button.price, f, "price");
    ReadRef(button.levelLabel, f, "levelLabel");
    if (f.Has("upgradeId")) {
        const auto id = f.Required<std::int32_t>("upgradeId");
        // Only the lower bound is checked here; Init compares the id with the upgrade count once
        // the configuration is loaded.
        if (id < 0) f.LocationOf("upgradeId").Fail("must be at least 0 (an index into upgrades.json's upgrades)");
        button.upgradeId = id;
    }
}

}  // namespace

void RegisterUpgradeButtonType() { eng::RegisterCopyableComponentType<UpgradeButton>("UpgradeButton", ReadUpgradeButton); }

}  // namespace Nimbrel::HyperCasualTemplate::Gui
