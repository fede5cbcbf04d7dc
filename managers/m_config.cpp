/*
 * Publishes an already loaded configuration to the other managers through the CConfig contract.
 * The constructor only copies the references; OnEnable checks them, fills the contract and
 * registers it, and OnDisable takes the registration back.
 */
#include "managers/m_config.h"

#include <string>

#include "core/app.h"
#include "core/contract_extension.h"
#include "engine/exceptions.h"

namespace Nimbrel::HyperCasualTemplate::Managers {
namespace {

// `field` goes into the message as it stands, so it should match the member's name in MConfig.
void RequireSet(bool set, const char* field) {
    if (!set) {
        throw eng::InvalidOperationException(std::string("MConfig.") + field +
                                             " is not set: give MConfig the configuration from LoadConfiguration "
                                             "before enabling it");
    }
}

}  // namespace

// Null references are accepted here and caught in OnEnable, so a default-constructed MConfig whose
// members are assigned by hand passes through the same checks.
MConfig::MConfig(const Configs::GameConfiguration& configuration)
    : coreConfig(configuration.core),
      colorConfig(configuration.color),
      collectionConfig(configuration.collectionPages),
      upgradeConfig(configuration.upgrades),
      qualityConfig(configuration.quality),
      storeConfig(configuration.store) {}

void MConfig::OnEnable() {
    // Checked first: every other manager reads these, and a contract holding a null
    // would only fail later, far from the cause.
    RequireSet(coreConfig != nullptr, "coreConfig");
    RequireSet(colorConfig != nullptr, "colorConfig");
    RequireSet(!collectionConfig.empty(), "collectionConfig");
    // An empty list is refused above, but a filled list can still hold a null page, so each page
    // is checked too.
    for (const auto& page : collectionConfig) RequireSet(page != nullptr, "collectionConfig (a page)");
    RequireSet(upgradeConfig != nullptr, "upgradeConfig");
    RequireSet(qualityConfig != nullptr, "qualityConfig");
    RequireSet(storeConfig != nullptr, "storeConfig");

    contract = Corvane::Common::Extensions::ContractExtension::Get<CConfig>(this);
    contract->CoreConfig = coreConfig;
    contract->ColorConfig = colorConfig;
    contract->CollectionPagesConfig = collectionConfig;
    contract->UpgradeConfig = upgradeConfig;
    contract->QualityConfig = qualityConfig;
    contract->StoreConfig = storeConfig;
    // Registered last, so that a routine waiting for CConfig finds all six values already set.
    lifetimeDisposables.Add(App::Common().Register(contract));
}

void MConfig::OnDisable() { lifetimeDisposables.Clear(); }

}  // namespace Nimbrel::HyperCasualTemplate::Managers
