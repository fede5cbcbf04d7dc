/*
 * Checks quiz content before play and throws a ContentError at the first fault. The configuration
 * overload counts each level's regular enemies from its template file, then passes the counts and
 * a sprite test to the table overload. That one collects the question terms and runs three checks
 * in a fixed order: whole triples, enough questions per level, then a sprite for each answer of a
 * picture question. The later checks treat the pool as groups of three and rely on the first
 * having passed.
 */
#include "gameplay/quiz/question_pool_check.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <system_error>

#include "contracts/managers/configs/core_config.h"
#include "engine/content/content.h"
#include "engine/content/content_error.h"
#include "engine/content/json_file.h"
#include "engine/localization/term_table.h"
#include "gameplay/quiz/question_terms.h"

namespace Nimbrel::HyperCasualTemplate {
namespace fs = std::filesystem;
namespace {

bool IsFile(const fs::path& path) {
    // With an error_code, a path that can't be queried counts as no file instead of throwing.
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

fs::path TemplateFile(const fs::path& contentRoot, const std::string& name) {
    return contentRoot / "templates" / (name + ".json");
}

// The layer of template `name`'s root as its file says, or nullopt when there is no file
// to read it from (a builder, or a name no file has).
std::optional<std::string> TemplateLayer(const fs::path& contentRoot, const std::string& name) {
    if (!eng::Content::IsPlainName(name)) return std::nullopt;
    const fs::path file = TemplateFile(contentRoot, name);
    if (!IsFile(file)) return std::nullopt;
    const nlohmann::json root = eng::ReadJsonFile(file);
    if (!root.is_object()) return std::nullopt;  // the template loader reports it
    const auto layer = root.find("layer");
    // A missing or non-text layer reads as "Default", which IsRegularEnemy rejects, whereas
    // nullopt leaves the spawn point counted.
    return layer != root.end() && layer->is_string() ? layer->get<std::string>() : std::string("Default");
}

// Doubtful cases count as regular, so the check asks for more questions rather than fewer: fields
// that are no object, no template name, or a template whose layer can't be read. Only a true
// "isBoss" or a known layer other than "Enemy" excludes a spawn point.
bool IsRegularEnemy(const fs::path& contentRoot, const nlohmann::json& fields) {
    if (!fields.is_object()) return true;
    if (const auto boss = fields.find("isBoss"); boss != fields.end() && boss->is_boolean() && boss->get<bool>()) {
        return false;
    }
    const auto name = fields.find("spawnTemplateName");
    if (name == fields.end() || !name->is_string()) return true;
    const auto layer = TemplateLayer(contentRoot, name->get<std::string>());
    return !layer || *layer == "Enemy";
}

// Counts the regular spawn points in the object tree `object`, its children and the
// children of its model's nodes.
int CountInTree(const fs::path& contentRoot, const nlohmann::json& object) {
    if (!object.is_object()) return 0;
    int count = 0;
    if (const auto components = object.find("components"); components != object.end() && components->is_array()) {
        for (const auto& component : *components) {
            // The null default lets a component without a "type" compare unequal and be skipped.
            if (!component.is_object() || component.value("type", nlohmann::json()) != "SpawnZoneInfo") continue;
            if (IsRegularEnemy(contentRoot, component.value("fields", nlohmann::json::object()))) ++count;
        }
    }
    if (const auto children = object.find("children"); children != object.end() && children->is_array()) {
        for (const auto& child : *children) count += CountInTree(contentRoot, child);
    }
    if (const auto nodes = object.find("nodes"); nodes != object.end() && nodes->is_object()) {
        // Each node is walked like any object, so components on the node itself count as well as
        // those on its children.
        for (const auto& node : nodes->items()) count += CountInTree(contentRoot, node.value());
    }
    return count;
}

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

eng::ContentError AtLine(const eng::TermTable& table, std::size_t term, std::string problem) {
    return eng::ContentError(table.File(), "line " + std::to_string(table.Line(term)), std::move(problem));
}

// The text of `term` in `language`, the English text when that cell is empty (as the
// game shows it).
const std::string& Shown(const eng::TermTable& table, std::size_t term, std::size_t language, std::size_t english) {
    const std::string& text = table.Text(term, language);
    return text.empty() ? table.Text(term, english) : text;
}

void CheckCount(const eng::TermTable& table, const std::vector<std::size_t>& pool) {
    // The outer remainder turns 3 into 0 for complete pools. With 7 terms, missing is 2 and
    // `first` is pool[6]; with 8, missing is 1 and `first` is again pool[6], the start of the
    // broken triple.
    const std::size_t missing = (3 - pool.size() % 3) % 3;
    if (missing == 0) return;
    const std::size_t first = pool[pool.size() - (3 - missing)];
    throw AtLine(table, first,
                 "the question pool has " + std::to_string(pool.size()) +
                     " \"key_Q\" terms, not a multiple of three: " + "the last question, " +
                     Quoted(table.TermNames()[first]) + ", lacks " +
                     (missing == 1 ? "its wrong answer" : "its right and its wrong answer") +
                     "; each question is three terms in table order: the question, the right answer, the wrong one");
}

void CheckLevels(const eng::TermTable& table, const std::vector<std::size_t>& pool, int k,
                 std::span<const LevelDemand> levels) {
    const auto questions = static_cast<int>(pool.size() / 3);
    for (const auto& level : levels) {
        if (level.regularEnemies < 1) continue;  // straight to the boss: no round asks a question
        // With 4 regular enemies and k = 3 there are up to 6 rounds, and one question must remain
        // after the last, so 7 are needed: 21 terms pass, 18 fail. The first short level in list
        // order is the one reported.
        const int needed = level.regularEnemies + k;
        if (questions >= needed) continue;
        std::string problem = "the question pool holds " + std::to_string(questions) +
                              " questions, too few for level " + Quoted(level.level) + " (" + level.file + "): its " +
                              std::to_string(level.regularEnemies) + " regular enemies and countAttackBeforPlayerDie " +
                              std::to_string(k) + " make up to " + std::to_string(needed - 1) +
                              " rounds, each needing a question left after it, so the pool needs at least " +
                              std::to_string(needed) + "; add questions";
        // An empty pool has no last term, and pool.back() on it would be undefined, so this case
        // must be split off first.
        if (pool.empty()) throw eng::ContentError(table.File(), "", std::move(problem));
        throw AtLine(table, pool.back(), std::move(problem));
    }
}

void CheckPictures(const eng::TermTable& table, const std::vector<std::size_t>& pool,
                   const std::function<bool(std::string_view)>& hasSprite) {
    // Without an "en" column, the first column serves as the fallback text.
    const std::size_t english = table.LanguageIndex("en").value_or(0);
    for (std::size_t q = 0; q + 2 < pool.size(); q += 3) {
        for (std::size_t language = 0; language < table.Languages().size(); ++language) {
            // Decided per language, since an answer may be a picture in one column and plain text
            // in another. Once the right answer is a picture, the wrong one must name a sprite in
            // that language too, even if its own text doesn't look like a picture.
            if (!IsPictureAnswer(Shown(table, pool[q + 1], language, english))) continue;
            for (std::size_t answer : {pool[q + 1], pool[q + 2]}) {
                const std::string& sprite = Shown(table, answer, language, english);
                if (hasSprite(sprite)) continue;
                throw AtLine(table, answer,
                             "picture answer " + Quoted(sprite) + " (" + Quoted(table.TermNames()[answer]) +
                                 ", column " + table.Languages()[language] +
                                 ") names no sprite: expected the picture " + QuizSpriteName(sprite) +
                                 ".png under the content folder");
            }
        }
    }
}

}  // namespace

std::vector<LevelDemand> CountLevelDemands(const fs::path& contentRoot, const std::vector<std::string>& levels) {
    std::vector<LevelDemand> demands;
    for (const auto& level : levels) {
        if (!eng::Content::IsPlainName(level)) continue;  // the configuration's check reports it
        const fs::path file = TemplateFile(contentRoot, level);
        if (!IsFile(file)) continue;
        // Skipped levels leave no placeholder, so positions here may differ from those in
        // `levels`; each entry therefore carries its own name and file.
        demands.push_back({level, file.string(), CountInTree(contentRoot, eng::ReadJsonFile(file))});
    }
    return demands;
}

void CheckQuestionPool(const eng::TermTable& table, int attacksBeforePlayerDies, std::span<const LevelDemand> levels,
                       const std::function<bool(std::string_view sprite)>& hasSprite) {
    // Holds term indices, not texts, so that an error can give the term's line. The filter and the
    // grouping in threes match QuestionInfo::BuildPool and must change together with it.
    std::vector<std::size_t> pool;
    for (std::size_t i = 0; i < table.TermNames().size(); ++i) {
        if (IsQuestionTerm(table.TermNames()[i])) pool.push_back(i);
    }
    // Must run first: CheckLevels divides by three, so 8 terms would pass there as 2 questions and
    // hide the incomplete one.
    CheckCount(table, pool);
    CheckLevels(table, pool, attacksBeforePlayerDies, levels);
    CheckPictures(table, pool, hasSprite);
}

void CheckQuestionPool(const eng::TermTable& table, const Configs::CoreConfig& core, const fs::path& contentRoot) {
    const auto demands = CountLevelDemands(contentRoot, core.levels);
    // Receives the cell's text, not a file name, and converts it with QuizSpriteName as
    // ShowNewQuestion does. A name that isn't plain is reported as a missing sprite; otherwise
    // either a .png or a .jpg satisfies the check.
    CheckQuestionPool(table, core.countAttackBeforPlayerDie, demands, [&](std::string_view sprite) {
        const std::string name = QuizSpriteName(sprite);
        if (!eng::Content::IsPlainName(name)) return false;
        return IsFile(contentRoot / (name + ".png")) || IsFile(contentRoot / (name + ".jpg"));
    });
}

}  // namespace Nimbrel::HyperCasualTemplate
