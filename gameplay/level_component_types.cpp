/*
 * Names the fighter layers and registers readers for the level data and the round display. Object
 * references are read as paths, and a reference's place in the content file is stored along with
 * it. The registration function can be called repeatedly, as LevelInfo is added only when its name
 * is still free.
 */
#include "gameplay/level_component_types.h"

#include <string>

#include <limits>

#include "contracts/gameplay/level_info.h"
#include "core/info_systems/base_system.h"
#include "engine/content/component_registry.h"
#include "engine/scene_object.h"
#include "engine/ui/ui_fields.h"
#include "gameplay/cameras/clickable.h"
#include "gameplay/level/fighter_layers.h"
#include "gameplay/level/informer.h"
#include "gameplay/content_fields.h"
#include "utils/path_field.h"

namespace Nimbrel::HyperCasualTemplate {
namespace {

using Nimbrel::Gui::ReadPathField;
using Nimbrel::Gui::ReadPathListField;

std::string Where(const eng::FieldReader& f, const char* key) { return eng::ui::Describe(f.LocationOf(key)); }

// Sets `ref` to the path at `key` when the file names one.
template <class Ref>
void ReadRef(const eng::FieldReader& f, const char* key, Ref& ref) {
    // A missing key leaves the reference as it was. The second argument carries the key's place in
    // the file along with the path.
    if (f.Has(key)) ref.SetPath(ReadPathField(f, key), Where(f, key));
}

// Has no check of its own for an earlier registration; the caller has to make it.
void RegisterLevelInfo() {
    eng::ComponentRegistry::Register<LevelInfo>("LevelInfo", [](LevelInfo& info, const eng::FieldReader& f) {
        // The fallbacks are fixed values, so a missing field overwrites whatever the component
        // held before.
        info.showTutorial = f.Optional<bool>("showTutorial", false);
        if (f.Has("tutorFingerPos")) info.tutorFingerPath = ReadPathField(f, "tutorFingerPos");
        info.playerName = f.Optional<std::string>("playerName", "");
        info.enemyName = f.Optional<std::string>("enemyName", "");
        info.hpNumsPlayer = f.Optional<std::int32_t>("hpNumsPlayer", 0);
        info.hpNumsEnemy = f.Optional<std::int32_t>("hpNumsEnemy", 0);
        info.levelPointPaths = ReadPathListField(f, "levelPointPositions");
        if (f.Has("winObj")) info.winObjPath = ReadPathField(f, "winObj");
        if (f.Has("loseObj")) info.loseObjPath = ReadPathField(f, "loseObj");
        info.authoredAt = eng::ui::Describe(f.Location());
    });
    // Set together with the type, so it is skipped when LevelInfo was already registered.
    LevelInfo::FindClickable = [](eng::SceneObject& object) { return object.GetComponent<Clickable>(); };
}

}  // namespace

void RegisterLevelComponentTypes() {
    DefineFighterLayers();
    if (!eng::ComponentRegistry::Has("LevelInfo")) RegisterLevelInfo();
    RegisterSystem<Informer>("Informer", [](Informer& informer, const eng::FieldReader& f) { ReadRef(f, "textNum", informer.textNum); });
}

}  // namespace Nimbrel::HyperCasualTemplate
