/*
 * Reads scroll views, masks and layout groups from content fields and registers a reader under
 * each type name. Most fields pass the component's present value as the fallback, so an absent
 * field leaves that setting alone and the class defaults stand. ReadLinear and ReadGrid both run
 * ReadLayoutGroup first for the fields the groups share. Values out of range are reported through
 * Fail at the field concerned, with a message saying what is accepted.
 */
#include "engine/ui/layout_content.h"

#include <cmath>

#include "engine/clone/copyable_component_type.h"
#include "engine/ui/grid_layout_group.h"
#include "engine/ui/linear_layout_group.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/ui_fields.h"

namespace eng::ui {
namespace {

void ReadScrollView(ScrollView& view, const FieldReader& f) {
    ReadEnabledField(view, f);
    // Read only when present, so a view without the field keeps the content path it already has.
    if (f.Has("content")) view.SetContentPath(ReadPath(f, "content"));
    view.SetHorizontal(f.Optional<bool>("horizontal", view.Horizontal()));
    view.SetVertical(f.Optional<bool>("vertical", view.Vertical()));
    // The settings are copied, changed and handed back as a whole by SetSettings below, so each
    // fallback comes from the view and a member not read here keeps its value.
    ScrollSettings settings = view.Settings();
    settings.movementType = ReadChoice(f, "movementType", settings.movementType,
                                       {{"Elastic", MovementType::Elastic},
                                        {"Clamped", MovementType::Clamped},
                                        {"Unrestricted", MovementType::Unrestricted}});
    settings.elasticity = ReadBetween(f, "elasticity", settings.elasticity, 0, 10);
    settings.inertia = f.Optional<bool>("inertia", settings.inertia);
    settings.decelerationRate = ReadBetween(f, "decelerationRate", settings.decelerationRate, 0, 1);
    settings.snapSpeed = f.Optional<float>("snapSpeed", settings.snapSpeed);
    // Written as a negated comparison so that NaN is refused along with 0 and negative numbers.
    if (!(settings.snapSpeed > 0)) f.LocationOf("snapSpeed").Fail("must be above 0 (12 closes most of a snap in 0.25 s)");
    view.SetSettings(settings);
    view.SetScrollSensitivity(f.Optional<float>("scrollSensitivity", view.ScrollSensitivity()));
    view.SetPaged(f.Optional<bool>("paged", view.Paged()));
    // Tests the view after both fields are applied, not the fields themselves, so "paged": true is
    // also refused when "vertical" is absent and the view scrolls vertically by default. It
    // therefore has to come after SetVertical.
    if (view.Paged() && view.Vertical()) {
        f.LocationOf("paged").Fail("a paged view turns its pages across only: add \"vertical\": false");
    }
    view.SetSwipeSpeed(f.Optional<float>("swipeSpeed", view.SwipeSpeed()));
    if (view.SwipeSpeed() < 0) f.LocationOf("swipeSpeed").Fail("cannot be negative (units a second)");
}

void ReadLayoutGroup(LayoutGroup& group, const FieldReader& f) {
    ReadEnabledField(group, f);
    if (f.Has("padding")) {
        // The four components are left, right, top and bottom in that order: [10, 20, 5, 0] pads
        // 10 on the left, 20 on the right and 5 at the top.
        const auto p = f.Required<glm::vec4>("padding");
        if (p.x < 0 || p.y < 0 || p.z < 0 || p.w < 0) {
            f.LocationOf("padding").Fail("cannot be negative: [left, right, top, bottom] in layout units");
        }
        group.SetPadding({p.x, p.y, p.z, p.w});
    }
    group.SetAlignment(ReadChoice(f, "childAlignment", group.Alignment(),
                                  {{"UpperLeft", ChildAlignment::UpperLeft},
                                   {"UpperCenter", ChildAlignment::UpperCenter},
                                   {"UpperRight", ChildAlignment::UpperRight},
                                   {"MiddleLeft", ChildAlignment::MiddleLeft},
                                   {"MiddleCenter", ChildAlignment::MiddleCenter},
                                   {"MiddleRight", ChildAlignment::MiddleRight},
                                   {"LowerLeft", ChildAlignment::LowerLeft},
                                   {"LowerCenter", ChildAlignment::LowerCenter},
                                   {"LowerRight", ChildAlignment::LowerRight}}));
    group.SetFitContent(f.Optional<bool>("fitContent", group.FitContent()));
}

// Takes the common base class, so one reader serves both the horizontal and the vertical group.
// Spacing is a single number here, while ReadGrid reads a pair under the same field name.
void ReadLinear(LinearLayoutGroup& group, const FieldReader& f) {
    ReadLayoutGroup(group, f);
    group.SetSpacing(f.Optional<float>("spacing", group.Spacing()));
}

void ReadGrid(GridLayoutGroup& grid, const FieldReader& f) {
    ReadLayoutGroup(grid, f);
    const auto cell = f.Optional<glm::vec2>("cellSize", grid.CellSize());
    // GridLayoutGroup::Arrange divides by cell width plus spacing, so a zero width with the
    // default spacing of 0 would divide by zero. The negated test refuses NaN too.
    if (!(cell.x > 0 && cell.y > 0)) f.LocationOf("cellSize").Fail("must be above 0 both ways: [width, height]");
    grid.SetCellSize(cell);
    grid.SetSpacing(f.Optional<glm::vec2>("spacing", grid.Spacing()));
    const int columns = f.Optional<int>("columns", grid.Columns());
    // 0 is let through because Arrange then derives the count from the width. It would treat a
    // negative count the same way, so the mistake would go unnoticed without this check.
    if (columns < 0) f.LocationOf("columns").Fail("cannot be negative (0 puts as many in a row as fit)");
    grid.SetColumns(columns);
}

}  // namespace

void RegisterScrollAndLayoutComponentTypes() {
    // The mask's reader handles only the enabled field, so a small lambda takes the place of a
    // named function.
    RegisterCopyableComponentType<RectMask>("RectMask", [](RectMask& mask, const FieldReader& f) { ReadEnabledField(mask, f); });
    RegisterCopyableComponentType<ScrollView>("ScrollView", ReadScrollView);
    RegisterCopyableComponentType<GridLayoutGroup>("GridLayoutGroup", ReadGrid);
    RegisterCopyableComponentType<HorizontalLayoutGroup>(
        "HorizontalLayoutGroup", ReadLinear);
    RegisterCopyableComponentType<VerticalLayoutGroup>(
        "VerticalLayoutGroup", ReadLinear);
}

}  // namespace eng::ui
