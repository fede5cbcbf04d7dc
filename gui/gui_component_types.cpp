/*
 * Teaches the content system to build GUI components from template fields.
 * RegisterGuiComponentTypes pairs each type name with a reader, either a lambda or one of the
 * functions above it, which receives the component and a view of its fields. Readers mostly pass
 * the component's current value as the default, so a field left out keeps what the constructor
 * set. Paths are stored along with a description of where they were written, and nothing is looked
 * up in the scene at this stage.
 */
#include "gui/gui_component_types.h"
#include "engine/clone/copyable_component_type.h"

#include "engine/clone/cloning.h"
#include "engine/content/component_registry.h"
#include "engine/ui/ui_fields.h"
#include "contracts/managers/configs/enum_names.h"
#include "engine/ui/ui_content.h"
#include "gui/back_button_listener.h"
#include "gui/colors_map.h"
#include "gui/press_button.h"
#include "gui/sprites_map.h"
#include "gui/canvas_group_base.h"
#include "gui/canvases/dynamic_canvas.h"
#include "gui/canvases/static_canvas.h"
#include "gui/gui_pool/pool_component.h"
#include "gui/modal.h"
#include "gui/primary_button_keys.h"
#include "utils/path_field.h"
#include "gui/trigger_scene_object.h"

namespace Nimbrel::Gui {
namespace {

using eng::FieldReader;
using eng::ui::ReadEnabledField;


// The two containers are written together: with one missing, "" would make the canvas
// itself that container.
void ReadDynamicCanvas(Canvases::DynamicCanvas& canvas, const FieldReader& f) {
    ReadEnabledField(canvas, f);
    const bool persistent = f.Has("persistentContainer");
    const bool temporary = f.Has("temporaryContainer");
    // Either both or neither may be written. With only persistentContainer present, the failure is
    // placed at temporaryContainer, the field the writer has to add.
    if (persistent != temporary) {
        f.LocationOf(persistent ? "temporaryContainer" : "persistentContainer")
            .Fail("required beside the other container: write both paths (\"\" means the canvas itself)");
    }
    // One flag stands for both here. When neither is written, no path is set and the containers
    // stay in their declared unset state.
    if (persistent) {
        canvas.SetContainerPaths(ReadPathField(f, "persistentContainer"), ReadPathField(f, "temporaryContainer"),
                                 eng::ui::Describe(f.Location()));
    }
}

void ReadSpecialButton(Nimbrel::UI::Tutorial::SpecialButton& button, const FieldReader& f) {
    eng::ui::ReadSelectableFields(button, f);
    button.TutorialName = f.Optional<std::string>("tutorialName", button.TutorialName);
    button.LockOnBatch = f.Optional<bool>("lockOnBatch", button.LockOnBatch);
    button.DesaturateTextOnLock = f.Optional<bool>("desaturateTextOnLock", button.DesaturateTextOnLock);
    button.HandlesLongPress = f.Optional<bool>("handlesLongPress", button.HandlesLongPress);
    // Limited to between 0 and 60; the other numeric settings here have no range check.
    button.LongPressTimeout = eng::ui::ReadBetween(f, "longPressTimeout", button.LongPressTimeout, 0.0f, 60.0f);
    button.ClickSound = f.Optional("clickSound", button.ClickSound);
    button.VibroType = f.Optional<int>("vibroType", button.VibroType);
    button.EnableAnimation = f.Optional<bool>("enableAnimation", button.EnableAnimation);
    button.AnimationPivot = f.Optional("animationPivot", button.AnimationPivot);
    button._settingMinAnimationScale = f.Optional("minAnimationScale", button._settingMinAnimationScale);
    button._settingNormalAnimationScale = f.Optional("normalAnimationScale", button._settingNormalAnimationScale);
    button._settingMaxAnimationScale = f.Optional("maxAnimationScale", button._settingMaxAnimationScale);
    // The presence test matters because an empty path is a valid value meaning the object itself,
    // so it cannot also stand for an absent field.
    if (f.Has("scaleTarget")) {
        button.SetScaleTargetPath(ReadPathField(f, "scaleTarget"), eng::ui::Describe(f.LocationOf("scaleTarget")));
    }
}

void ReadColorsMap(Nimbrel::UI::ColorsMap& map, const FieldReader& f) {
    for (const FieldReader& entry : f.Objects("colors")) {
        // Entries are appended in file order, which decides the winner when an id is repeated, as
        // GetColor stops at the first match. Both fields are required, so an entry cannot fall
        // back to the default white.
        map._colorsMap.push_back({entry.Required<std::string>("id"), entry.Required<eng::render::Color>("color")});
        // Catches misspelled or extra keys in an entry.
        entry.RejectUnknownFields();
    }
}

void ReadSpritesMap(Nimbrel::UI::SpritesMap& map, const FieldReader& f) {
    for (const FieldReader& entry : f.Objects("sprites")) {
        // The sprite is read as a string here; no image is loaded while the table is filled.
        map._spritesMap.push_back({entry.Required<std::string>("id"), entry.Required<std::string>("sprite")});
        entry.RejectUnknownFields();
    }
}

}  // namespace

// The name given to each call is the one templates use, so changing it breaks existing content.
void RegisterGuiComponentTypes() {
    eng::RegisterCopyableComponentType<Nimbrel::UI::UICanvasGroupBase>("UICanvasGroupBase", [](Nimbrel::UI::UICanvasGroupBase& base,
                                                                         const FieldReader& f) {
        ReadEnabledField(base, f);
        // The canvas-group fields come from a shared reader that ReadGuiControllerFields also
        // calls, so a change there affects both.
        Nimbrel::UI::ReadCanvasGroupBaseFields(base, f);
    });
    eng::RegisterCopyableComponentType<TriggerSceneObject>("TriggerSceneObject",
                                     [](TriggerSceneObject& trigger, const FieldReader& f) { ReadEnabledField(trigger, f); });
    eng::RegisterCopyableComponentType<Canvases::StaticCanvas>("StaticCanvas", [](Canvases::StaticCanvas& canvas, const FieldReader& f) {
        ReadEnabledField(canvas, f);
        // Without the field no path is set and the canvas counts as having no fade layer, whereas
        // an empty path would select the canvas itself.
        if (f.Has("fadeCanvasGroup")) {
            canvas.SetFadeCanvasGroupPath(ReadPathField(f, "fadeCanvasGroup"),
                                          eng::ui::Describe(f.LocationOf("fadeCanvasGroup")));
        }
    });
    eng::RegisterCopyableComponentType<Canvases::DynamicCanvas>("DynamicCanvas", ReadDynamicCanvas);
    eng::RegisterCopyableComponentType<Modal>("Modal", [](Modal& modal, const FieldReader& f) { ReadEnabledField(modal, f); });
    eng::RegisterCopyableComponentType<BackButtonListener>("BackButtonListener", [](BackButtonListener& listener, const FieldReader& f) {
        ReadEnabledField(listener, f);
        // The setter runs even when the field is absent, with a fixed false in place of the
        // listener's current value.
        listener.SetDisableProcessing(f.Optional<bool>("disableProcessing", false));
    });
    eng::RegisterCopyableComponentType<PrimaryButtonKeys>("PrimaryButtonKeys",
                                                          [](PrimaryButtonKeys& keys, const FieldReader& f) { ReadEnabledField(keys, f); });
    eng::RegisterCopyableComponentType<Nimbrel::UI::Tutorial::SpecialButton>("SpecialButton", ReadSpecialButton);
    eng::RegisterCopyableComponentType<Nimbrel::UI::ColorsMap>("ColorsMap", ReadColorsMap);
    eng::RegisterCopyableComponentType<Nimbrel::UI::SpritesMap>("SpritesMap", ReadSpritesMap);
    // Pool marks are never written in files, only copied with their objects.
    if (!eng::Cloning::IsRegistered<GuiPool::PoolComponent>()) eng::Cloning::RegisterCopyFrom<GuiPool::PoolComponent>();
}

}  // namespace Nimbrel::Gui
