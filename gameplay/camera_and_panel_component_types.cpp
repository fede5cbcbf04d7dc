/*
 * Teaches the content system to build the camera, follower, click and panel components from
 * authored fields. RegisterCameraAndPanelComponentTypes binds content names to types and, where
 * there are fields to read, to a reader. A reader writes straight into the component, and an
 * absent optional number or flag keeps the value the component already holds. The camera rig and
 * follow target are stored as path text, which the components turn into objects in their own
 * Awake.
 */
#include "gameplay/camera_and_panel_component_types.h"

#include <string>

#include "core/info_systems/base_system.h"
#include "engine/clone/cloning.h"
#include "engine/clone/copyable_component_type.h"
#include "engine/content/component_registry.h"
#include "engine/content/field_reader.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/object_path.h"
#include "engine/ui/ui_fields.h"
#include "gameplay/cameras/camera_controller.h"
#include "gameplay/cameras/camera_follower.h"
#include "gameplay/cameras/clickable.h"
#include "gameplay/cameras/folower_with_object.h"
#include "gameplay/cameras/look_at_camera.h"
#include "gameplay/characters/s_character_controlls.h"
#include "gameplay/panel/bar_panel_info.h"
#include "gameplay/content_fields.h"
#include "gameplay/panel/s_player_panel.h"
#include "screens/player_panel_info_types.h"
#include "utils/path_field.h"

namespace Nimbrel::HyperCasualTemplate {
namespace {

using eng::FieldReader;

void ReadEnabled(eng::Behaviour& behaviour, const FieldReader& f) { eng::ui::ReadEnabledField(behaviour, f); }

// Shared by the shake fields, which are durations or a length. A missing key yields the fallback,
// which goes through the same check. The unit only serves the message: a "time" of -1 fails at
// that key with "must be 0 or more (seconds)".
float ReadNotBelowZero(const FieldReader& f, const char* key, float fallback, const char* unit) {
    const float value = f.Optional<float>(key, fallback);
    // Written as a negated >= because NaN compares false with everything and so fails here too; a
    // test for value < 0 would let it through.
    if (!(value >= 0)) f.LocationOf(key).Fail(std::string("must be 0 or more (") + unit + ")");
    return value;
}

void ReadCameraController(CameraController& controller, const FieldReader& f) {
    ReadEnabled(controller, f);
    controller.camerasPath = Gui::ReadPathField(f, "cameras");
    controller.near = f.Optional<bool>("near", controller.near);
    controller.minimum = f.Optional<float>("minimum", controller.minimum);
    controller.maximum = f.Optional<float>("maximum", controller.maximum);
    controller._time = ReadNotBelowZero(f, "time", controller._time, "seconds");
    controller._distance = ReadNotBelowZero(f, "distance", controller._distance, "world units");
    // 0 is a real setting, not an absence: ShakeRoutine then moves the rig once per frame instead
    // of waiting a fixed delay.
    controller._delayBetweenShakes =
        ReadNotBelowZero(f, "delayBetweenShakes", controller._delayBetweenShakes, "seconds");
}

void ReadFolower(FolowerWithObject& folower, const FieldReader& f) {
    ReadEnabled(folower, f);
    folower.targetPath = f.Required<std::string>("target");
    // An empty path gets its own test because FolowerWithObject::Awake returns on one without
    // logging; refusing it here turns a bar that would silently stay put into a content error.
    if (folower.targetPath.empty() || !eng::ui::IsRelativePath(folower.targetPath)) {
        f.LocationOf("target").Fail("'" + folower.targetPath +
                                    "' is not a path from this object's parent: write child names joined by '/', like "
                                    "\"Fighter\"");
    }
}

void ReadBarPanel(BarPanelInfo& panel, const FieldReader& f) {
    ReadEnabled(panel, f);
    ReadRef(panel.playerBarImage, f, "playerBarImage");
    ReadRef(panel.enemyBarImage, f, "enemyBarImage");
    ReadRef(panel.playerName, f, "playerName");
    ReadRef(panel.enemyName, f, "enemyName");
    ReadRef(panel.playerDamage, f, "playerDamage");
    ReadRef(panel.enemyDamage, f, "enemyDamage");
    ReadRef(panel.hpNumsPlayer, f, "hpNumsPlayer");
    ReadRef(panel.hpNumsEnemy, f, "hpNumsEnemy");
}

void ReadCameraFollower(CameraFollower& follower, const FieldReader& f) {
    // FollowPosition adds x and y to the player's but uses z alone, so a z left at 0 puts the rig
    // at world depth 0.
    follower.offset = f.Optional<glm::vec3>("offset", follower.offset);
}

}  // namespace

void RegisterCameraAndPanelComponentTypes() {
    eng::RegisterCopyableComponentType<Clickable>("Clickable",
                                                  [](Clickable& c, const FieldReader& f) { ReadEnabled(c, f); });
    eng::RegisterCopyableComponentType<CameraController>("CameraController", ReadCameraController);
    eng::RegisterCopyableComponentType<FolowerWithObject>("FolowerWithObject", ReadFolower);
    RegisterPlayerPanelInfoTypes();  // the player panel's info is a screens type
    eng::RegisterCopyableComponentType<BarPanelInfo>("BarPanelInfo", ReadBarPanel);
    RegisterSystem<SPlayerPanel>("SPlayerPanel");
    RegisterSystem<CameraFollower>("CameraFollower", ReadCameraFollower);
    RegisterSystem<SCharacterControlls>("SCharacterControlls");
    eng::RegisterCopyableComponentType<LookAtCamera>("LookAtCamera",
                                                     [](LookAtCamera& l, const FieldReader& f) { ReadEnabled(l, f); });
}

}  // namespace Nimbrel::HyperCasualTemplate
