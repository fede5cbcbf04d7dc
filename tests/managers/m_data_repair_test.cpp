// Stored values the game cannot use as they are: each is repaired with one warning naming
// its key, and every other stored value is kept.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/support/log_capture.h"
#include "managers/support/data_scene.h"

namespace {

using managers_test::DataScene;
using Nimbrel::HyperCasualTemplate::Managers::CData;
using Keys = Nimbrel::HyperCasualTemplate::Managers::MData::PrefsNames;

// Warnings that name `key` in double quotes.
int WarningsNaming(const dwtest::LogCapture& log, const std::string& key) {
    // Searching for the key with its quotes keeps a key from matching inside a longer word. A
    // message counts once, however often it names the key.
    int count = 0;
    for (const auto& m : log.OfType(eng::LogType::Warning)) {
        if (m.condition.find("\"" + key + "\"") != std::string::npos) ++count;
    }
    return count;
}

// Flattens the skin entries to their flags in id order, so a whole list can be compared in one
// expectation.
std::vector<bool> Unlocked(const CData& data) {
    std::vector<bool> out;
    for (const auto& item : data.SkinItemsData.Items()) out.push_back(item.IsUnlocked);
    return out;
}

class MDataRepair : public DataScene {};

// Each case fills the store with good values, spoils one key, loads the managers and checks three
// things: the repaired value, a single warning naming that key, and the good values of the other
// keys. The expected values rest on a configuration with two upgrades, three skins, a base attack
// of 30 and a base health of 120.
TEST_F(MDataRepair, ABadStoredValueIsRepairedWithOneWarningNamingItsKeyAndTheRestIsKept) {
    // `store` runs after the good values are written and spoils or deletes `key`; `check` looks at
    // the loaded value of that key.
    struct Case {
        const char* name;
        const char* key;
        std::function<void(eng::KeyValueStore&)> store;
        std::function<void(const CData&)> check;
    };
    // Integers are clamped or fall back to a default. Lists follow two rules: one that cannot be
    // read in full is dropped whole, so "[3,1.5]" gives {0, 0} and not {3, 0}; one that can be
    // read keeps its usable entries, so "[-2,4]" gives {0, 4} and "[5]" gives {5, 0}. The default
    // for skins is the first one unlocked and the others locked.
    const std::vector<Case> cases = {
        {"negative money clamps to 0", Keys::MONEY, [](auto& s) { s.SetInt(Keys::MONEY, -50); },
         [](const CData& d) { EXPECT_EQ(d.Money.Value(), 0); }},
        {"absurd money is capped", Keys::MONEY, [](auto& s) { s.SetInt(Keys::MONEY, 2'000'000'000); },
         [](const CData& d) { EXPECT_EQ(d.Money.Value(), 1'000'000'000); }},
        {"a negative level starts at 0", Keys::CURRENT_LEVEL, [](auto& s) { s.SetInt(Keys::CURRENT_LEVEL, -3); },
         [](const CData& d) { EXPECT_EQ(d.CurrentLevelNumber.Value(), 0); }},
        {"a skin id past the skins selects 0", Keys::SELECTED_SKIN, [](auto& s) { s.SetInt(Keys::SELECTED_SKIN, 3); },
         [](const CData& d) { EXPECT_EQ(d.SelectedSkinId.Value(), 0); }},
        {"a negative skin id selects 0", Keys::SELECTED_SKIN, [](auto& s) { s.SetInt(Keys::SELECTED_SKIN, -1); },
         [](const CData& d) { EXPECT_EQ(d.SelectedSkinId.Value(), 0); }},
        {"attack 0 takes the base", Keys::ATTACK, [](auto& s) { s.SetInt(Keys::ATTACK, 0); },
         [](const CData& d) { EXPECT_EQ(d.Attack.Value(), 30); }},
        {"negative health takes the base", Keys::HEALTH, [](auto& s) { s.SetInt(Keys::HEALTH, -10); },
         [](const CData& d) { EXPECT_EQ(d.Health.Value(), 120); }},
        {"health lost after the first run takes the base", Keys::HEALTH, [](auto& s) { s.DeleteKey(Keys::HEALTH); },
         [](const CData& d) { EXPECT_EQ(d.Health.Value(), 120); }},
        {"upgrade levels that are not JSON", Keys::UPGRADES, [](auto& s) { s.SetString(Keys::UPGRADES, "[3,1"); },
         [](const CData& d) { EXPECT_EQ(d.UpgradeLevels.Items(), (std::vector<std::int32_t>{0, 0})); }},
        {"upgrade levels that are not an array", Keys::UPGRADES,
         [](auto& s) { s.SetString(Keys::UPGRADES, R"({"attack":3})"); },
         [](const CData& d) { EXPECT_EQ(d.UpgradeLevels.Items(), (std::vector<std::int32_t>{0, 0})); }},
        {"upgrade levels with a non-number", Keys::UPGRADES, [](auto& s) { s.SetString(Keys::UPGRADES, R"([3,"1"])"); },
         [](const CData& d) { EXPECT_EQ(d.UpgradeLevels.Items(), (std::vector<std::int32_t>{0, 0})); }},
        {"upgrade levels with a fraction", Keys::UPGRADES, [](auto& s) { s.SetString(Keys::UPGRADES, "[3,1.5]"); },
         [](const CData& d) { EXPECT_EQ(d.UpgradeLevels.Items(), (std::vector<std::int32_t>{0, 0})); }},
        {"a negative upgrade level counts as 0", Keys::UPGRADES, [](auto& s) { s.SetString(Keys::UPGRADES, "[-2,4]"); },
         [](const CData& d) { EXPECT_EQ(d.UpgradeLevels.Items(), (std::vector<std::int32_t>{0, 4})); }},
        {"fewer upgrade levels than upgrades are extended", Keys::UPGRADES,
         [](auto& s) { s.SetString(Keys::UPGRADES, "[5]"); },
         [](const CData& d) { EXPECT_EQ(d.UpgradeLevels.Items(), (std::vector<std::int32_t>{5, 0})); }},
        {"more upgrade levels than upgrades are trimmed", Keys::UPGRADES,
         [](auto& s) { s.SetString(Keys::UPGRADES, "[5,6,7]"); },
         [](const CData& d) { EXPECT_EQ(d.UpgradeLevels.Items(), (std::vector<std::int32_t>{5, 6})); }},
        {"skins with a wrong member type", Keys::SKIN_ITEMS,
         [](auto& s) { s.SetString(Keys::SKIN_ITEMS, R"([{"IsUnlocked":1},{"IsUnlocked":true},{"IsUnlocked":true}])"); },
         [](const CData& d) { EXPECT_EQ(Unlocked(d), (std::vector<bool>{true, false, false})); }},
        {"skins that are not JSON", Keys::SKIN_ITEMS, [](auto& s) { s.SetString(Keys::SKIN_ITEMS, "IsUnlocked"); },
         [](const CData& d) { EXPECT_EQ(Unlocked(d), (std::vector<bool>{true, false, false})); }},
        {"fewer skins than configured are extended locked", Keys::SKIN_ITEMS,
         [](auto& s) { s.SetString(Keys::SKIN_ITEMS, R"([{"IsUnlocked":true},{"IsUnlocked":true}])"); },
         [](const CData& d) { EXPECT_EQ(Unlocked(d), (std::vector<bool>{true, true, false})); }},
        {"more skins than configured are trimmed", Keys::SKIN_ITEMS,
         [](auto& s) {
             // Four entries for three skins: the first three keep their flags, and the fourth does
             // not show up in the loaded list.
             s.SetString(Keys::SKIN_ITEMS,
                         R"([{"IsUnlocked":true},{"IsUnlocked":false},{"IsUnlocked":true},{"IsUnlocked":true}])");
         },
         [](const CData& d) { EXPECT_EQ(Unlocked(d), (std::vector<bool>{true, false, true})); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The store outlives Restart, so values left by the previous case have to go first.
        store->DeleteAll();
        // A later run with values of its own, which must all survive the repair of one key.
        store->SetInt(Keys::FIRST_RUN, 1);
        store->SetInt(Keys::MONEY, 300);
        store->SetInt(Keys::ATTACK, 40);
        store->SetInt(Keys::HEALTH, 150);
        store->SetInt(Keys::CURRENT_LEVEL, 5);
        store->SetInt(Keys::SELECTED_SKIN, 1);
        store->SetInt(Keys::SOUND, 0);
        store->SetString(Keys::UPGRADES, "[2,2]");
        store->SetString(Keys::SKIN_ITEMS, R"([{"IsUnlocked":true},{"IsUnlocked":true},{"IsUnlocked":false}])");
        // Must come after the good values, or they would overwrite the bad one.
        c.store(*store);
        // The warnings are written while the managers load, so capturing has to begin before
        // AddAll.
        dwtest::LogCapture log;
        AddAll();

        auto data = Data();
        ASSERT_NE(data, nullptr);
        c.check(*data);
        EXPECT_EQ(WarningsNaming(log, c.key), 1);
        EXPECT_EQ(log.OfType(eng::LogType::Warning).size(), 1u) << "no other key is touched";
        // A std::string makes the comparisons below go by text; comparing two char pointers would
        // compare addresses.
        const std::string key = c.key;
        if (key != Keys::MONEY) {
            EXPECT_EQ(data->Money.Value(), 300);
        }
        if (key != Keys::ATTACK) {
            EXPECT_EQ(data->Attack.Value(), 40);
        }
        if (key != Keys::HEALTH) {
            EXPECT_EQ(data->Health.Value(), 150);
        }
        if (key != Keys::CURRENT_LEVEL) {
            EXPECT_EQ(data->CurrentLevelNumber.Value(), 5);
        }
        if (key != Keys::SELECTED_SKIN) {
            EXPECT_EQ(data->SelectedSkinId.Value(), 1);
        }
        if (key != Keys::UPGRADES) {
            EXPECT_EQ(data->UpgradeLevels.Items(), (std::vector<std::int32_t>{2, 2}));
        }
        if (key != Keys::SKIN_ITEMS) {
            EXPECT_EQ(Unlocked(*data), (std::vector<bool>{true, true, false}));
        }
        // No case spoils the sound setting, so it is checked without a condition. The stored 0
        // must load as off.
        EXPECT_FALSE(data->SoundEnabled.Value());
        // Takes down this case's managers, so the next AddAll loads from the store again.
        Restart();
    }
}

// Integers and lists differ here: a repaired integer is written back during loading, so -50 is
// already 0 in the store before the game changes anything.
TEST_F(MDataRepair, ARepairedIntegerIsStoredRepairedAndALevelPastTheListIsKept) {
    store->SetInt(Keys::FIRST_RUN, 1);
    store->SetInt(Keys::MONEY, -50);
    store->SetInt(Keys::CURRENT_LEVEL, 57);  // levels cycle, so any level past the list is a real level
    dwtest::LogCapture log;
    AddAll();
    EXPECT_EQ(store->GetInt(Keys::MONEY), 0);
    EXPECT_EQ(Data()->CurrentLevelNumber.Value(), 57);
    // Counts warnings for the level alone, because this store has no health value and a missing
    // one is repaired with a warning of its own.
    EXPECT_EQ(WarningsNaming(log, Keys::CURRENT_LEVEL), 0);
}

// Entries beyond the configuration are hidden from the game but not lost. With two upgrades,
// "[5,6,7]" loads as {5, 6}; the 7 is kept aside and put back after the configured entries on each
// write checked here. Dropping it would erase stored progress when the configuration has fewer
// entries than the store.
TEST_F(MDataRepair, StoredEntriesPastTheConfigurationAreWrittenBackAfterTheConfiguredOnes) {
    store->SetInt(Keys::FIRST_RUN, 1);
    store->SetString(Keys::UPGRADES, "[5,6,7]");
    store->SetString(Keys::SKIN_ITEMS,
                     R"([{"IsUnlocked":true},{"IsUnlocked":false},{"IsUnlocked":false},{"IsUnlocked":true}])");
    AddConfig();
    AddVibrations();
    auto& collection = AddCollection();
    AddData();
    auto data = Data();

    // Changes one configured entry, so the expected "[5,9,7]" shows both the new value and the
    // kept tail.
    data->UpgradeLevels[1] = 9;
    data->OnUpgrade.Execute();
    EXPECT_EQ(store->GetString(Keys::UPGRADES), "[5,9,7]");
    // Unlocking skin 1 rewrites the skin list; the fourth flag, past the three configured skins,
    // must come through as true.
    collection.Unlock(1);
    EXPECT_EQ(store->GetString(Keys::SKIN_ITEMS),
              R"([{"IsUnlocked":true},{"IsUnlocked":true},{"IsUnlocked":false},{"IsUnlocked":true}])");
}

// Unlike a repaired integer, a list that cannot be parsed keeps its original text through loading,
// while the game works with {0, 0}. The first OnUpgrade replaces that text, and no tail is added,
// since nothing could be read from it.
TEST_F(MDataRepair, AnUnreadableListIsLeftInTheStoreUntilTheGameWritesThatListAgain) {
    store->SetInt(Keys::FIRST_RUN, 1);
    store->SetString(Keys::UPGRADES, "[3,1");
    AddAll();
    EXPECT_EQ(store->GetString(Keys::UPGRADES), "[3,1") << "loading repairs in memory only";
    Data()->OnUpgrade.Execute();
    EXPECT_EQ(store->GetString(Keys::UPGRADES), "[0,0]");
}

}  // namespace
