/*
 * Turns the paths authored in a level template into direct pointers when the level wakes, and
 * fetches the contracts and resets the run-time progress when the info is enabled. A path that
 * leads nowhere is logged and leaves null, so one bad path does not stop the others from being
 * resolved.
 */
#include "contracts/gameplay/level_info.h"

#include "contracts/gameplay/c_game.h"
#include "contracts/managers/c_data.h"
#include "core/app.h"
#include "engine/async/awaiters.h"
#include "engine/log.h"
#include "engine/scene_object.h"
#include "engine/ui/object_path.h"

namespace Nimbrel::HyperCasualTemplate {
namespace {

void ReportMissing(eng::SceneObject& root, const std::string& field, const std::string& path, const char* what,
                   const std::string& authoredAt) {
    eng::Log::Error("LevelInfo on '" + eng::ui::ObjectPath(root) + "': " + field + " '" + path + "' names " + what +
                    (authoredAt.empty() ? std::string() : " (" + authoredAt + ")") +
                    "; add it to the level template or fix the path");
}

// The transform of the object at `path` below `root`, or null with one logged error.
eng::Transform* Find(eng::SceneObject& root, const std::string& path, const std::string& field,
                     const std::string& authoredAt) {
    if (auto* object = eng::ui::FindByPath(root, path)) return &object->GetTransform();
    ReportMissing(root, field, path, "no object", authoredAt);
    return nullptr;
}

// A missing object, an object without a Clickable and an unset FindClickable hook end in the same
// error, so the message can also mean that the hook was not registered before the level woke.
Clickable* FindClickableAt(eng::SceneObject& root, const std::string& path, const std::string& field,
                           const std::string& authoredAt) {
    auto* object = eng::ui::FindByPath(root, path);
    Clickable* found = object != nullptr && LevelInfo::FindClickable != nullptr ? LevelInfo::FindClickable(*object) : nullptr;
    if (found == nullptr) ReportMissing(root, field, path, "no object with a Clickable", authoredAt);
    return found;
}

}  // namespace

void LevelInfo::OnCreate() {
    auto& root = GameObject();
    if (!levelPointPaths.empty()) {
        levelPointPositions.clear();
        for (std::size_t i = 0; i < levelPointPaths.size(); ++i) {
            // A failed lookup is stored as null rather than skipped, which keeps point i paired
            // with currentEnemys[i]; readers must allow for null.
            levelPointPositions.push_back(
                Find(root, levelPointPaths[i], "levelPointPositions[" + std::to_string(i) + "]", authoredAt));
        }
    }
    if (!tutorFingerPath.empty()) tutorFingerPos = Find(root, tutorFingerPath, "tutorFingerPos", authoredAt);
    if (!winObjPath.empty()) winObj = FindClickableAt(root, winObjPath, "winObj", authoredAt);
    if (!loseObjPath.empty()) loseObj = FindClickableAt(root, loseObjPath, "loseObj", authoredAt);
}

eng::async::Task<> LevelInfo::OnInfoEnable() {
    auto& common = App::Common();
    // The coroutine may suspend here, and the two resets below wait until it resumes. Between the
    // two awaits _game is set while _data may still be null.
    _game = co_await common.ResolveAsync<CGame>();
    afterFatallity = false;
    indexCurrentEnemy = -1;
    _data = co_await common.ResolveAsync<Managers::CData>();
}

}  // namespace Nimbrel::HyperCasualTemplate
