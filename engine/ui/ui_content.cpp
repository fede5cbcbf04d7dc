/*
 * Fills UI components from content fields and registers each type under its content name. A reader
 * generally passes the component's current value as the fallback, so an omitted field leaves the
 * default in place. Values are checked before they are stored, and a bad one is reported at the
 * location of its field. Readers for derived types call the reader of their base first: ReadImage
 * and ReadLabel start with ReadGraphic, ReadToggle with ReadSelectable.
 */
#include "engine/ui/ui_content.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "engine/clone/copyable_component_type.h"

#include "engine/clone/cloning.h"
#include "engine/content/component_registry.h"
#include "engine/content/content.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/layout_content.h"
#include "engine/ui/object_path.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/primary_button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite_cache.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_fields.h"

namespace eng::ui {
namespace {



void ReadRectTransform(RectTransform& rect, const FieldReader& f) {
    rect.SetAnchorMin(f.Optional<glm::vec2>("anchorMin", rect.AnchorMin()));
    rect.SetAnchorMax(f.Optional<glm::vec2>("anchorMax", rect.AnchorMax()));
    rect.SetPivot(f.Optional<glm::vec2>("pivot", rect.Pivot()));
    rect.SetAnchoredPosition(f.Optional<glm::vec2>("anchoredPosition", rect.AnchoredPosition()));
    rect.SetSizeDelta(f.Optional<glm::vec2>("sizeDelta", rect.SizeDelta()));
    // Offsets are touched only when the content names them, and after the five fields above, so a
    // written offset has the last word.
    if (f.Has("offsetMin")) rect.SetOffsetMin(f.Required<glm::vec2>("offsetMin"));
    if (f.Has("offsetMax")) rect.SetOffsetMax(f.Required<glm::vec2>("offsetMax"));
}

void ReadCanvas(Canvas& canvas, const FieldReader& f) {
    ReadEnabledField(canvas, f);
    canvas.SetRenderMode(ReadChoice(f, "renderMode", canvas.GetRenderMode(),
                                    {{"ScreenSpaceOverlay", RenderMode::ScreenSpaceOverlay},
                                     {"WorldSpace", RenderMode::WorldSpace}}));
    const float units = f.Optional<float>("worldUnitsPerCanvasUnit", canvas.WorldUnitsPerCanvasUnit());
    // Written as a negated comparison so that NaN fails too, since NaN > 0 is false; isfinite then
    // turns away infinity.
    if (!(units > 0) || !std::isfinite(units)) {
        f.LocationOf("worldUnitsPerCanvasUnit").Fail("must be above 0 (world units per canvas unit, like 0.01)");
    }
    canvas.SetWorldUnitsPerCanvasUnit(units);
    canvas.SetSortingOrder(f.Optional<int>("sortingOrder", canvas.SortingOrder()));
    canvas.SetOverrideSorting(f.Optional<bool>("overrideSorting", canvas.OverrideSorting()));
}

// Every field is read and checked whatever the scale mode, so a scaleFactor of 0 is reported even
// under ScaleWithScreenSize.
void ReadCanvasScaler(CanvasScaler& scaler, const FieldReader& f) {
    scaler.SetUiScaleMode(ReadChoice(f, "uiScaleMode", scaler.UiScaleMode(),
                                     {{"ConstantPixelSize", ScaleMode::ConstantPixelSize},
                                      {"ScaleWithScreenSize", ScaleMode::ScaleWithScreenSize}}));
    const float factor = f.Optional<float>("scaleFactor", scaler.ScaleFactor());
    if (!(factor > 0)) f.LocationOf("scaleFactor").Fail("must be above 0 (1 is one pixel a unit)");
    scaler.SetScaleFactor(factor);
    const glm::vec2 reference = f.Optional<glm::vec2>("referenceResolution", scaler.ReferenceResolution());
    // Both sides have to pass: [1080, 0] is refused because of its height, and NaN on either side
    // fails the comparison as well.
    if (!(reference.x > 0 && reference.y > 0)) {
        f.LocationOf("referenceResolution").Fail("both sides must be above 0, like [1080, 1920]");
    }
    scaler.SetReferenceResolution(reference);
    scaler.SetMatchMode(ReadChoice(f, "screenMatchMode", scaler.MatchMode(),
                                   {{"MatchWidthOrHeight", ScreenMatchMode::MatchWidthOrHeight},
                                    {"Expand", ScreenMatchMode::Expand},
                                    {"Shrink", ScreenMatchMode::Shrink}}));
    scaler.SetMatchWidthOrHeight(ReadBetween(f, "matchWidthOrHeight", scaler.MatchWidthOrHeight(), 0, 1));
}

void ReadCanvasGroup(CanvasGroup& group, const FieldReader& f) {
    ReadEnabledField(group, f);
    group.SetAlpha(ReadBetween(f, "alpha", group.Alpha(), 0, 1));
    // This flag reaches the controls below through the group lookup in Selectable::IsInteractable;
    // their own flags stay as they are.
    group.SetInteractable(f.Optional<bool>("interactable", group.Interactable()));
    group.SetBlocksRaycasts(f.Optional<bool>("blocksRaycasts", group.BlocksRaycasts()));
    group.SetIgnoreParentGroups(f.Optional<bool>("ignoreParentGroups", group.IgnoreParentGroups()));
}

// The fields Image and Label share, including the enabled flag, so their readers must not read
// that one again.
void ReadGraphic(Graphic& graphic, const FieldReader& f) {
    ReadEnabledField(graphic, f);
    graphic.SetColor(f.Optional<render::Color>("color", graphic.GetColor()));
    graphic.SetRaycastTarget(f.Optional<bool>("raycastTarget", graphic.RaycastTarget()));
}

void ReadImage(Image& image, const FieldReader& f) {
    ReadGraphic(image, f);
    // Unlike the other fields, this one does not fall back to the image's current value: content
    // without a sprite replaces a sprite set earlier. An empty name skips both checks below.
    const auto sprite = f.Optional<std::string>("sprite", "");
    if (!sprite.empty()) {
        // Checked even without a content root. It also has to precede the file search, because
        // FindSpriteFile returns nullopt for a malformed name as well and the message would then
        // wrongly blame a missing picture.
        if (!Content::IsPlainName(sprite)) {
            f.LocationOf("sprite").Fail("'" + sprite + "' is not a resource name: write a path under the content root "
                                        "without extension, like \"sprites/block_win\"");
        }
        // Only with a content root: code may build images before one is set.
        if (Content::HasRoot() && !FindSpriteFile(sprite)) {
            f.LocationOf("sprite").Fail("no picture " + sprite + ".png or " + sprite + ".jpg under the content root");
        }
    }
    // Only the name is stored. The check above looked for a file without decoding it, so a damaged
    // picture is not noticed until SpriteCache::Get tries to load it.
    image.SetSprite(sprite);
    const FillMethod method = ReadChoice(f, "fillMethod", image.GetFillMethod(),
                                         {{"Horizontal", FillMethod::Horizontal},
                                          {"Vertical", FillMethod::Vertical},
                                          {"Radial360", FillMethod::Radial360}});
    // The fallback origin follows the method just read, not the image's current origin. Content
    // that says only Vertical gets Bottom; keeping an earlier Left would make the pair invalid
    // although the author never wrote an origin.
    const FillOrigin natural = method == FillMethod::Horizontal ? FillOrigin::Left
                               : method == FillMethod::Vertical ? FillOrigin::Bottom
                                                                : FillOrigin::Top;
    const FillOrigin origin = ReadChoice(f, "fillOrigin", natural,
                                         {{"Left", FillOrigin::Left},
                                          {"Right", FillOrigin::Right},
                                          {"Bottom", FillOrigin::Bottom},
                                          {"Top", FillOrigin::Top}});
    if (!OriginFits(method, origin)) {
        // Any method other than Horizontal gets the Vertical wording, so a new method with its own
        // limits on origins needs its own message here.
        f.LocationOf("fillOrigin").Fail(method == FillMethod::Horizontal ? "a Horizontal fill starts Left or Right"
                                                                         : "a Vertical fill starts Bottom or Top");
    }
    // Method and origin go in together because they are only valid as a pair.
    image.SetFill(method, origin);
    image.SetFillAmount(ReadBetween(f, "fillAmount", image.FillAmount(), 0, 1));
    image.SetFillClockwise(f.Optional<bool>("fillClockwise", image.FillClockwise()));
    image.SetCornerRadius(ReadBetween(f, "cornerRadius", image.CornerRadius(), 0, 1e6f));
    image.SetPreserveAspect(f.Optional<bool>("preserveAspect", image.PreserveAspect()));
}

void ReadLabel(Label& label, const FieldReader& f) {
    ReadGraphic(label, f);
    label.SetText(f.Optional<std::string>("text", label.Text()));
    // Has to be stored before minFontSize is read, since both the fallback and the limit below use
    // the new size.
    label.SetFontSize(ReadBetween(f, "fontSize", label.FontSize(), 1, 512));
    label.SetFont(ReadChoice(f, "font", label.Font(),
                             {{"Sans", render::FontFace::Sans},
                              {"SansBold", render::FontFace::SansBold},
                              {"Mono", render::FontFace::Mono}}));
    label.SetAlignment(ReadChoice(f, "alignment", label.Alignment(),
                                  {{"UpperLeft", TextAnchor::UpperLeft},
                                   {"UpperCenter", TextAnchor::UpperCenter},
                                   {"UpperRight", TextAnchor::UpperRight},
                                   {"MiddleLeft", TextAnchor::MiddleLeft},
                                   {"MiddleCenter", TextAnchor::MiddleCenter},
                                   {"MiddleRight", TextAnchor::MiddleRight},
                                   {"LowerLeft", TextAnchor::LowerLeft},
                                   {"LowerCenter", TextAnchor::LowerCenter},
                                   {"LowerRight", TextAnchor::LowerRight}}));
    label.SetWrap(f.Optional<bool>("wrap", label.Wrap()));
    label.SetShrinkToFit(f.Optional<bool>("shrinkToFit", label.ShrinkToFit()));
    // The fallback is capped at the font size. If the label's minimum is 10 and the content writes
    // only a fontSize of 8, the fallback becomes 8, and the check below does not complain about a
    // field nobody wrote.
    const float least = ReadBetween(f, "minFontSize", std::min(label.MinFontSize(), label.FontSize()), 1, 512);
    // Compares two fields, which the range check cannot do: fontSize 20 with minFontSize 24 passes
    // 1 to 512 but is reported here as "is 24, above the fontSize 20".
    if (least > label.FontSize()) {
        std::ostringstream problem;
        problem << "is " << least << ", above the fontSize " << label.FontSize()
                << ": shrinking only makes text smaller, so write at most the fontSize";
        f.LocationOf("minFontSize").Fail(problem.str());
    }
    label.SetMinFontSize(least);
}

// Shared by Button, Toggle and, through ReadSelectableFields, controls registered elsewhere.
// Fields it does not know are left alone, because the caller may still read more from the same
// reader, as ReadToggle does.
void ReadSelectable(Selectable& control, const FieldReader& f) {
    ReadEnabledField(control, f);
    control.SetInteractable(f.Optional<bool>("interactable", control.Interactable()));
    control.SetTransition(ReadChoice(f, "transition", control.GetTransition(),
                                     {{"ColorTint", Transition::ColorTint}, {"None", Transition::None}}));
    if (auto colors = f.OptionalObject("colors")) {
        // Starts from the control's present colours, so an object holding only pressedColor
        // changes that one and keeps the other three.
        ColorBlock block = control.Colors();
        block.normalColor = colors->Optional<render::Color>("normalColor", block.normalColor);
        block.highlightedColor = colors->Optional<render::Color>("highlightedColor", block.highlightedColor);
        block.pressedColor = colors->Optional<render::Color>("pressedColor", block.pressedColor);
        block.disabledColor = colors->Optional<render::Color>("disabledColor", block.disabledColor);
        // The nested object is used up here, so a misspelt colour name can be refused at once.
        colors->RejectUnknownFields();
        control.SetColors(block);
    }
    if (f.Has("targetGraphic")) {
        // The path may not be resolved until the control wakes, long after reading. The described
        // location travels with it so that a later message can still name the file and field.
        // Without the field no path is set, and TargetGraphic uses the control's own object.
        control.SetTargetGraphicPath(ReadPath(f, "targetGraphic"), Describe(f.LocationOf("targetGraphic")));
    }
}

void ReadToggle(Toggle& toggle, const FieldReader& f) {
    ReadSelectable(toggle, f);
    toggle.SetIsOn(f.Optional<bool>("isOn", toggle.IsOn()));
    // Like targetGraphic, the checkmark is kept as a path with its location, since the child it
    // names may not exist yet.
    if (f.Has("checkmark")) toggle.SetCheckmarkPath(ReadPath(f, "checkmark"), Describe(f.LocationOf("checkmark")));
}

}  // namespace

// Gives other files access to the reader above, which is local to this one.
void ReadSelectableFields(Selectable& control, const FieldReader& fields) { ReadSelectable(control, fields); }

// Ties each content name to its class and reader. RectTransform and CanvasScaler are the two here
// whose readers take no enabled field.
void RegisterUiComponentTypes() {
    eng::RegisterCopyableComponentType<RectTransform>("RectTransform", ReadRectTransform);
    eng::RegisterCopyableComponentType<Canvas>("Canvas", ReadCanvas);
    eng::RegisterCopyableComponentType<CanvasScaler>("CanvasScaler", ReadCanvasScaler);
    eng::RegisterCopyableComponentType<CanvasGroup>("CanvasGroup", ReadCanvasGroup);
    eng::RegisterCopyableComponentType<Image>("Image", ReadImage);
    eng::RegisterCopyableComponentType<Label>("Label", ReadLabel);
    // A Button has no fields beyond the shared ones; the lambda only adapts the parameter type
    // from Button to Selectable.
    eng::RegisterCopyableComponentType<Button>("Button", [](Button& button, const FieldReader& f) { ReadSelectable(button, f); });
    eng::RegisterCopyableComponentType<Toggle>("Toggle", ReadToggle);
    eng::RegisterCopyableComponentType<PrimaryButton>("PrimaryButton", [](PrimaryButton& mark, const FieldReader& f) { ReadEnabledField(mark, f); });
    eng::RegisterCopyableComponentType<PointerEvents>("PointerEvents", [](PointerEvents& events, const FieldReader& f) { ReadEnabledField(events, f); });
    RegisterScrollAndLayoutComponentTypes();
}

}  // namespace eng::ui
