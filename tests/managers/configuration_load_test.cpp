// Loading the configuration files: the shipped ones, the defaults of left-out fields,
// and every kind of authoring mistake reported with its file and field.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/content/content_error.h"
#include "engine/platform/url_check.h"
#include "engine/scene/templates.h"
#include "contracts/managers/configs/enum_names.h"
#include "managers/support/config_files.h"

namespace {

using managers_test::ConfigFiles;
using nlohmann::json;
using namespace Nimbrel::HyperCasualTemplate::Configs;
using Nimbrel::GameGraphics::Quality;
using Nimbrel::HyperCasualTemplate::Managers::SoundType;

TEST(LoadConfiguration, TheShippedConfigurationLoadsWithEverythingTheGameReads) {
    const GameConfiguration c = LoadConfiguration(managers_test::ShippedContent());
    // Asserted rather than expected, because the lines below dereference these pointers and a null
    // one would crash the test program.
    ASSERT_TRUE(c.core && c.color && c.upgrades && c.quality && c.sound && c.vibrations);
    EXPECT_GE(c.core->levels.size(), 10u);
    EXPECT_EQ(c.core->levels.front(), "Level01");
    // The index must stay below the level count; the cast avoids comparing a signed number with an
    // unsigned one.
    EXPECT_LT(c.core->cyclingLevel, static_cast<std::int32_t>(c.core->levels.size()));
    ASSERT_GE(c.core->levelRewards.size(), 2u);
    // Starts at 1 because each reward is compared with the one before it. The assertion above
    // guarantees at least one such pair, so the loop cannot pass by doing nothing.
    for (std::size_t i = 1; i < c.core->levelRewards.size(); ++i) {
        EXPECT_GT(c.core->levelRewards[i], c.core->levelRewards[i - 1]) << "rewards grow, at " << i;
    }
    EXPECT_GE(c.color->colorSchemes.size(), 2u);
    ASSERT_GE(c.collectionPages.size(), 2u);
    for (const auto& page : c.collectionPages) {
        EXPECT_GE(page->skinItemConfigs.size(), 6u);
        for (std::size_t i = 1; i < page->skinPrices.size(); ++i) EXPECT_GT(page->skinPrices[i], page->skinPrices[i - 1]);
    }
    EXPECT_EQ(c.upgrades->upgrades.size(), 2u);
    for (Quality q : {Quality::Low, Quality::Medium, Quality::High, Quality::Ultra}) {
        EXPECT_NE(c.quality->Find(q), nullptr) << Nimbrel::GameGraphics::QualityName(q);
    }
    // Walks the enum's own name table instead of a written list, so a sound type added there
    // without a shipped clip fails here.
    for (const auto& [name, type] : EnumNames<SoundType>::kValues) {
        const auto* entry = c.sound->Find(type);
        ASSERT_NE(entry, nullptr) << name;
        EXPECT_FALSE(entry->Clip().empty()) << name;
    }
    EXPECT_EQ(c.sound->Music().Clip(), "music_loop");
    EXPECT_NE(c.vibrations->Find(0), nullptr);
    ASSERT_TRUE(c.store);
    // The result is an optional reason for refusal, so an empty one means the store page is an
    // accepted address on one of the listed hosts.
    EXPECT_FALSE(eng::WhyUrlRefused(c.store->storePage, c.store->storeHosts).has_value());
}

// Replaces six documents with nearly empty ones that keep only what the loader insists on, then
// reads the values that fill the gaps. The collection and store documents stay as ConfigFiles
// supplies them.
TEST(LoadConfiguration, FieldsLeftOutTakeTheirDefaults) {
    ConfigFiles files;
    files.documents["core"] = json{{"levels", {"Level01"}}, {"levelRewards", {10}}};
    // All four levels must be present, since a missing one is an error, but each may be empty.
    // json::object() is spelt out because a bare {} would become null in this JSON library.
    files.documents["quality"] = json{{"qualitySettingsDict", {{"Low", json::object()},
                                                               {"Medium", json::object()},
                                                               {"High", json::object()},
                                                               {"Ultra", json::object()}}}};
    // The brace depth matters: the innermost pair is a key and its value, the next level makes an
    // object of it, and the outermost makes an array holding that one object.
    files.documents["sound"] = json{{"soundClips", {{{"type", "ButtonClick"}}}}};
    files.documents["vibrations"] = json{{"Vibrations", {{{"id", 0}}}}};
    files.documents["upgrades"] = json{{"upgrades", {{{"upgradePrices", {100}}}}}};
    files.documents["colors"] = json{{"colorSchemes", {{{"ground", "GroundSnow"}}}}};
    const GameConfiguration c = files.Load();

    CoreConfig expected;
    expected.levels = {"Level01"};
    expected.levelRewards = {10};
    const CoreConfig& core = *c.core;
    // Checked against a freshly made CoreConfig, whereas the lines below spell their numbers out,
    // so a changed default there has to be changed here too.
    EXPECT_EQ(core.cyclingLevel, expected.cyclingLevel);
    // Exact comparison is fine for the float fields here, because values such as 1.5 and 3.0 have
    // exact binary forms.
    EXPECT_EQ(core.continueButtonDelayTime, 1.5f);
    EXPECT_EQ(core.vibroTimeDelay, 0.0f);
    EXPECT_EQ(core.tutorialTapCount, 3);
    EXPECT_EQ(core.rateUsFrequency, 5);
    EXPECT_EQ(core.NotificationsPermissionLevel, 1);
    EXPECT_EQ(core.timeSession, 10);
    EXPECT_EQ(core.minPriceForBuyPerk, 100);
    EXPECT_EQ(core.upgradeAttackValue, 5);
    EXPECT_EQ(core.upgradeHealthValue, 10);
    EXPECT_EQ(core.attackBase, 25);
    EXPECT_EQ(core.healthBase, 100);
    EXPECT_EQ(core.addEnergyBarParam, 1.0f);
    EXPECT_EQ(core.subEnergyBarParam, 3.0f);
    EXPECT_EQ(core.animationSpeedFightingWithBoss, 1.5f);
    EXPECT_EQ(core.bossPower, 4);
    EXPECT_EQ(core.limitEnergyGrow, 2.0f);
    EXPECT_EQ(core.countAttackBeforPlayerDie, 4);

    const auto* low = c.quality->Find(Quality::Low);
    ASSERT_NE(low, nullptr);
    // Covers every field that the comparison looks at, but would still pass if a default changed
    // on both sides; the next two lines therefore pin two defaults to fixed values.
    EXPECT_EQ(*low, Nimbrel::GameGraphics::QualityData{});
    EXPECT_EQ(low->GeneralTargetFps, Nimbrel::GameGraphics::TargetFps::Fps30);
    EXPECT_TRUE(low->PostProcessEnabled);

    const auto* click = c.sound->Find(SoundType::ButtonClick);
    ASSERT_NE(click, nullptr);
    // A clip that is left out loads as an empty name, while a clip that is named but absent is an
    // error, as the table of mistakes below shows.
    EXPECT_EQ(click->Clip(), "") << "no clip: the sound manager warns and plays nothing";
    EXPECT_EQ(click->Volume(), 1.0f);
    EXPECT_EQ(c.sound->Music().Clip(), "");
    // at() throws on an empty list, so a lost entry fails the test instead of reading past the
    // end.
    EXPECT_EQ(c.vibrations->Vibrations.at(0).type, Corvane::Common::Modules::Vibrations::HapticPattern::Click);
    EXPECT_EQ(c.upgrades->upgrades.at(0).baseValue, 0.0f);
    EXPECT_EQ(c.color->colorSchemes.at(0).id, 0);
}

// One authoring mistake and the error it must cause. breakIt edits the parsed document in place
// before it is loaded; field is compared in full, problem only as a part of the message.
struct BrokenCase {
    const char* name;
    const char* file;
    std::function<void(json&)> breakIt;
    const char* field;    // the JSON path the error must name
    const char* problem;  // part of the problem text
};

TEST(LoadConfiguration, AMistakeIsAnErrorNamingTheFileAndTheField) {
    // Each edit leaves the rest of the document as it was, so only one thing is wrong. The
    // misspelt field, for example, is added as a copy beside the real levels, which makes the
    // unknown name the only complaint. Indexes in the paths count from 0 and refer to the
    // documents ConfigFiles supplies, so shortening or reordering those lists changes what a case
    // tests. The doubled vibration is inserted right after its original, which is why the error
    // names entry 1 and points back to entry 0.
    const std::vector<BrokenCase> cases = {
        {"no levels", "core", [](json& j) { j.erase("levels"); }, "levels", "must not be empty"},
        {"empty levels", "core", [](json& j) { j["levels"] = json::array(); }, "levels", "must not be empty"},
        {"a level that is not a name", "core", [](json& j) { j["levels"][2] = "../Level03"; }, "levels[2]",
         "not a template name"},
        {"empty rewards", "core", [](json& j) { j["levelRewards"] = json::array(); }, "levelRewards",
         "must not be empty"},
        {"a negative reward", "core", [](json& j) { j["levelRewards"][2] = -5; }, "levelRewards[2]", "at least 0"},
        {"a number written as text", "core", [](json& j) { j["timeSession"] = "10"; }, "timeSession",
         "expected a whole number"},
        {"a fraction for a whole number", "core", [](json& j) { j["bossPower"] = 2.5; }, "bossPower",
         "expected a whole number"},
        {"a misspelt field", "core", [](json& j) { j["levles"] = j["levels"]; }, "levles",
         "unknown field (did you mean 'levels'?)"},
        {"a cycling start past the list", "core", [](json& j) { j["cyclingLevel"] = 12; }, "cyclingLevel",
         "must index levels"},
        {"a boss power of 0 (division by zero)", "core", [](json& j) { j["bossPower"] = 0; }, "bossPower",
         "at least 1"},
        {"a negative rate-us frequency", "core", [](json& j) { j["rateUsFrequency"] = -5; }, "rateUsFrequency",
         "at least 0"},
        {"no colour schemes", "colors", [](json& j) { j["colorSchemes"] = json::array(); }, "colorSchemes",
         "must not be empty"},
        {"a scheme without ground", "colors", [](json& j) { j["colorSchemes"][1].erase("ground"); },
         "colorSchemes[1].ground", "required field is missing"},
        {"no pages", "collection", [](json& j) { j["pages"] = json::array(); }, "pages", "must not be empty"},
        {"a page without prices", "collection", [](json& j) { j["pages"][1]["skinPrices"] = json::array(); },
         "pages[1].skinPrices", "must not be empty"},
        {"a page without skins", "collection", [](json& j) { j["pages"][0].erase("skinItemConfigs"); },
         "pages[0].skinItemConfigs", "must not be empty"},
        {"a skin that can never be bought", "collection",
         [](json& j) { j["pages"][1]["skinItemConfigs"][2]["weight"] = 0; }, "pages[1].skinItemConfigs[2].weight",
         "can never be bought"},
        {"a negative weight", "collection", [](json& j) { j["pages"][0]["skinItemConfigs"][3]["weight"] = -1; },
         "pages[0].skinItemConfigs[3].weight", "at least 0"},
        {"no upgrades", "upgrades", [](json& j) { j["upgrades"] = json::array(); }, "upgrades", "must not be empty"},
        {"an upgrade without prices", "upgrades", [](json& j) { j["upgrades"][1]["upgradePrices"] = json::array(); },
         "upgrades[1].upgradePrices", "must not be empty"},
        {"a quality level missing", "quality", [](json& j) { j["qualitySettingsDict"].erase("Ultra"); },
         "qualitySettingsDict", "'Ultra' are missing"},
        {"an unknown quality level", "quality", [](json& j) { j["qualitySettingsDict"]["Extreme"] = json::object(); },
         "qualitySettingsDict.Extreme", "unknown quality level"},
        {"an unknown frame rate", "quality", [](json& j) { j["qualitySettingsDict"]["High"]["GeneralTargetFps"] = 45; },
         "qualitySettingsDict.High.GeneralTargetFps", "expected one of Fps30, Fps60"},
        {"an unknown downsample name", "quality",
         [](json& j) { j["qualitySettingsDict"]["Low"]["GeneralDownsample"] = "Half"; },
         "qualitySettingsDict.Low.GeneralDownsample", "unknown value 'Half'"},
        {"an unknown sound type", "sound", [](json& j) { j["soundClips"][2]["type"] = "Click"; }, "soundClips[2].type",
         "unknown value 'Click'; use one of LevelComplete, LevelFailed, ButtonClick"},
        {"a sound type given twice", "sound", [](json& j) { j["soundClips"][3]["type"] = "ButtonClick"; },
         "soundClips[3].type", "already given by soundClips[2]"},
        {"a volume above full", "sound", [](json& j) { j["soundClips"][0]["volume"] = 1.5; }, "soundClips[0].volume",
         "at most 1"},
        {"a clip that is not there", "sound", [](json& j) { j["soundClips"][1]["clip"] = "level_fail"; },
         "soundClips[1].clip", "no clip 'level_fail'"},
        {"a music clip that is not there", "sound", [](json& j) { j["music"]["clip"] = "music"; }, "music.clip",
         "no clip 'music'"},
        {"a store page over http", "store", [](json& j) { j["storePage"] = "http://store.example/apps/duelwise"; },
         "storePage", "must be an https address"},
        {"a store page on another host", "store", [](json& j) { j["storePage"] = "https://evil.example/duelwise"; },
         "storePage", "is on host 'evil.example', which is not an allowed host (store.example)"},
        {"a store page with a user name", "store",
         [](json& j) { j["storePage"] = "https://store.example@evil.example/"; }, "storePage",
         "must not hold a user name"},
        {"no store page", "store", [](json& j) { j.erase("storePage"); }, "storePage", "required field is missing"},
        {"no store hosts", "store", [](json& j) { j["storeHosts"] = json::array(); }, "storeHosts",
         "must not be empty"},
        {"a store host with a scheme", "store", [](json& j) { j["storeHosts"][0] = "https://store.example"; },
         "storeHosts[0]", "may hold only letters, digits"},
        {"a vibration id as text", "vibrations", [](json& j) { j["Vibrations"][0]["id"] = "0"; }, "Vibrations[0].id",
         "expected a whole number"},
        {"a vibration id given twice", "vibrations",
         [](json& j) { j["Vibrations"].insert(j["Vibrations"].begin() + 1, j["Vibrations"][0]); }, "Vibrations[1].id",
         "already given by Vibrations[0]"},
    };
    for (const BrokenCase& c : cases) {
        // Adds the case's name to any failure reported inside this pass of the loop, since all
        // cases share the same checks.
        SCOPED_TRACE(c.name);
        // Made anew for each case, so one mistake cannot carry over into the next.
        ConfigFiles files;
        // at() throws for a document name that does not exist, so a typing slip in the table
        // cannot quietly create a new document.
        c.breakIt(files.documents.at(c.file));
        // A try block rather than EXPECT_THROW, because the file, field and problem carried by the
        // error are checked too.
        try {
            files.Load();
            // Reached only when loading succeeded. It records a failure without leaving the test,
            // so the remaining cases still run.
            ADD_FAILURE() << "loaded without error";
        } catch (const eng::ContentError& e) {
            EXPECT_EQ(e.File(), files.PathOf(c.file)) << e.what();
            EXPECT_EQ(e.Field(), c.field) << e.what();
            // find returns npos when the text is absent, so anything else means the expected
            // wording is somewhere in the message.
            EXPECT_NE(e.Problem().find(c.problem), std::string::npos) << e.what();
        }
    }
}

TEST(LoadConfiguration, AFileThatIsMissingOrNotJsonIsAnErrorNamingIt) {
    for (const char* name : ConfigFiles::kFiles) {
        SCOPED_TRACE(name);
        {
            // The inner block ends the life of this set of files before the second half makes its
            // own under the same name.
            ConfigFiles files;
            files.WriteAll();
            std::filesystem::remove(files.PathOf(name));
            try {
                // Calls the loader on the folder directly, because the fault here is in the files
                // on disk and not in the documents held in memory.
                LoadConfiguration(files.dir.Root());
                ADD_FAILURE() << "loaded without error";
            } catch (const eng::ContentError& e) {
                // Only the file is compared: with the whole file gone there is no field to name.
                EXPECT_EQ(e.File(), files.PathOf(name)) << e.what();
            }
        }
        ConfigFiles files;
        files.WriteAll();
        // Invalid because of the comma after the last member: the parser expects another key and
        // meets the closing brace instead. That brace stands on the third line, which is the line
        // the error must give.
        files.WriteRaw(name, "{\n  \"a\": 1,\n}\n");
        try {
            LoadConfiguration(files.dir.Root());
            ADD_FAILURE() << "loaded without error";
        } catch (const eng::ContentError& e) {
            EXPECT_EQ(e.File(), files.PathOf(name)) << e.what();
            EXPECT_EQ(e.Line(), 3) << e.what();
        }
    }
}

TEST(LoadConfiguration, LevelNamesAreCheckedOnceALevelTemplateExists) {
    ConfigFiles files;
    files.documents["core"]["levels"] = {"Level01", "Level02", "Level03"};
    // Must index the shortened list, whose valid indexes are 0 to 2; otherwise the load could fail
    // for a reason this test is not about.
    files.documents["core"]["cyclingLevel"] = 1;
    EXPECT_NO_THROW(files.Load()) << "no level template yet: nothing to check against";

    // With two level templates present the names are now checked. Level01 and Level03 are found,
    // so the error must point to the one between them, index 1.
    files.dir.Write("templates/levels/Level01.json", R"({"name": "Level01"})");
    files.dir.Write("templates/levels/Level03.json", R"({"name": "Level03"})");
    try {
        files.Load();
        ADD_FAILURE() << "a missing level template was not reported";
    } catch (const eng::ContentError& e) {
        EXPECT_EQ(e.File(), files.PathOf("core"));
        EXPECT_EQ(e.Field(), "levels[1]");
        EXPECT_NE(e.Problem().find("no level template 'Level02'"), std::string::npos) << e.what();
    }

    eng::Templates::RegisterBuilder("levels/Level02", [](eng::SceneObject&) {});  // a level made in code counts too
    // Expected rather than asserted, so that a failure does not return early and skip the
    // unregistering below.
    EXPECT_NO_THROW(files.Load());
    // Builders are registered for the whole process, so one left behind would make Level02 exist
    // for later tests too.
    eng::Templates::UnregisterBuilder("levels/Level02");
}

TEST(LoadConfiguration, PreviewsAreCheckedOnceTheirFolderHasPictures) {
    ConfigFiles files;
    EXPECT_NO_THROW(files.Load()) << "no sprites yet: nothing to check against";
    // Lies directly in sprites, not in sprites/skins where the previews are, so it must not start
    // the check. An empty file will do, as this test needs pictures to exist, not to be readable.
    files.dir.Write("sprites/loading_background.png", "");
    EXPECT_NO_THROW(files.Load()) << "a picture outside the previews' folder says nothing about skins";

    // The first picture in the previews' folder turns the check on. It serves the first skin of
    // page 0, so the first one reported missing is the second skin, index 1.
    files.dir.Write("sprites/skins/street_rookie.png", "");
    try {
        files.Load();
        ADD_FAILURE() << "a missing preview was not reported";
    } catch (const eng::ContentError& e) {
        EXPECT_EQ(e.Field(), "pages[0].skinItemConfigs[1].preview") << e.what();
        EXPECT_NE(e.Problem().find("no sprite 'skins/street_hoodie'"), std::string::npos) << e.what();
    }
    for (const auto& page : files.documents["collection"]["pages"]) {
        for (const auto& skin : page["skinItemConfigs"]) {
            // A preview is stored without folder or extension: "skins/street_hoodie" stands for
            // sprites/skins/street_hoodie.png. Taking the names from the documents keeps this
            // right when the skins change.
            files.dir.Write("sprites/" + skin["preview"].get<std::string>() + ".png", "");
        }
    }
    EXPECT_NO_THROW(files.Load());
}

TEST(LoadConfiguration, OnlyTheFirstSkinOfAllMayWeighNothing) {
    ConfigFiles files;
    // The exception is tied to page 0, skin 0: in the table of mistakes, a weight of 0 on the
    // third skin of page 1 is refused as never to be bought.
    files.documents["collection"]["pages"][0]["skinItemConfigs"][0]["weight"] = 0;
    EXPECT_NO_THROW(files.Load()) << "every player owns skin 0, so it is never drawn anyway";
}

}  // namespace
