/*
 * Checks which question tables and levels are accepted before a game is played on them, and how a
 * refusal is worded. Small tables are built as text, parsed under a fixed file name and passed to
 * CheckQuestionPool with a list of level demands and a sprite lookup. Refusals arrive as
 * ContentError, whose file, field and problem are compared one by one. Two further tests write
 * content into a temporary folder: one derives the demands from level templates, the other lets
 * the check find picture sprites on disk.
 */
#include "gameplay/quiz/question_pool_check.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "contracts/managers/configs/core_config.h"
#include "engine/content/content_error.h"
#include "engine/localization/term_table.h"
#include "engine/render/temp_dir.h"

namespace {
using Nimbrel::HyperCasualTemplate::CheckQuestionPool;
using Nimbrel::HyperCasualTemplate::CountLevelDemands;
using Nimbrel::HyperCasualTemplate::LevelDemand;

// Only a label for the errors: the table text is given to Parse directly, and this path comes back
// from ContentError's File().
constexpr const char* kFile = "content/localization/terms.csv";
// The only pictures that exist for the table tests; IMAGE_flag_chad and the misspelt
// IMAGE_flag_japna are left out on purpose so that they are refused.
const std::set<std::string> kSprites = {"IMAGE_flag_japan", "IMAGE_flag_bangladesh", "IMAGE_flag_japan_ru"};

// The set compares std::string keys only, so the view has to be copied into a string for the
// lookup.
bool HasSprite(std::string_view name) { return kSprites.contains(std::string(name)); }

// A header, one term the quiz does not read, then `rows` (line 3 on).
std::string Table(const std::string& rows) { return "Key,en,ru\nSTR_PLAY,PLAY,ИГРАТЬ\n" + rows; }

// `count` plain questions from number `first`, three rows each.
std::string Questions(int count, int first = 1) {
    std::string rows;
    // `first` lets a case continue after a question written by hand: Questions(5, 2) yields key_Q2
    // to key_Q6, which makes six with key_Q1.
    for (int i = first; i < first + count; ++i) {
        const std::string q = "key_Q" + std::to_string(i);
        rows += q + ",Question " + std::to_string(i) + "?,Вопрос?\n" + q + "_right,Right,Верно\n" + q +
                "_wrong,Wrong,Неверно\n";
    }
    return rows;
}

// With 4 attacks before the player dies, 2 enemies allow up to 2 + 4 - 1 = 5 rounds. One question
// must be left after the last of them, so this level needs 6.
const LevelDemand kTwoEnemies{"Level02", "content/templates/Level02.json", 2};

}  // namespace

TEST(QuestionPoolCheck, APoolThatEveryLevelCanPlayThroughPasses) {
    struct Case {
        const char* label;
        std::string rows;
        std::vector<LevelDemand> levels;
    };
    // The Russian cell of the right answer is empty, so that column has to fall back to the
    // English picture instead of being refused as a missing sprite.
    const std::string picture =
        "key_Q1,Flag?,Флаг?\nkey_Q1_right,IMAGE_flag_japan,\nkey_Q1_wrong,IMAGE_flag_bangladesh,IMAGE_flag_"
        "bangladesh\n";
    const Case cases[] = {
        {"exactly n + k questions", Questions(6), {kTwoEnemies}},
        {"no levels to play yet", Questions(2), {}},
        {"an empty pool and a level that goes straight to its boss", "", {{"Boss", "Boss.json", 0}}},
        {"a picture question whose empty cell shows the English picture", picture + Questions(5, 2), {kTwoEnemies}},
        {"other terms between the questions", "key_Q1,Q?,В?\nSTR_X,x,x\nkey_Q1_right,R,П\nkey_Q1_wrong,W,Н\n", {}},
    };
    for (const auto& c : cases) {
        const auto table = eng::TermTable::Parse(Table(c.rows), kFile);
        EXPECT_NO_THROW(CheckQuestionPool(table, 4, c.levels, HasSprite)) << c.label;
    }
}

TEST(QuestionPoolCheck, APoolTheGameCannotPlayIsRefusedNamingTheFileAndTheLine) {
    struct Case {
        const char* label;
        std::string rows;
        std::vector<LevelDemand> levels;
        std::string field;    // "line N" of the table, or "" for the file as a whole
        std::string problem;  // a part of the problem
    };
    const Case cases[] = {
        {"a question without its answers",
         Questions(2) + "key_Q3,Lonely?,Один?\n",
         {},
         "line 9",
         "has 7 \"key_Q\" terms, not a multiple of three: the last question, \"key_Q3\", lacks its right and its wrong "
         "answer"},
        {"a question without its wrong answer",
         Questions(1) + "key_Q2,Q?,В?\nkey_Q2_right,R,П\n",
         {},
         "line 6",
         "the last question, \"key_Q2\", lacks its wrong answer"},
        {"one question fewer than n + k",
         Questions(5),
         {kTwoEnemies},
         "line 17",
         "holds 5 questions, too few for level \"Level02\" (content/templates/Level02.json): its 2 regular enemies and "
         "countAttackBeforPlayerDie 4 make up to 5 rounds, each needing a question left after it, so the pool needs at "
         "least 6"},
        {"the second level is the one that cannot finish",
         Questions(6),
         {kTwoEnemies, {"Level09", "L9.json", 3}},
         "line 20",
         "too few for level \"Level09\""},
        {"an empty pool", "", {kTwoEnemies}, "", "holds 0 questions"},
        {"a wrong picture answer without its sprite",
         "key_Q1,Flag?,Флаг?\nkey_Q1_right,IMAGE_flag_japan,IMAGE_flag_japan\nkey_Q1_wrong,IMAGE_flag_chad,"
         "IMAGE_flag_chad\n",
         {},
         "line 5",
         "picture answer \"IMAGE_flag_chad\" (\"key_Q1_wrong\", column en) names no sprite: expected the picture "
         "sprites/quiz/IMAGE_flag_chad.png"},
        {"a picture in the second language only",
         "key_Q1,Flag?,Флаг?\nkey_Q1_right,Japan,IMAGE_flag_japan_ru\nkey_Q1_wrong,Bangladesh,Бангладеш\n",
         {},
         "line 5",
         "picture answer \"Бангладеш\" (\"key_Q1_wrong\", column ru)"},
        {"a misspelt right picture",
         "key_Q1,Flag?,Флаг?\nkey_Q1_right,IMAGE_flag_japna,\nkey_Q1_wrong,IMAGE_flag_bangladesh,\n",
         {},
         "line 4",
         "picture answer \"IMAGE_flag_japna\" (\"key_Q1_right\", column en)"},
    };
    for (const auto& c : cases) {
        const auto table = eng::TermTable::Parse(Table(c.rows), kFile);
        try {
            CheckQuestionPool(table, 4, c.levels, HasSprite);
            // Does not throw or return, so the remaining rows are still tried after one is wrongly
            // accepted.
            ADD_FAILURE() << c.label << ": accepted";
        } catch (const eng::ContentError& e) {
            EXPECT_EQ(e.File(), kFile) << c.label;
            EXPECT_EQ(e.Field(), c.field) << c.label << ": " << e.what();
            // Only a part of the problem is matched, so a row can state just the words that
            // distinguish its case.
            EXPECT_NE(e.Problem().find(c.problem), std::string::npos) << c.label << ": " << e.what();
        }
    }
}

// A level's regular enemies are its spawn points that are no boss and spawn no template of
// another layer, wherever they sit in its tree.
TEST(QuestionPoolCheck, ALevelsRegularEnemiesAreItsSpawnPointsBarTheBossAndThePlayer) {
    dwtest::TempDir root;
    for (const char* folder : {"templates/levels", "templates/fighters"})
        std::filesystem::create_directories(root / folder);
    auto write = [&](const std::string& name, const nlohmann::json& tree) {
        std::ofstream(root / ("templates/" + name + ".json")) << tree.dump(2);
    };
    // Builds one scene object in template form. nlohmann::json turns a braced list of string-led
    // pairs into an object, so the extra pair of braces is what makes "components" an array
    // holding one component.
    auto spawn = [](const std::string& name, const std::string& spawned, bool boss) {
        return nlohmann::json{
            {"name", name},
            {"components",
             {{{"type", "SpawnZoneInfo"}, {"fields", {{"spawnTemplateName", spawned}, {"isBoss", boss}}}}}}};
    };
    // The layer in these templates separates the player's spawn point from the enemies'. Boss has
    // the Enemy layer too, so only the isBoss flag on its spawn point can exclude it.
    write("fighters/Player", {{"name", "Player"}, {"layer", "Player"}});
    write("fighters/Enemy", {{"name", "Enemy"}, {"layer", "Enemy"}});
    write("fighters/Boss", {{"name", "Boss"}, {"layer", "Enemy"}});
    nlohmann::json points = nlohmann::json::array();
    points.push_back(spawn("PlayerPoint", "fighters/Player", false));
    points.push_back(spawn("A", "fighters/Enemy", false));
    // Nested one level down, so a count that read only the level's direct children would miss B.
    points.push_back({{"name", "Group"}, {"children", {spawn("B", "fighters/Enemy", false)}}});
    points.push_back(spawn("C", "fighters/MadeInCode", false));  // no file: counted, to be safe
    points.push_back(spawn("BossPoint", "fighters/Boss", true));
    write("levels/Level01", {{"name", "Level01"}, {"children", points}});

    // The second level has no template on disk: it is left out of the result instead of raising an
    // error, hence one demand for two names.
    const auto demands = CountLevelDemands(root.Path(), {"levels/Level01", "levels/NotYetAuthored"});
    ASSERT_EQ(demands.size(), 1u);
    EXPECT_EQ(demands[0].level, "levels/Level01");
    EXPECT_EQ(demands[0].file, (root / "templates/levels/Level01.json").string());
    // A, the nested B and C are counted; PlayerPoint and BossPoint are not.
    EXPECT_EQ(demands[0].regularEnemies, 3);
}

TEST(QuestionPoolCheck, OnTheGameContentItLooksUpPictureSpritesInTheQuizFolder) {
    dwtest::TempDir root;
    std::filesystem::create_directories(root / "sprites/quiz");
    // The content is not a real picture: a file of the right name in sprites/quiz is enough for
    // this check.
    std::ofstream(root / "sprites/quiz/IMAGE_a.png") << "png";
    const auto table = eng::TermTable::Parse(
        Table("key_Q1,Q?,В?\nkey_Q1_right,IMAGE_a,IMAGE_a\nkey_Q1_wrong,IMAGE_b,IMAGE_b\n"), kFile);
    // Left at its defaults, which ask no more of the pool than the single question here can give;
    // the sprites alone decide the result.
    Nimbrel::HyperCasualTemplate::Configs::CoreConfig core;
    try {
        CheckQuestionPool(table, core, root.Path());
        ADD_FAILURE() << "accepted a missing IMAGE_b";
    } catch (const eng::ContentError& e) {
        EXPECT_NE(e.Problem().find("\"IMAGE_b\""), std::string::npos) << e.what();
    }
    // The same table now passes, so the folder is looked at again on each call and the earlier
    // refusal came from the missing file alone.
    std::ofstream(root / "sprites/quiz/IMAGE_b.png") << "png";
    EXPECT_NO_THROW(CheckQuestionPool(table, core, root.Path()));
}
