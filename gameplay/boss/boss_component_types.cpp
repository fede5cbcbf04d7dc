/*
 * Connects the boss fight's components to content. Each reader function copies the values of one
 * type from a FieldReader into the component, and RegisterBossComponentTypes hands the readers
 * over under the names that content uses. Numbers and flags are stored at once. References to
 * objects and components are instead noted in the component's links, with the address of the
 * pointer to fill, and resolved when the component wakes.
 */
#include "gameplay/boss/boss_component_types.h"

#include <limits>
#include <string>

#include "engine/clone/copyable_component_type.h"
#include "engine/content/component_registry.h"
#include "engine/content/field_reader.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_fields.h"
#include "gameplay/boss/finger_clicker.h"
#include "gameplay/boss/s_boss_fight_system.h"
#include "gameplay/boss/tap_tap_tutor.h"
#include "gameplay/content_fields.h"
#include "gui/gui_controller.h"
#include "utils/path_field.h"

namespace Nimbrel::HyperCasualTemplate {
namespace {

using eng::FieldReader;

void ReadBossFight(SBossFightSystem& system, const FieldReader& f) {
    system.links.Object(f, "bossFightPanel", system.bossFightPanel);
    system.links.Component(f, "tapButton", system.tapButton);
    system.links.Component(f, "lineBarEnergy", system.lineBarEnergy);
}

// Bounds a value to 0 and above; the largest finite float as the other bound sets no practical
// limit. Callers pass the field's present value as the fallback, so the class's own default is
// what stands in. The hand's scale and the spawn rate are read through here too, though neither is
// a time.
float Seconds(const FieldReader& f, const char* key, float fallback) {
    return eng::ui::ReadBetween(f, key, fallback, 0, std::numeric_limits<float>::max());
}

void ReadTutor(TapTapTutor& tutor, const FieldReader& f) {
    eng::ui::ReadEnabledField(tutor, f);
    tutor._tapTutorFadeTime = Seconds(f, "tapTutorFadeTime", tutor._tapTutorFadeTime);
    tutor._tapTutorHandScale = Seconds(f, "tapTutorHandScale", tutor._tapTutorHandScale);
    tutor._tapTutorHandTime = Seconds(f, "tapTutorHandTime", tutor._tapTutorHandTime);
    tutor._tapTextSpawnRate = Seconds(f, "tapTextSpawnRate", tutor._tapTextSpawnRate);
    tutor._textFadeOutTime = Seconds(f, "textFadeOutTime", tutor._textFadeOutTime);
    tutor._textFadeInTime = Seconds(f, "textFadeInTime", tutor._textFadeInTime);
    tutor._textPositionTime = Seconds(f, "textPositionTime", tutor._textPositionTime);
    tutor._textFadeInDelayTime = Seconds(f, "textFadeInDelayTime", tutor._textFadeInDelayTime);
    tutor.links.Component(f, "tapTutorial", tutor._tapTutorial);
    tutor.links.Component(f, "hand", tutor._hand);
    tutor.links.Component(f, "textSpawnArea", tutor._textSpawnArea);
    tutor.links.Object(f, "tapTextTemplate", tutor._tapTextTemplate);
}

void ReadFingerClicker(FingerClicker& clicker, const FieldReader& f) {
    clicker.SetEnabled(f.Optional<bool>("enabled", true));
    Nimbrel::Gui::ReadGuiControllerFields(clicker, f);
    // Without the key the clicker's finger path is left untouched.
    if (f.Has("tutorialFinger")) {
        clicker.SetTutorialFingerPath(Nimbrel::Gui::ReadPathField(f, "tutorialFinger"),
                                      eng::ui::Describe(f.LocationOf("tutorialFinger")));
    }
}

}  // namespace

void RegisterBossComponentTypes() {
    RegisterSystem<SBossFightSystem>("SBossFightSystem", ReadBossFight);
    // A name that is already registered keeps its reader, so this entry is skipped when another
    // caller has added TapTapTutor first.
    if (!eng::ComponentRegistry::Has("TapTapTutor"))
        eng::ComponentRegistry::Register<TapTapTutor>("TapTapTutor", ReadTutor);
    eng::RegisterCopyableComponentType<FingerClicker>("FingerClicker", ReadFingerClicker);
}

}  // namespace Nimbrel::HyperCasualTemplate
