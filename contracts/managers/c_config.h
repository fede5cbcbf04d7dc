/*
 * Keeps the game's configurations in observable properties as shared, read-only objects, and
 * offers accessors for code that only wants the current values. The single-object accessors go
 * through Current, which turns an unset configuration into an exception instead of a null
 * dereference. The page list is held as a vector, so its accessor has no null to check.
 */
#pragma once
// The contract CConfig: the game's authored configuration, published by MConfig.
#include <memory>
#include <string>
#include <vector>

#include "core/contract_t.h"
#include "engine/exceptions.h"
#include "engine/rx/reactive_property.h"
#include "contracts/managers/configs/collection_config.h"
#include "contracts/managers/configs/color_config.h"
#include "contracts/managers/configs/core_config.h"
#include "contracts/managers/configs/quality_config.h"
#include "contracts/managers/configs/store_config.h"
#include "contracts/managers/configs/upgrades_config.h"

namespace Nimbrel::HyperCasualTemplate::Managers {

// Registered in App::Common() by MConfig, first of the game's contracts. Every property
// holds its configuration from then on; the accessors read the current one and throw
// InvalidOperationException before MConfig has set it.
class CConfig : public Corvane::Common::Contract<CConfig> {
public:
    using CollectionPageList = std::vector<std::shared_ptr<const Configs::CollectionConfig>>;

    DW_CONTRACT_OUTPUT(CoreConfig, "Core tuning: levels, rewards, quiz, upgrades, boss fight");
    eng::rx::ReactiveProperty<std::shared_ptr<const Configs::CoreConfig>> CoreConfig;
    DW_CONTRACT_OUTPUT(ColorConfig, "The colour schemes of the levels");
    eng::rx::ReactiveProperty<std::shared_ptr<const Configs::ColorConfig>> ColorConfig;
    DW_CONTRACT_OUTPUT(CollectionPagesConfig, "The skin collection's pages, in order");
    eng::rx::ReactiveProperty<CollectionPageList> CollectionPagesConfig;
    DW_CONTRACT_OUTPUT(UpgradeConfig, "The upgrade tables");
    eng::rx::ReactiveProperty<std::shared_ptr<const Configs::UpgradesConfig>> UpgradeConfig;
    DW_CONTRACT_OUTPUT(QualityConfig, "The graphics settings per quality level");
    eng::rx::ReactiveProperty<std::shared_ptr<const GameGraphics::QualityConfig>> QualityConfig;
    DW_CONTRACT_OUTPUT(StoreConfig, "The app's store page, which the rate-us dialog opens");
    eng::rx::ReactiveProperty<std::shared_ptr<const Configs::StoreConfig>> StoreConfig;

    // The reference points into the object the property holds. If the property is given another
    // configuration, the old one lives only as long as some shared_ptr still holds it, so copy the
    // shared_ptr to keep it across a co_await.
    const Configs::CoreConfig& Core() const { return Current(CoreConfig, "Core"); }
    const Configs::ColorConfig& Color() const { return Current(ColorConfig, "Color"); }
    // Empty before MConfig has set it.
    const CollectionPageList& CollectionPages() const { return CollectionPagesConfig.Value(); }
    // The text passed is the accessor's name, not the property's: an unset UpgradeConfig is
    // reported as "CConfig.Upgrades is not set yet".
    const Configs::UpgradesConfig& Upgrades() const { return Current(UpgradeConfig, "Upgrades"); }
    const GameGraphics::QualityConfig& Quality() const { return Current(QualityConfig, "Quality"); }
    const Configs::StoreConfig& Store() const { return Current(StoreConfig, "Store"); }

private:
    // T is deduced without its const: CoreConfig's property gives T = Configs::CoreConfig. A
    // property of shared_ptr to a non-const type would not match.
    template <class T>
    static const T& Current(const eng::rx::ReactiveProperty<std::shared_ptr<const T>>& property, const char* name) {
        if (!property.Value()) {
            // The chain starts with a std::string because + cannot join two C strings.
            throw eng::InvalidOperationException(std::string("CConfig.") + name +
                                                 " is not set yet: await CConfig from App::Common() before reading it");
        }
        return *property.Value();
    }
};

}  // namespace Nimbrel::HyperCasualTemplate::Managers
