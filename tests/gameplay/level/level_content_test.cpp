// Level templates as content: LevelInfo's walking points resolved in the written order,
// wrong paths and wrong fields reported by file and field, and the shipped levels valid.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "contracts/gameplay/level_info.h"
#include "core/info_systems/infos.h"
#include "core/singleton.h"
#include "engine/content/content.h"
#include "engine/engine.h"
#include "engine/physics/physics_content.h"
#include "engine/scene/templates.h"
#include "engine/scene_object.h"
#include "engine/support/log_capture.h"
#include "engine/support/template_folder.h"
#include "engine/world/world_content.h"
#include "gameplay/gameplay_component_types.h"
#include "gameplay/level/spawn_zone_info.h"

namespace {

using dwtest::Component;
using Nimbrel::HyperCasualTemplate::LevelInfo;
using Nimbrel::HyperCasualTemplate::SpawnZoneInfo;

// Checks level templates in two ways: small ones written by the tests to probe LevelInfo's fields,
// and the shipped ones listed in the core config. The written ones show two kinds of mistake. A
// path that names no object is logged and leaves a null while the level is still made, whereas a
// value of the wrong form is refused outright. The shipped levels are checked without the fixture,
// so that test sets up its own content root, log and engine.
class LevelContentTest : public ::testing::Test {
protected:
    LevelContentTest() {
        Corvane::Common::Singleton<Corvane::Common::InfoSystems::SystemImplementation::Infos>::ResetForTests();
        Nimbrel::HyperCasualTemplate::RegisterGameplayComponentTypes();
        std::filesystem::create_directories(folder.root / "templates/levels");
    }
    // Drops the loaded templates, so none written by one test is served to a later one.
    ~LevelContentTest() override { eng::Templates::ClearCache(); }

    // Points differ only in z, so a single coordinate tells which object a path was resolved to.
    static nlohmann::json Point(const std::string& name, float z) {
        return {{"name", name}, {"position", {0, 0, z}}};
    }

    dwtest::LogCapture log;
    eng::Engine engine;
    dwtest::TemplateFolder folder;
};

TEST_F(LevelContentTest, TheWalkingPointsAreTheObjectsNamedInTheOrderWritten) {
    folder.Write("levels/Road", {{"name", "Road"},
                                 {"components", {Component("LevelInfo", {{"showTutorial", true},
                                                                         {"hpNumsPlayer", 150},
                                                                         {"levelPointPositions", {"Points/Far", "Points/Near"}},
                                                                         {"tutorFingerPos", "Finger"}})}},
                                 {"children", {{{"name", "Points"}, {"children", {Point("Near", 5), Point("Far", 9)}}},
                                               Point("Finger", 1)}}});
    auto& level = eng::Templates::Instantiate("levels/Road");
    auto* info = level.GetComponent<LevelInfo>();
    ASSERT_NE(info, nullptr);
    EXPECT_TRUE(info->showTutorial);
    EXPECT_EQ(info->hpNumsPlayer, 150);
    ASSERT_EQ(info->levelPointPositions.size(), 2u);
    // The children are listed Near, Far and the paths Far, Near. Getting 9 and then 5 shows that
    // the written order counts and not the order in the tree, which matters because the player
    // walks the points in this order.
    EXPECT_FLOAT_EQ(info->levelPointPositions[0]->Position().z, 9.0f);
    EXPECT_FLOAT_EQ(info->levelPointPositions[1]->Position().z, 5.0f);
    ASSERT_NE(info->tutorFingerPos, nullptr);
    EXPECT_FLOAT_EQ(info->tutorFingerPos->Position().z, 1.0f);
    EXPECT_TRUE(log.OfType(eng::LogType::Error).empty());
}

TEST_F(LevelContentTest, APathThatNamesNoObjectIsReportedWithItsFieldAndFile) {
    folder.Write("levels/Gap", {{"name", "Gap"},
                                {"components", {Component("LevelInfo", {{"levelPointPositions", {"A", "Missing"}},
                                                                        {"winObj", "NoSuchShortcut"}})}},
                                {"children", {Point("A", 1)}}});
    auto* info = eng::Templates::Instantiate("levels/Gap").GetComponent<LevelInfo>();
    // The entry that could not be found keeps its place as a null, so the list stays as long as
    // written and other points do not move to a different index.
    ASSERT_EQ(info->levelPointPositions.size(), 2u);
    EXPECT_EQ(info->levelPointPositions[1], nullptr);
    EXPECT_EQ(info->winObj, nullptr);
    const auto errors = log.OfType(eng::LogType::Error);
    // One report for each bad path, with the list entry before winObj; the indexes below rely on
    // that order.
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].condition.find("levelPointPositions[1] 'Missing'"), std::string::npos) << errors[0].condition;
    EXPECT_NE(errors[0].condition.find("templates/levels/Gap.json"), std::string::npos) << errors[0].condition;
    EXPECT_NE(errors[1].condition.find("winObj 'NoSuchShortcut'"), std::string::npos) << errors[1].condition;
}

TEST_F(LevelContentTest, BadFieldsAreRefusedNamingTheField) {
    // The rows try text where a number belongs, a single string where a list is needed, and a path
    // with a leading slash. In a list the report also names the entry, here [0].
    folder.ExpectRefused({
        {Component("LevelInfo", {{"hpNumsPlayer", "many"}}), "components[0].fields.hpNumsPlayer", ""},
        {Component("LevelInfo", {{"levelPointPositions", "Points/A"}}), "components[0].fields.levelPointPositions",
         "list of paths"},
        {Component("LevelInfo", {{"levelPointPositions", {"/Points"}}}), "components[0].fields.levelPointPositions[0]",
         "path below"},
    });
}

}  // namespace

namespace {

TEST(ShippedLevels, EveryLevelIsATemplateWithThePlayerThenOneEnemyPerWalkingPointAndTheBossLast) {
    Nimbrel::HyperCasualTemplate::RegisterGameplayComponentTypes();
    eng::world::RegisterWorldComponentTypes();  // each level's ground
    eng::physics::RegisterPhysicsComponentTypes();
    // Climbs four levels from this source file, through level, gameplay and tests to the project's
    // root, and then enters content. Moving the file to another depth means changing the number of
    // steps.
    const auto content = std::filesystem::path(__FILE__).parent_path().parent_path().parent_path().parent_path() / "content";
    const auto core = nlohmann::json::parse(std::ifstream(content / "config/core.json"));
    // The root must be set before the first load, since the template names below are looked up
    // under it.
    eng::Content::SetRoot(content);
    dwtest::LogCapture log;
    eng::Engine engine;
    Corvane::Common::Singleton<Corvane::Common::InfoSystems::SystemImplementation::Infos>::ResetForTests();
    for (const auto& name : core.at("levels")) {
        const std::string level = "levels/" + name.get<std::string>();
        // Loaded on its own first, so a template that cannot be read stops the test here with the
        // level's name in the message.
        ASSERT_NO_THROW(eng::Templates::Load(level)) << level;
        auto& made = eng::Templates::Instantiate(level);
        auto* info = made.GetComponent<LevelInfo>();
        ASSERT_NE(info, nullptr) << level;
        EXPECT_FALSE(info->levelPointPositions.empty()) << level;
        // A null point would mean that a written path matched no object in the level.
        for (auto* point : info->levelPointPositions) EXPECT_NE(point, nullptr) << level;
        // The player first, then one enemy per walking point in fighting order, the boss last.
        const auto spawns = made.GetComponentsInChildren<SpawnZoneInfo>(true);
        // One more spawn than points, for the player: a level with 3 walking points needs 4.
        // Fatal, because the checks below rely on there being a first spawn.
        ASSERT_EQ(spawns.size(), info->levelPointPositions.size() + 1) << level;
        EXPECT_EQ(spawns.front()->spawnTemplateName, "fighters/Player") << level;
        for (std::size_t i = 1; i < spawns.size(); ++i) {
            EXPECT_TRUE(spawns[i]->isEnemy) << level << " spawn " << i;
            // True for the last index only. With 4 spawns that is i = 3, so a boss placed earlier
            // fails just as a missing one does.
            EXPECT_EQ(spawns[i]->isBoss, i + 1 == spawns.size()) << level << " spawn " << i;
            EXPECT_TRUE(eng::Templates::Exists(spawns[i]->spawnTemplateName)) << spawns[i]->spawnTemplateName;
        }
        engine.Destroy(made);
    }
    // The text after << is evaluated only when the check fails, so the first error is not read
    // from an empty list.
    EXPECT_TRUE(log.OfType(eng::LogType::Error).empty()) << log.OfType(eng::LogType::Error)[0].condition;
    // There is no fixture here to clear the cache, so the test does it itself before others change
    // the content root.
    eng::Templates::ClearCache();
}

}  // namespace
