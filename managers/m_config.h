#pragma once
// The configuration manager: publishes the loaded configuration through CConfig.
#include <memory>

#include "engine/component.h"
#include "engine/rx/composite_disposable.h"
#include "contracts/managers/c_config.h"
#include "managers/configs/game_configuration.h"

namespace Nimbrel::HyperCasualTemplate::Managers {

// Lifecycle: OnEnable (synchronously) obtains its contract, sets the six properties in
// the order CoreConfig, ColorConfig, CollectionPagesConfig, UpgradeConfig, QualityConfig,
// StoreConfig and registers CConfig in App::Common(); it awaits nothing, so CConfig is the first
// contract there. OnDisable clears the bag, which unregisters the contract.
class MConfig : public eng::Behaviour {
public:
    MConfig() = default;
    // Takes the six references from a loaded configuration.
    explicit MConfig(const Configs::GameConfiguration& configuration);

    // Authored references; set before the component is enabled. Enabling without
    // coreConfig, colorConfig, upgradeConfig, qualityConfig, storeConfig or any page throws
    // InvalidOperationException naming the missing one and registers nothing.
    std::shared_ptr<const Configs::CoreConfig> coreConfig;
    std::shared_ptr<const Configs::ColorConfig> colorConfig;
    CConfig::CollectionPageList collectionConfig;
    std::shared_ptr<const Configs::UpgradesConfig> upgradeConfig;
    std::shared_ptr<const GameGraphics::QualityConfig> qualityConfig;
    std::shared_ptr<const Configs::StoreConfig> storeConfig;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::shared_ptr<CConfig> contract;
    eng::rx::DisposableBag lifetimeDisposables;
};

}  // namespace Nimbrel::HyperCasualTemplate::Managers
