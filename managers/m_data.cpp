/*
 * Keeps the player's progress and settings in step with a key-value store. Enable runs as a
 * routine: it waits for the configuration, loads and repairs the stored values into CData,
 * registers that contract, and binds the writes once CCollection is there. From then on changes
 * reach the store through subscriptions held in lifetimeDisposables. Lists are fitted to the
 * configuration at load, and entries beyond it wait in the two tail vectors until the list is
 * stored again.
 */
#include "managers/m_data.h"

#include <algorithm>
#include <string>

#include "core/app.h"
#include "core/contract_extension.h"
#include "core/modules.h"
#include "engine/async/routine.h"
#include "engine/log.h"
#include "managers/stored_arrays.h"
#include "contracts/modules/vibrations/c_vibrations_manager.h"
#include "utils/manager_failure.h"

namespace Nimbrel::HyperCasualTemplate::Managers {
namespace {

using Keys = MData::PrefsNames;

void Warn(const std::string& message) { eng::Log::Warning("[MData] " + message); }

std::string Quoted(std::string_view key) { return "\"" + std::string(key) + "\""; }

// Fills `target` with `values`; subscribers hear the removals and additions.
template <class T>
void Replace(eng::rx::ReactiveCollection<T>& target, const std::vector<T>& values) {
    target.Clear();
    for (const T& v : values) target.Add(v);
}

// Fits a stored list to the `count` entries the configuration lists now: missing ones
// take `fill`, extra ones move to `tail`. Says so once per key.
template <class T>
void FitToConfiguration(std::vector<T>& values, std::size_t count, const T& fill, std::vector<T>& tail,
                        std::string_view key, std::string_view what) {
    // Cleared before the early returns, so that a list which fits or is too short leaves no old
    // tail behind.
    tail.clear();
    if (values.size() == count) return;
    if (values.size() < count) {
        Warn("Stored " + Quoted(key) + " has " + std::to_string(values.size()) + " entries but the configuration lists " +
             std::to_string(count) + " " + std::string(what) + "; the new ones start at their defaults");
        // Stored levels 2, 1 with four configured upgrades and a fill of 0 become 2, 1, 0, 0.
        values.resize(count, fill);
        return;
    }
    Warn("Stored " + Quoted(key) + " has " + std::to_string(values.size()) + " entries but the configuration lists " +
         std::to_string(count) + " " + std::string(what) + "; the extra ones are kept in the store, unused");
    // The tail must be copied before resize cuts it off: 3, 1, 4, 2 with a count of 3 leaves 3, 1,
    // 4 and a tail of 2.
    tail.assign(values.begin() + static_cast<std::ptrdiff_t>(count), values.end());
    values.resize(count);
}

// Counts the skins across all pages. MCollection numbers skins the same way, page after page from
// 0, so valid ids run from 0 to this count minus 1.
std::size_t SkinCount(const CConfig& config) {
    std::size_t count = 0;
    for (const auto& page : config.CollectionPages()) count += page->skinItemConfigs.size();
    return count;
}

}  // namespace

// The fallback is also passed to GetInt as 1 or 0, so with noKeyResult true a value of the wrong
// type comes back as 1 and reads as true.
bool MData::GetBoolFromPrefs(std::string_view prefKey, bool noKeyResult) const {
    if (!_store->HasKey(prefKey)) return noKeyResult;
    // A value of the wrong type reads as absent (the store warns naming the key).
    return _store->GetInt(prefKey, noKeyResult ? 1 : 0) != 0;
}

void MData::SetBoolToPrefs(std::string_view prefKey, bool setValue) { WriteInt(prefKey, setValue ? 1 : 0); }

void MData::OnEnable() { lifetimeDisposables.Add(eng::async::StartRoutine(Enable(), "MData")); }

void MData::OnDisable() { lifetimeDisposables.Clear(); }

eng::async::Task<> MData::Enable() {
    contract = Corvane::Common::Extensions::ContractExtension::Get<CData>(this);
    config = co_await App::Common().ResolveAsync<CConfig>();
    // Only the load is guarded here; the write helpers catch their own store errors.
    try {
        Load();
    } catch (const eng::StoreError& e) {
        // Going on would take the unread keys for absent ones: a first-run set-up and the
        // bindings would then write defaults over the player's data.
        eng::StoreError stop(std::string("[MData] The player's data cannot be read, so the data manager stops "
                                         "before writing anything: ") +
                             e.what());
        Nimbrel::Utils::ReportManagerFailure("MData", stop.what());
        throw stop;
    }
    // This must come before the wait for CCollection: MCollection waits for CData before it first
    // registers CCollection, so the other order would leave both routines waiting for each other.
    lifetimeDisposables.Add(App::Common().Register(contract));
    collection = co_await App::Common().ResolveAsync<CCollection>();
    // Bound before the first-run block, so that the money, attack and health set there reach the
    // store through these subscriptions.
    BindWrites();
    lifetimeDisposables.Add(contract->ResetData.Subscribe([this](const eng::rx::Unit&) {
        try {
            _store->DeleteAll();
        } catch (const eng::StoreError& e) {
            eng::Log::Error(std::string("[MData] Could not erase the store: ") + e.what());
        }
        // The tails live in memory, so erasing the store does not remove them. Left filled, they
        // would be appended again the next time either list is stored.
        _upgradeTail.clear();
        _skinTail.clear();
    }));
    if (!_store->HasKey(Keys::FIRST_RUN)) {
        contract->Money = 0;
        contract->Attack = config->Core().attackBase;
        contract->Health = config->Core().healthBase;
        // Written after the starting values: if the game ends before this point, the key is still
        // absent and the next start does the set-up again.
        WriteInt(Keys::FIRST_RUN, 1);
    }
}

void MData::Load() {
    const bool firstRun = !_store->HasKey(Keys::FIRST_RUN);
    const auto& core = config->Core();

    auto level = _store->GetInt(Keys::CURRENT_LEVEL);
    if (level < 0) {
        // Levels past the list are fine (they cycle); before the first one is not.
        Warn("Stored " + Quoted(Keys::CURRENT_LEVEL) + " is " + std::to_string(level) + "; starting from level 0");
        level = 0;
    }
    contract->CurrentLevelNumber = level;

    auto money = _store->GetInt(Keys::MONEY);
    if (money < 0 || money > kMaxStoredAmount) {
        // A stored -50 becomes 0 and 1,500,000,000 becomes 1,000,000,000.
        const auto repaired = std::clamp(money, 0, kMaxStoredAmount);
        Warn("Stored " + Quoted(Keys::MONEY) + " is " + std::to_string(money) + "; using " + std::to_string(repaired));
        money = repaired;
    }
    contract->Money = money;

    // A fighter with no attack or health could never win, so such a value (or a key lost
    // after the first run) goes back to the configured base. A first run sets both anyway.
    const auto loadStat = [&](const char* key, std::int32_t base) {
        // On a first run a missing key is expected, so it is read without a warning.
        if (firstRun) return _store->GetInt(key);
        if (!_store->HasKey(key)) {
            Warn("Stored " + Quoted(key) + " is missing; using the base value " + std::to_string(base));
            return base;
        }
        auto value = _store->GetInt(key);
        if (value < 1) {
            Warn("Stored " + Quoted(key) + " is " + std::to_string(value) + "; using the base value " +
                 std::to_string(base));
            return base;
        }
        // Too large a value is cut to the limit rather than reset to the base, so the player keeps
        // as much of it as the limit allows.
        if (value > kMaxStoredAmount) {
            Warn("Stored " + Quoted(key) + " is " + std::to_string(value) + "; using " +
                 std::to_string(kMaxStoredAmount));
            return kMaxStoredAmount;
        }
        return value;
    };
    contract->Attack = loadStat(Keys::ATTACK, core.attackBase);
    contract->Health = loadStat(Keys::HEALTH, core.healthBase);

    auto skin = _store->GetInt(Keys::SELECTED_SKIN);
    // The sign is tested before the cast, since a negative id would turn into a huge unsigned
    // number. With 12 skins, 11 is the last valid id and 12 falls back to 0.
    if (skin < 0 || static_cast<std::size_t>(skin) >= SkinCount(*config)) {
        Warn("Stored " + Quoted(Keys::SELECTED_SKIN) + " is " + std::to_string(skin) + " but the configuration has " +
             std::to_string(SkinCount(*config)) + " skins; selecting skin 0");
        skin = 0;
    }
    contract->SelectedSkinId = skin;

    contract->VibrationEnabled = GetBoolFromPrefs(Keys::VIBRATION, true);
    contract->SoundEnabled = GetBoolFromPrefs(Keys::SOUND, true);

    LoadUpgradeLevels();
    LoadSkinItems();
}

void MData::LoadUpgradeLevels() {
    const std::size_t count = config->Upgrades().upgrades.size();
    // These zeros stand when the key is absent or its text cannot be decoded; otherwise the
    // decoded list replaces them.
    std::vector<std::int32_t> levels(count, 0);
    // Enable can run again on the same object, and the paths that never reach FitToConfiguration
    // must not keep the tail of an earlier load.
    _upgradeTail.clear();
    if (_store->HasKey(Keys::UPGRADES)) {
        const std::string text = _store->GetString(Keys::UPGRADES);
        auto decoded = DecodeUpgradeLevels(text);
        if (!decoded.values) {
            Warn("Stored " + Quoted(Keys::UPGRADES) + " cannot be read (" + decoded.problem +
                 "); every upgrade starts at level 0");
        } else {
            levels = std::move(*decoded.values);
            // Done before the list is fitted, so that entries moved to the tail are repaired too:
            // 2, -1, 3 becomes 2, 0, 3.
            if (std::any_of(levels.begin(), levels.end(), [](std::int32_t l) { return l < 0; })) {
                Warn("Stored " + Quoted(Keys::UPGRADES) + " holds negative levels; they count as level 0");
                for (auto& l : levels) l = std::max(l, 0);
            }
            FitToConfiguration(levels, count, 0, _upgradeTail, Keys::UPGRADES, "upgrades");
        }
    }
    Replace(contract->UpgradeLevels, levels);
}

void MData::LoadSkinItems() {
    const std::size_t count = SkinCount(*config);
    std::vector<SkinItemData> items(count);
    // The guard is needed because front() on an empty vector is undefined, and a configuration
    // without skins gives a count of 0.
    if (!items.empty()) items.front().IsUnlocked = true;  // every player owns the first skin
    _skinTail.clear();
    if (_store->HasKey(Keys::SKIN_ITEMS)) {
        auto decoded = DecodeSkinItems(_store->GetString(Keys::SKIN_ITEMS));
        if (!decoded.values) {
            Warn("Stored " + Quoted(Keys::SKIN_ITEMS) + " cannot be read (" + decoded.problem +
                 "); only the first skin is unlocked");
        } else {
            items = std::move(*decoded.values);
            // Skins added to the configuration since the list was stored start locked.
            FitToConfiguration(items, count, SkinItemData{false}, _skinTail, Keys::SKIN_ITEMS, "skins");
        }
    }
    Replace(contract->SkinItemsData, items);
}

// Must run after Load. A subscription delivers the current value at once, so binding earlier would
// write the contract's initial values over the stored ones; bound here, it writes repaired values
// back.
void MData::BindWrites() {
    // The lambda keeps only the key's pointer, which stays valid because the keys are string
    // literals.
    const auto bindInt = [this](eng::rx::ReactiveProperty<std::int32_t>& property, const char* key) {
        lifetimeDisposables.Add(property.Subscribe([this, key](const std::int32_t& v) { WriteInt(key, v); }));
    };
    bindInt(contract->Money, Keys::MONEY);
    bindInt(contract->Attack, Keys::ATTACK);
    bindInt(contract->Health, Keys::HEALTH);
    bindInt(contract->CurrentLevelNumber, Keys::CURRENT_LEVEL);
    lifetimeDisposables.Add(contract->SoundEnabled.Subscribe([this](const bool& on) { SetBoolToPrefs(Keys::SOUND, on); }));
    bindInt(contract->SelectedSkinId, Keys::SELECTED_SKIN);
    // The levels are written when OnUpgrade is executed, not when an entry of UpgradeLevels
    // changes, so code that raises a level must execute it afterwards.
    lifetimeDisposables.Add(contract->OnUpgrade.Subscribe([this](const eng::rx::Unit&) { StoreUpgradeLevels(); }));
    lifetimeDisposables.Add(
        collection->OnItemUnlocked.Subscribe([this](const CCollection::ItemPtr& item) { UnlockSkin(item); }));
    // The vibration switch lives on the vibrations module; everything else above must not
    // wait for it, or nothing would be stored in a scene that lacks the module.
    lifetimeDisposables.Add(eng::async::StartRoutine(BindVibrations(), "MData vibrations binding"));
}

eng::async::Task<> MData::BindVibrations() {
    using Corvane::Common::Modules::Vibrations::CVibrationsManager;
    auto vibrations = co_await Corvane::Common::Modules::Modules::All().ResolveAsync<CVibrationsManager>();
    // The loaded switch is handed over before subscribing; otherwise the first call of the
    // subscription would store the module's own value over the player's choice.
    vibrations->VibrationsEnabled = contract->VibrationEnabled.Value();
    lifetimeDisposables.Add(
        vibrations->VibrationsEnabled.Subscribe([this](const bool& on) { SetBoolToPrefs(Keys::VIBRATION, on); }));
}

void MData::StoreUpgradeLevels() {
    // Works on a copy, so the tail goes to the store without showing up in the published list:
    // levels 3, 1, 4 and a tail of 2 are stored as 3, 1, 4, 2.
    std::vector<std::int32_t> levels = contract->UpgradeLevels.Items();
    levels.insert(levels.end(), _upgradeTail.begin(), _upgradeTail.end());
    WriteString(Keys::UPGRADES, EncodeUpgradeLevels(levels));
}

void MData::StoreSkinItems() {
    std::vector<SkinItemData> items = contract->SkinItemsData.Items();
    items.insert(items.end(), _skinTail.begin(), _skinTail.end());
    WriteString(Keys::SKIN_ITEMS, EncodeSkinItems(items));
}

void MData::UnlockSkin(const CCollection::ItemPtr& item) {
    if (!item) {
        Warn("OnItemUnlocked was executed without an item; nothing stored");
        return;
    }
    const auto id = item->Id();
    // The id is used as an index into SkinItemsData, so it must lie within the list. That works
    // because both follow the page order of the configuration.
    if (id < 0 || static_cast<std::size_t>(id) >= contract->SkinItemsData.Count()) {
        Warn("OnItemUnlocked: skin id " + std::to_string(id) + " is outside the " +
             std::to_string(contract->SkinItemsData.Count()) + " configured skins; nothing stored");
        return;
    }
    contract->SkinItemsData[static_cast<std::size_t>(id)].IsUnlocked = true;
    // The skins share one key, so unlocking a single one rewrites the whole list, tail included.
    StoreSkinItems();
}

// Called from subscriptions, so a store error is caught here rather than thrown out of the
// callback of a property change.
void MData::WriteInt(std::string_view key, std::int32_t value) {
    try {
        _store->SetInt(key, value);
    } catch (const eng::StoreError& e) {
        eng::Log::Error("[MData] Could not store " + Quoted(key) + ": " + e.what());
    }
}

void MData::WriteString(std::string_view key, const std::string& value) {
    try {
        _store->SetString(key, value);
    } catch (const eng::StoreError& e) {
        eng::Log::Error("[MData] Could not store " + Quoted(key) + ": " + e.what());
    }
}

}  // namespace Nimbrel::HyperCasualTemplate::Managers
