// The modal backdrop: a click closes the dialog beneath which the GUI manager placed it,
// unless that dialog is modal; the shipped template hears the click itself.
#include "gui/modal.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/content/content.h"
#include "engine/platform/headless_driver.h"
#include "engine/scene/templates.h"
#include "engine/support/log_capture.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_content.h"
#include "engine/ui/ui_system.h"
#include "gui/gui_component_types.h"
#include "gui/gui_controller.h"
#include "gui_test_support.h"
#include "support/gui_fixture.h"

namespace {

using Nimbrel::Gui::GuiController;
using Nimbrel::Gui::GuiControllerBase;
using Nimbrel::Gui::Modal;

// Counts the closes it is asked for instead of going to a manager.
class CountingDialog final : public GuiController {
public:
    // Stays readable after the click because Close only counts: nothing is despawned, so one
    // dialog can be clicked again in the same test.
    int closes = 0;
    void Close() override { ++closes; }
};

// A dialog that is not a GuiController: the backdrop must close it through the manager.
class PlainDialog final : public GuiControllerBase {
public:
    // Kept apart from the manager's work: a count above zero would mean the backdrop had called
    // the dialog's own Close.
    int ownCloses = 0;
    void Close() override { ++ownCloses; }
};

// Goes through the backdrop's three states: before Init, with a live dialog, and after that dialog
// is destroyed.
TEST(ModalTest, AClickWithoutADialogOrAfterTheDialogIsGoneDoesNothing) {
    eng::Engine engine;
    auto& backdrop = eng::SceneObject::Create("Modal").AddComponent<Modal>();
    backdrop.OnClicked();  // never initialised
    auto& dialog = eng::SceneObject::Create("Dialog").AddComponent<CountingDialog>();
    backdrop.Init(nullptr, &dialog);
    EXPECT_EQ(backdrop.DialogController(), &dialog);
    // No frame runs between the destroy and the click, so the backdrop has to notice at once that
    // its dialog is gone, and DialogController must already answer null.
    engine.Destroy(dialog.GameObject());
    backdrop.OnClicked();
    EXPECT_EQ(dialog.closes, 0);
    EXPECT_EQ(backdrop.DialogController(), nullptr);
}

// The modal flag is read at each click, not stored at Init: the same pair ignores the first click
// and obeys the second once the flag is cleared.
TEST(ModalTest, AClickClosesAGuiControllerUnlessItIsModal) {
    eng::Engine engine;
    auto& backdrop = eng::SceneObject::Create("Modal").AddComponent<Modal>();
    auto& dialog = eng::SceneObject::Create("Dialog").AddComponent<CountingDialog>();
    backdrop.Init(nullptr, &dialog);
    dialog.SetIsModal(true);
    backdrop.OnClicked();
    EXPECT_EQ(dialog.closes, 0);
    dialog.SetIsModal(false);
    backdrop.OnClicked();
    EXPECT_EQ(dialog.closes, 1);
}

TEST(ModalTest, TheShippedBackdropHearsATapAnywhereOnTheScreen) {
    // Both sets of component types are registered before Instantiate, which has to turn the
    // component names in the template into objects.
    eng::ui::RegisterUiComponentTypes();
    Nimbrel::Gui::RegisterGuiComponentTypes();
    dwtest::ShippedContentRoot content;
    eng::HeadlessConfig config;
    config.width = 360;
    config.height = 640;
    eng::HeadlessDriver driver(config);
    eng::ui::UiSystem ui(driver);
    auto& canvas = eng::SceneObject::Create("StaticCanvas");
    canvas.AddComponent<eng::ui::Canvas>();
    auto& backdrop = eng::Templates::Instantiate("gui/Modal", &canvas);
    auto& dialog = eng::SceneObject::Create("Dialog").AddComponent<CountingDialog>();
    // A null manager is enough here, since a GuiController is closed through its own Close.
    backdrop.GetComponent<Modal>()->Init(nullptr, &dialog);

    // The middle of the 360 × 640 screen, then two points a few pixels inside opposite corners, so
    // a backdrop that did not stretch over the whole screen would miss at least one tap.
    for (const glm::vec2 at : {glm::vec2(180, 320), glm::vec2(4, 4), glm::vec2(355, 635)}) {
        eng::PointerEvent e;
        e.source = eng::PointerSource::Touch;
        e.pointerId = 1;
        e.position = at;
        e.phase = eng::PointerPhase::Down;
        e.pressed = true;
        // Down and Up are both queued before the single Step, so a whole tap has to survive being
        // handled in one frame.
        driver.Input().Push(e);
        e.phase = eng::PointerPhase::Up;
        e.pressed = false;
        driver.Input().Push(e);
        driver.Step();
    }
    // Exactly one close for each tap; a tap heard twice would push this above three.
    EXPECT_EQ(dialog.closes, 3);
}

// With the real GUI manager, which places the backdrop and calls Init.
class ModalInGuiTest : public guitest::GuiTest {};

TEST_F(ModalInGuiTest, AClickOnTheBackdropUnderAModalDialogLeavesItOpen) {
    auto& dialog = manager.Show<guitest::RateUsDialog>(guitest::DisplayMode::DialogAddFront);
    ASSERT_NE(BackdropModal(), nullptr);
    EXPECT_EQ(BackdropModal()->DialogController(), &dialog);
    dialog.SetIsModal(true);
    BackdropModal()->OnClicked();
    // The same two frames are enough for the real close further down, so a close wrongly started
    // here would have shown in the stack.
    Frames(2);
    EXPECT_EQ(StackClasses(), (guitest::Names{"RateUsDialog"}));

    dialog.SetIsModal(false);
    BackdropModal()->OnClicked();
    Frames(2);
    EXPECT_TRUE(StackClasses().empty());
    // With the last dialog closed the manager has no backdrop left either.
    EXPECT_EQ(Backdrop(), nullptr);
}

TEST_F(ModalInGuiTest, ADialogThatIsNotAGuiControllerIsClosedThroughTheManager) {
    // The template is built in code, as this dialog type is local to the test and the fixture does
    // not register it.
    RegisterBuilder(TemplateOf<PlainDialog>(), [](eng::SceneObject& root) {
        root.SetName("PlainDialog");
        root.AddComponent<eng::RectTransform>();
        root.AddComponent<eng::ui::CanvasGroup>();
        root.AddComponent<PlainDialog>();
    });
    pool.Prefill(TemplateOf<PlainDialog>(), 1);
    // Show by type hands back the base controller; the cast holds because the type asked for is
    // PlainDialog.
    auto& dialog = static_cast<PlainDialog&>(
        manager.Show(guitest::GuiType::Of<PlainDialog>(), guitest::DisplayMode::DialogAddFront));
    ASSERT_NE(BackdropModal(), nullptr);
    ASSERT_EQ(BackdropModal()->DialogController(), &dialog);
    EXPECT_EQ(BackdropModal()->Manager(), &manager);

    BackdropModal()->OnClicked();
    Frames(1);
    // The stack empties although the dialog's own Close was never called, which leaves the manager
    // as the one that closed it. The object goes back to the pool for reuse.
    EXPECT_EQ(dialog.ownCloses, 0);
    EXPECT_TRUE(StackClasses().empty());
    EXPECT_TRUE(InPool(dialog.GameObject()));
}

}  // namespace
