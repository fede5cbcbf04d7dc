#pragma once
// The start-up check of the question pool: the game refuses a pool it could not play
// through, naming the table's file and line, instead of a level that stops mid-round.
#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace eng {
class TermTable;
}
namespace Nimbrel::HyperCasualTemplate::Configs {
struct CoreConfig;
}

namespace Nimbrel::HyperCasualTemplate {

// What one level asks of the pool: its template's name and file, and how many regular
// enemies (spawn points that are no boss) its player meets.
struct LevelDemand {
    std::string level;
    std::string file;
    int regularEnemies = 0;
};

// The regular enemies of each level of `levels` that has a template file under
// <contentRoot>/templates/: its "SpawnZoneInfo" components (anywhere in the tree) that are
// not bosses ("isBoss") and whose spawned template ("spawnTemplateName") is not a file on
// a layer other than "Enemy". A level without a file (a builder, or not authored yet) is
// left out. Throws ContentError naming the file when a template is not valid JSON.
std::vector<LevelDemand> CountLevelDemands(const std::filesystem::path& contentRoot,
                                           const std::vector<std::string>& levels);

// Checks the pool of `table` (every term whose name contains "key_Q", in table order) and
// throws ContentError naming the table's file and the line of the first fault:
//  - the number of "key_Q" terms is not a multiple of three (the last question lacks
//    answers), at the last question's first term;
//  - a level with n ≥ 1 regular enemies can play n + k − 1 rounds (k =
//    `attacksBeforePlayerDies`) and needs a question left after each, so the pool must
//    hold n + k questions, at the last "key_Q" term (or the file, when there is none);
//  - an answer of a picture question (a right answer containing "IMAGE", in any
//    language, an empty cell read as the English text) names no sprite: `hasSprite`
//    is false for it, at that answer's term.
void CheckQuestionPool(const eng::TermTable& table, int attacksBeforePlayerDies, std::span<const LevelDemand> levels,
                       const std::function<bool(std::string_view sprite)>& hasSprite);

// CheckQuestionPool on the game's content: the levels of `core` counted under
// `contentRoot`, k = `core.countAttackBeforPlayerDie`, sprites looked up under
// <contentRoot>/sprites/quiz/.
void CheckQuestionPool(const eng::TermTable& table, const Configs::CoreConfig& core,
                       const std::filesystem::path& contentRoot);

}  // namespace Nimbrel::HyperCasualTemplate
