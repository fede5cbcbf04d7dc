// The data manager: what an empty or filled store starts as, which key is written when,
// and the order of its start-up around the contracts it waits for.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/support/log_capture.h"
#include "managers/support/data_scene.h"

namespace {

using managers_test::DataScene;
using Keys = Nimbrel::HyperCasualTemplate::Managers::MData::PrefsNames;

// Gathers the keys into a set so that a test can compare exactly which keys are stored, without
// depending on the order in which the store lists them.
std::set<std::string> StoredKeys(const eng::KeyValueStore& store) {
    auto keys = store.Keys();
    return {keys.begin(), keys.end()};
}

class MData : public DataScene {};

// With nothing stored, attack and health start from the configuration (30 and 120), the counters
// start at 0, both switches are on and the first of the three skins is unlocked. These starting
// values are written straight away, except for the two lists.
TEST_F(MData, AnEmptyStoreStartsAsAFirstRunAndStoresEveryKey) {
    AddAll();
    auto data = Data();
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->Money.Value(), 0);
    EXPECT_EQ(data->Attack.Value(), 30);   // attackBase of the test configuration
    EXPECT_EQ(data->Health.Value(), 120);  // healthBase
    EXPECT_EQ(data->CurrentLevelNumber.Value(), 0);
    EXPECT_EQ(data->SelectedSkinId.Value(), 0);
    EXPECT_TRUE(data->SoundEnabled.Value());
    EXPECT_TRUE(data->VibrationEnabled.Value());
    EXPECT_TRUE(Vibrations()->VibrationsEnabled.Value());
    EXPECT_EQ(data->UpgradeLevels.Items(), (std::vector<std::int32_t>{0, 0}));
    ASSERT_EQ(data->SkinItemsData.Count(), 3u);
    EXPECT_TRUE(data->SkinItemsData[0].IsUnlocked);
    EXPECT_FALSE(data->SkinItemsData[1].IsUnlocked);
    EXPECT_FALSE(data->SkinItemsData[2].IsUnlocked);

    // The two lists are written only when they change.
    EXPECT_EQ(StoredKeys(*store), (std::set<std::string>{"Attack", "CurrentLevelNumber", "Health", "IsFirstRun", "Money",
                                                         "SelectedSkinId", "Sound", "vibroEnabled"}));
    // The mark is 1 once a first run has happened. The tests below store 1 themselves to pose as a
    // later run.
    EXPECT_EQ(store->GetInt(Keys::FIRST_RUN), 1);
    EXPECT_EQ(store->GetInt(Keys::ATTACK), 30);
    EXPECT_EQ(store->GetInt(Keys::HEALTH), 120);
    EXPECT_EQ(store->GetInt(Keys::SOUND), 1);
    EXPECT_EQ(store->GetInt(Keys::VIBRATION), 1);
    EXPECT_EQ(engine->GetTime().frameCount, 0) << "everything it awaits is there, so no frame is needed";
}

// The stored numbers differ from the first-run ones (740 against 0, 45 against 30, 160 against
// 120), so a default that replaced a stored value would show up here.
TEST_F(MData, AStoreOfALaterRunIsLoadedAsStoredAndIsNotAFirstRun) {
    store->SetInt(Keys::FIRST_RUN, 1);
    store->SetInt(Keys::MONEY, 740);
    store->SetInt(Keys::ATTACK, 45);
    store->SetInt(Keys::HEALTH, 160);
    store->SetInt(Keys::CURRENT_LEVEL, 7);
    store->SetInt(Keys::SELECTED_SKIN, 2);
    store->SetString(Keys::UPGRADES, "[3,1]");
    store->SetString(Keys::SKIN_ITEMS, R"([{"IsUnlocked":true},{"IsUnlocked":false},{"IsUnlocked":true}])");
    // Capturing starts before the managers are added, because the warnings of interest would be
    // raised while the store is being read.
    dwtest::LogCapture log;
    AddAll();

    auto data = Data();
    EXPECT_EQ(data->Money.Value(), 740);
    EXPECT_EQ(data->Attack.Value(), 45);
    EXPECT_EQ(data->Health.Value(), 160);
    EXPECT_EQ(data->CurrentLevelNumber.Value(), 7);
    EXPECT_EQ(data->SelectedSkinId.Value(), 2);
    EXPECT_EQ(data->UpgradeLevels.Items(), (std::vector<std::int32_t>{3, 1}));
    EXPECT_TRUE(data->SkinItemsData[2].IsUnlocked);
    EXPECT_FALSE(data->SkinItemsData[1].IsUnlocked);
    // The message after the check is evaluated only when the check fails, so taking element 0
    // never touches an empty list.
    EXPECT_TRUE(log.OfType(eng::LogType::Warning).empty()) << log.OfType(eng::LogType::Warning)[0].condition;
}

// Checks how the two stored numbers become switches. An absent key counts as on, 0 as off and any
// other number as on.
TEST_F(MData, TheStoredSwitchesDecideSoundAndVibrationsAndStayAsStored) {
    struct Case {
        const char* name;
        int sound;  // -1: not stored
        int vibro;
        bool soundOn;
        bool vibrationsOn;
    };
    const std::vector<Case> cases = {
        {"nothing stored: both on", -1, -1, true, true},
        {"sound 0 starts with sound off", 0, -1, false, true},
        {"vibroEnabled 0 switches the module off", -1, 0, true, false},
        {"any other number is on", 7, 2, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The store outlives Restart, so the switches written by the previous case have to go.
        // Without this, the 0 left by the second case would turn sound off in the third, which
        // expects an absent key to mean on.
        store->DeleteAll();
        // The mark keeps this from being a first run, so an absent switch is tested as a gap in a
        // later run's store.
        store->SetInt(Keys::FIRST_RUN, 1);
        if (c.sound >= 0) store->SetInt(Keys::SOUND, c.sound);
        if (c.vibro >= 0) store->SetInt(Keys::VIBRATION, c.vibro);
        AddAll();
        EXPECT_EQ(Data()->SoundEnabled.Value(), c.soundOn);
        EXPECT_EQ(Data()->VibrationEnabled.Value(), c.vibrationsOn);
        EXPECT_EQ(Vibrations()->VibrationsEnabled.Value(), c.vibrationsOn);
        // What is written back is 1 or 0 rather than the number that was read: a stored 7 for
        // sound and 2 for vibration both become 1, and absent keys are filled in with 1.
        EXPECT_EQ(store->GetInt(Keys::SOUND), c.soundOn ? 1 : 0);
        EXPECT_EQ(store->GetInt(Keys::VIBRATION), c.vibrationsOn ? 1 : 0);
        Restart();
    }
}

TEST_F(MData, EveryChangeOfABoundValueIsWrittenAtOnceAndAnEqualValueWritesNothing) {
    AddAll();
    auto data = Data();
    data->Money = 250;
    data->CurrentLevelNumber = 3;
    data->SelectedSkinId = 1;
    data->SoundEnabled = false;
    Vibrations()->VibrationsEnabled = false;
    EXPECT_EQ(store->GetInt(Keys::MONEY), 250);
    EXPECT_EQ(store->GetInt(Keys::CURRENT_LEVEL), 3);
    EXPECT_EQ(store->GetInt(Keys::SELECTED_SKIN), 1);
    EXPECT_EQ(store->GetInt(Keys::SOUND), 0);
    EXPECT_EQ(store->GetInt(Keys::VIBRATION), 0);

    // Removing the key makes a write visible. If assigning 250 again stored anything, the key
    // would come back, while 251 is a real change and does bring it back.
    store->DeleteKey(Keys::MONEY);
    data->Money = 250;  // the value it already has
    EXPECT_FALSE(store->HasKey(Keys::MONEY));
    data->Money = 251;
    EXPECT_EQ(store->GetInt(Keys::MONEY), 251);
}

// The managers are added one by one here because the test needs the collection itself, to send
// unlocks through it.
TEST_F(MData, UnlockingAndUpgradingStoreTheWholeListsInTheirCompactForms) {
    AddConfig();
    AddVibrations();
    auto& collection = AddCollection();
    AddData();
    auto data = Data();

    // The id is an index into the configured skins. Skin 0 is unlocked from the start, so
    // unlocking skin 2 gives true, false, true, and the whole list is stored rather than the one
    // entry.
    collection.Unlock(2);
    EXPECT_EQ(store->GetString(Keys::SKIN_ITEMS), R"([{"IsUnlocked":true},{"IsUnlocked":false},{"IsUnlocked":true}])");
    EXPECT_TRUE(data->SkinItemsData[2].IsUnlocked);

    data->UpgradeLevels[0] = 3;
    data->UpgradeLevels[1] = 1;
    EXPECT_FALSE(store->HasKey(Keys::UPGRADES)) << "changing the list alone stores nothing";
    // The upgrade list is edited in place and reaches the store only through this command, so code
    // that changes levels has to execute it afterwards.
    data->OnUpgrade.Execute();
    EXPECT_EQ(store->GetString(Keys::UPGRADES), "[3,1]");
}

TEST_F(MData, AnUnlockOfASkinTheConfigurationDoesNotHaveIsReportedAndStoresNothing) {
    AddConfig();
    AddVibrations();
    auto& collection = AddCollection();
    AddData();
    dwtest::LogCapture log;

    // Three skins are configured, so the valid ids are 0 to 2. The requests try one past the end,
    // one below the start and one with no item at all, and each adds one warning.
    collection.Unlock(3);
    collection.Unlock(-1);
    collection.contract->OnItemUnlocked.Execute(nullptr);

    EXPECT_FALSE(store->HasKey(Keys::SKIN_ITEMS));
    const auto warnings = log.OfType(eng::LogType::Warning);
    ASSERT_EQ(warnings.size(), 3u);
    EXPECT_NE(warnings[0].condition.find("skin id 3 is outside the 3 configured skins"), std::string::npos)
        << warnings[0].condition;
}

TEST_F(MData, ResetDataEmptiesTheStoreKeepsTheRunningValuesAndTheNextStartIsAFirstRun) {
    store->SetInt(Keys::FIRST_RUN, 1);
    store->SetInt(Keys::MONEY, 900);
    store->SetInt(Keys::ATTACK, 70);
    store->SetInt(Keys::HEALTH, 200);
    store->SetInt("qualitySettings", 2);  // another manager's key goes too
    AddAll();
    auto data = Data();

    // The reset clears the store but leaves the values in memory alone, so the running game goes
    // on with 900 money and 70 attack.
    data->ResetData.Execute();
    EXPECT_TRUE(store->Keys().empty());
    EXPECT_EQ(data->Money.Value(), 900);
    EXPECT_EQ(data->Attack.Value(), 70);
    data->Money = 950;  // values are written again as they next change
    EXPECT_EQ(store->GetInt(Keys::MONEY), 950);

    // Money 950 is in the store again at this point, but the first-run mark is not. The next start
    // therefore counts as a first run and begins with 0 money instead of 950.
    Restart();
    AddAll();
    EXPECT_EQ(Data()->Money.Value(), 0);
    EXPECT_EQ(Data()->Attack.Value(), 30);
    EXPECT_EQ(Data()->Health.Value(), 120);
    EXPECT_EQ(store->GetInt(Keys::FIRST_RUN), 1);
}

// Start-up has two stages. The contract is offered as soon as the configuration is there, so
// others can resolve it, while writing waits for the collection.
TEST_F(MData, CDataIsRegisteredBeforeTheCollectionExistsAndWritesBeginOnceItIsThere) {
    AddConfig();
    AddVibrations();
    AddData();
    ASSERT_NE(Data(), nullptr) << "CData is registered before MData awaits CCollection";
    EXPECT_TRUE(store->Keys().empty()) << "nothing is written, not even the first-run mark, before the collection";

    AddCollection();
    EXPECT_EQ(store->GetInt(Keys::FIRST_RUN), 1);
    EXPECT_EQ(store->GetInt(Keys::ATTACK), 30);
}

// The vibrations module is optional for the rest of the start-up: money and sound are bound and
// stored without it.
TEST_F(MData, WithoutTheVibrationsModuleEverythingElseIsStoredAndTheSwitchFollowsWhenItArrives) {
    store->SetInt(Keys::FIRST_RUN, 1);
    store->SetInt(Keys::VIBRATION, 0);
    AddConfig();
    AddCollection();
    AddData();
    Data()->Money = 40;
    EXPECT_EQ(store->GetInt(Keys::MONEY), 40);
    EXPECT_TRUE(store->HasKey(Keys::SOUND));

    // When the module arrives late, the stored 0 is applied to it and stays in the store. From
    // then on a change in the module is written like any other.
    AddVibrations();
    EXPECT_FALSE(Vibrations()->VibrationsEnabled.Value()) << "the stored switch governs the module";
    EXPECT_EQ(store->GetInt(Keys::VIBRATION), 0);
    Vibrations()->VibrationsEnabled = true;
    EXPECT_EQ(store->GetInt(Keys::VIBRATION), 1);
}

TEST_F(MData, DisablingItUnregistersCDataDropsEverySubscriptionAndStoresNothingMore) {
    AddConfig();
    AddVibrations();
    auto& collection = AddCollection();
    auto& manager = AddData();
    auto data = Data();
    auto vibrations = Vibrations();
    // The switch may have observers besides the data manager, so the test compares the count
    // before and after instead of expecting zero.
    const auto vibrationObservers = vibrations->VibrationsEnabled.ObserverCount();
    ASSERT_EQ(collection.contract->OnItemUnlocked.ObserverCount(), 1u);

    manager.SetEnabled(false);
    EXPECT_EQ(Data(), nullptr);
    EXPECT_EQ(collection.contract->OnItemUnlocked.ObserverCount(), 0u);
    EXPECT_EQ(vibrations->VibrationsEnabled.ObserverCount(), vibrationObservers - 1);
    EXPECT_EQ(data->Money.ObserverCount(), 0u);
    EXPECT_EQ(data->ResetData.ObserverCount(), 0u);
    // The contract held here outlives its registration and still takes values, but with no
    // observers left the 77 goes nowhere. The store keeps the 0 written at the first run.
    data->Money = 77;
    collection.Unlock(1);
    EXPECT_EQ(store->GetInt(Keys::MONEY), 0);
    EXPECT_FALSE(store->HasKey(Keys::SKIN_ITEMS));
}

TEST_F(MData, DisablingItWhileItWaitsForCConfigEndsTheWaitAndItNeverRegistersNorWrites) {
    auto& manager = AddData();
    manager.SetEnabled(false);
    AddConfig();
    AddVibrations();
    AddCollection();
    // Everything the manager was waiting for is present by now. The extra frame gives a wait that
    // was still pending the chance to resume, which would show as a registered contract or stored
    // keys.
    engine->Frame(1.0 / 60);
    EXPECT_EQ(Data(), nullptr);
    EXPECT_TRUE(store->Keys().empty());
}

}  // namespace
