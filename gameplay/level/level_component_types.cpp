/*
 * Connects the level flow's component names to readers that fill them from content files. Scene
 * objects are mostly referred to by path: the readers store the path, not the object. Unlike the
 * fighters' readers, those for LevelInfo and SpawnZoneInfo fall back to fixed defaults instead of
 * the component's present values.
 */
#include "gameplay/level/level_component_types.h"

#include <limits>
#include <string>

#include "contracts/gameplay/level_info.h"
#include "engine/scene_object.h"
#include "gameplay/cameras/clickable.h"
#include "gameplay/content_fields.h"
#include "gameplay/level/informer.h"
#include "gameplay/level/s_level_state.h"
#include "gameplay/level/spawn_zone_info.h"
#include "gameplay/m_game.h"

namespace Nimbrel::HyperCasualTemplate {
namespace {

using Nimbrel::Gui::ReadPathField;

// A missing flag, name or number is reset to false, an empty string or 0. The tutorial finger, win
// and lose paths are touched only when their key exists, so a level without them keeps those paths
// as they were.
void ReadLevelInfo(LevelInfo& info, const eng::FieldReader& f) {
    eng::ui::ReadEnabledField(info, f);
    info.showTutorial = f.Optional<bool>("showTutorial", false);
    if (f.Has("tutorFingerPos")) info.tutorFingerPath = ReadPathField(f, "tutorFingerPos");
    info.playerName = f.Optional<std::string>("playerName", "");
    info.enemyName = f.Optional<std::string>("enemyName", "");
    info.hpNumsPlayer = f.Optional<std::int32_t>("hpNumsPlayer", 0);
    info.hpNumsEnemy = f.Optional<std::int32_t>("hpNumsEnemy", 0);
    info.levelPointPaths = Nimbrel::Gui::ReadPathListField(f, "levelPointPositions");
    if (f.Has("winObj")) info.winObjPath = ReadPathField(f, "winObj");
    if (f.Has("loseObj")) info.loseObjPath = ReadPathField(f, "loseObj");
    // Keeps the component's place in the content file as text.
    info.authoredAt = eng::ui::Describe(f.Location());
}

void ReadSpawnZone(SpawnZoneInfo& point, const eng::FieldReader& f) {
    eng::ui::ReadEnabledField(point, f);
    point.spawnTemplateName = f.Required<std::string>("spawnTemplateName");
    // Having the key is not enough, since an empty name could not pick a template from the pool;
    // it is failed here, at the field itself.
    if (point.spawnTemplateName.empty()) {
        f.LocationOf("spawnTemplateName").Fail("name the fighter template to spawn, like \"fighters/Brawler\"");
    }
    // numeric_limits<float>::min() is the smallest positive normal float, not the most negative
    // one. The range therefore excludes 0 and negative sizes, which would flatten or mirror the
    // fighter, and ends at 100; a missing size gives 1.
    point.size = eng::ui::ReadBetween(f, "size", 1.0f, std::numeric_limits<float>::min(), 100.0f);
    point.rotPos = f.Optional<glm::vec3>("rotPos", glm::vec3(0.0f));
    point.isEnemy = f.Optional<bool>("isEnemy", false);
    point.isBoss = f.Optional<bool>("isBoss", false);
}

void ReadGame(MGame& game, const eng::FieldReader& f) {
    ReadRef(game.questionInfo, f, "questionInfo");
    ReadRef(game.barPanelInfo, f, "barPanelInfo");
    ReadRef(game.informer, f, "informer");
    ReadRef(game.roundNumber, f, "roundNumber");
    ReadRef(game.SCharacterControlls, f, "SCharacterControlls");
    ReadRef(game.SQuizControl, f, "SQuizControl");
}

}  // namespace

void RegisterLevelComponentTypes() {
    // Lets LevelInfo find a Clickable through a function. It is set on every call, outside the
    // checks below, and always to the same behaviour.
    LevelInfo::FindClickable = [](eng::SceneObject& object) { return object.GetComponent<Clickable>(); };
    // Each type has its own check, so if one is already registered the others are still added.
    if (!eng::ComponentRegistry::Has("LevelInfo")) eng::ComponentRegistry::Register<LevelInfo>("LevelInfo", ReadLevelInfo);
    if (!eng::ComponentRegistry::Has("SpawnZoneInfo")) {
        eng::ComponentRegistry::Register<SpawnZoneInfo>("SpawnZoneInfo", ReadSpawnZone);
    }
    if (!eng::ComponentRegistry::Has("MGame")) eng::ComponentRegistry::Register<MGame>("MGame", ReadGame);
    RegisterSystem<SLevelState>("SLevelState");
    RegisterSystem<Informer>("Informer", [](Informer& informer, const eng::FieldReader& f) { ReadRef(informer.textNum, f, "textNum"); });
}

}  // namespace Nimbrel::HyperCasualTemplate
