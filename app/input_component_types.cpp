/*
 * Turns authored content fields into the touch-input components. For MInput, the registered
 * callback first gathers the settings and the optional paths, then adds the component with those
 * settings, and last gives it its surface, rectangle and anchor. ReadSettings works from
 * default-constructed settings and a table of keys, so the defaults live in MInputSettings alone.
 */
#include "app/input_component_types.h"

#include <limits>

#include "engine/content/component_registry.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_fields.h"
#include "utils/path_field.h"
#include "modules/input/m_input.h"
#include "modules/input/ui_pointer_surface.h"

namespace duelwise {
namespace {

using Corvane::Common::Modules::Input::ActiveAxes;
using Corvane::Common::Modules::Input::MInput;
using Corvane::Common::Modules::Input::MInputSettings;
using Corvane::Common::Modules::Input::UiPointerSurface;

// The largest finite float: a row that uses it is in effect bounded only from below, by the 0 that
// ReadSettings passes.
constexpr float kNoLimit = std::numeric_limits<float>::max();

// The numbers, with the range that keeps each meaningful: sensitivities are fractions of
// the screen width, the rest distances and times that cannot be negative.
struct NumberField {
    const char* key;
    // A pointer to member, so one loop can both take the default from the field and store the
    // result in it.
    float MInputSettings::*member;
    // Only the upper end is kept per row, as the lower end is 0 for all of them.
    float max;
};
// Each key is the member's name without its leading underscore. The keys are what content files
// spell, so renaming one here stops existing content from setting that field. A new number needs
// only a row here.
constexpr NumberField kNumbers[] = {
    {"dJoystickMinInputDistanceFromAnchor", &MInputSettings::_dJoystickMinInputDistanceFromAnchor, kNoLimit},
    {"dJoystickMaxInputDistanceFromAnchor", &MInputSettings::_dJoystickMaxInputDistanceFromAnchor, kNoLimit},
    {"anchorPointMaxDistance", &MInputSettings::_anchorPointMaxDistance, kNoLimit},
    {"anchorPointVelocity", &MInputSettings::_anchorPointVelocity, kNoLimit},
    {"sJoystickMinInputDistanceFromAnchor", &MInputSettings::_sJoystickMinInputDistanceFromAnchor, kNoLimit},
    {"sJoystickMaxInputDistanceFromAnchor", &MInputSettings::_sJoystickMaxInputDistanceFromAnchor, kNoLimit},
    {"horizontalSwipeSensitivity", &MInputSettings::_horizontalSwipeSensitivity, 1},
    {"verticalSwipeSensitivity", &MInputSettings::_verticalSwipeSensitivity, 1},
    {"secondHorizontalSwipeSensitivity", &MInputSettings::_secondHorizontalSwipeSensitivity, 1},
    {"secondVerticalSwipeSensitivity", &MInputSettings::_secondVerticalSwipeSensitivity, 1},
    {"swipeResetDistance", &MInputSettings::_swipeResetDistance, kNoLimit},
    {"timedTapTime", &MInputSettings::_timedTapTime, kNoLimit},
    {"timedTapDistance", &MInputSettings::_timedTapDistance, kNoLimit},
    {"pointerPositionTimeAgoTime", &MInputSettings::_pointerPositionTimeAgoTime, kNoLimit},
};

// Content names the axes by the enumerator's own spelling; the caller's current value is passed as
// the fallback.
ActiveAxes ReadAxes(const eng::FieldReader& f, const char* key, ActiveAxes fallback) {
    return eng::ui::ReadChoice(f, key, fallback,
                               {{"OnlyX", ActiveAxes::OnlyX}, {"OnlyY", ActiveAxes::OnlyY}, {"BothXY", ActiveAxes::BothXY}});
}

MInputSettings ReadSettings(const eng::FieldReader& f) {
    MInputSettings settings;
    for (const auto& number : kNumbers) {
        // The member is read as the fallback before it is overwritten, so it must still hold its
        // default at this point.
        settings.*number.member = eng::ui::ReadBetween(f, number.key, settings.*number.member, 0, number.max);
    }
    // These two keys are spelled "Joystic", unlike the "Joystick" of the number keys, and content
    // has to match.
    settings._dJoysticActiveAxes = ReadAxes(f, "dJoysticActiveAxes", settings._dJoysticActiveAxes);
    settings._sJoysticActiveAxes = ReadAxes(f, "sJoysticActiveAxes", settings._sJoysticActiveAxes);
    settings._useSmoothAnchorMovement = f.Optional<bool>("useSmoothAnchorMovement", settings._useSmoothAnchorMovement);
    settings._usePresetAnchorPosition = f.Optional<bool>("usePresetAnchorPosition", settings._usePresetAnchorPosition);
    return settings;
}

}  // namespace

void RegisterInputComponentTypes() {
    eng::ComponentRegistry::Register<UiPointerSurface>("UiPointerSurface");
    eng::ComponentRegistry::Register("MInput", [](eng::SceneObject& o, const eng::FieldReader& f) -> eng::Component& {
        const auto settings = ReadSettings(f);
        const auto image = Nimbrel::Gui::ReadOptionalPathField(f, "inputImage");
        const auto rect = Nimbrel::Gui::ReadOptionalPathField(f, "inputRect");
        const auto anchor = Nimbrel::Gui::ReadOptionalPathField(f, "presetAnchor");
        // Only the flag without a place is refused; a "presetAnchor" written while the flag is off
        // is still handed over below.
        if (settings._usePresetAnchorPosition && !anchor) {
            f.LocationOf("usePresetAnchorPosition")
                .Fail("the static joystick's fixed anchor is on but has no place: write \"presetAnchor\" beside it, "
                      "a path to an object with a RectTransform");
        }
        // Describes where a key stands in the content, so each path travels with its origin. It
        // holds the reader by reference and must not outlive this callback.
        const auto where = [&f](const char* key) { return eng::ui::Describe(f.LocationOf(key)); };
        auto& input = o.AddComponent<MInput>(settings);
        // Left out, the surface and rectangle are the ones written before it on its own object.
        if (image) input.SetInputSurfacePath(*image, where("inputImage"));
        else input.SetInputSurface(o.GetComponent<UiPointerSurface>());
        // Decided apart from the surface: one may come from a path while the other is taken from
        // the object itself.
        if (rect) input.SetInputRectPath(*rect, where("inputRect"));
        else input.SetInputRect(o.GetComponent<eng::RectTransform>());
        if (anchor) input.SetPresetAnchorPath(*anchor, where("presetAnchor"));
        return input;
    });
}

}  // namespace duelwise
