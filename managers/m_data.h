#pragma once
// The player-data manager: loads the player's state from the key-value store, publishes
// it through CData and writes every value back as it changes.
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/async/task.h"
#include "engine/component.h"
#include "engine/rx/composite_disposable.h"
#include "engine/store/kv_store.h"
#include "contracts/managers/c_collection.h"
#include "contracts/managers/c_config.h"
#include "contracts/managers/c_data.h"

namespace Nimbrel::HyperCasualTemplate::Managers {

// Lifecycle of the enable routine, in order:
//   1. obtain CData; 2. await CConfig; 3. load the stored values (repairing bad ones,
//   each repair a warning naming the key); 4. register CData in App::Common();
//   5. await CCollection; 6. bind the writes: Money, Attack, Health, CurrentLevelNumber,
//   Sound, SelectedSkinId at once (each writes now and on every change), OnUpgrade and
//   OnItemUnlocked; then, once CVibrationsManager is registered in Modules::All(), hand
//   it the stored switch and bind "vibroEnabled"; 7. subscribe ResetData; 8. on a first
//   run (no "IsFirstRun") set Money 0, Attack and Health from CoreConfig, then store
//   "IsFirstRun" = 1.
// OnDisable clears the bag: the routine stops, CData is unregistered and nothing more
// is written. A store that cannot be read at step 3 ends the routine with a StoreError
// (logged as the routine's error): CData is not registered and nothing is written, so a
// failed read never turns into a first run over the stored values.
// Repairs at load, each one warning naming the key; every other key keeps its value:
//   Money below 0 becomes 0, above kMaxStoredAmount is capped; a negative level becomes
//   0 (levels past the list are fine: they cycle); Attack or Health below 1, or missing
//   after the first run, take the configured base, above kMaxStoredAmount are capped; a
//   selected skin outside the configured skins becomes 0; an unreadable list string
//   (not JSON, not the stored shape) takes that list's defaults and stays in the store
//   until the list is next written; a list longer or shorter than the configuration is
//   trimmed or extended with defaults, and trimmed entries are written back after the
//   configured ones so nothing is lost; negative upgrade levels count as 0. A value of the
//   wrong type (text where an integer is kept, or the reverse) reads as absent, with the
//   store's warning naming the key. A write the store refuses (disk full) is logged as an error; the value
// stays in memory and is written again with its next change.
class MData : public eng::Behaviour {
public:
    // The store keys.
    struct PrefsNames {
        static constexpr const char* CURRENT_LEVEL = "CurrentLevelNumber";
        static constexpr const char* MONEY = "Money";
        static constexpr const char* ATTACK = "Attack";
        static constexpr const char* HEALTH = "Health";
        static constexpr const char* SELECTED_SKIN = "SelectedSkinId";
        static constexpr const char* SKIN_ITEMS = "SkinItemsData";
        static constexpr const char* SOUND = "Sound";
        static constexpr const char* VIBRATION = "vibroEnabled";
        static constexpr const char* UPGRADES = "upgradeLevels";
        static constexpr const char* FIRST_RUN = "IsFirstRun";
    };

    // Stored money, attack and health above this are taken as damage and capped, so that
    // adding rewards and upgrades can never overflow.
    static constexpr std::int32_t kMaxStoredAmount = 1'000'000'000;

    // `store`: the player's store, opened at boot from --data-dir; it must outlive this.
    explicit MData(eng::KeyValueStore& store) : _store(&store) {}

    // The stored integer at `prefKey` ≠ 0, or `noKeyResult` when the key is absent or holds
    // a value of another type.
    bool GetBoolFromPrefs(std::string_view prefKey, bool noKeyResult) const;
    // Stores 1 or 0 at `prefKey` (a refused write is logged, see above).
    void SetBoolToPrefs(std::string_view prefKey, bool setValue);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    eng::async::Task<> Enable();
    void Load();
    void LoadUpgradeLevels();
    void LoadSkinItems();
    void BindWrites();
    eng::async::Task<> BindVibrations();
    void StoreUpgradeLevels();
    void StoreSkinItems();
    void UnlockSkin(const CCollection::ItemPtr& item);
    void WriteInt(std::string_view key, std::int32_t value);
    void WriteString(std::string_view key, const std::string& value);

    eng::KeyValueStore* _store;
    std::shared_ptr<CData> contract;
    std::shared_ptr<CConfig> config;
    std::shared_ptr<CCollection> collection;
    eng::rx::DisposableBag lifetimeDisposables;
    // Stored entries past what the configuration lists now; written back after the
    // configured ones so that a page or upgrade taken out and put back loses nothing.
    std::vector<std::int32_t> _upgradeTail;
    std::vector<SkinItemData> _skinTail;
};

}  // namespace Nimbrel::HyperCasualTemplate::Managers
