// The manager's and the controllers' fields as content files write them, and the errors
// that name the field.
#include "gui/gui_manager_component_types.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/content/component_registry.h"
#include "engine/content/content_error.h"
#include "engine/content/content_location.h"
#include "engine/exceptions.h"
#include "gui/gui_component_types.h"
#include "gui/gui_controller.h"
#include "gui/gui_manager.h"
#include "gui/gui_popup_tweener.h"
#include "gui/gui_test_support.h"

namespace {

using Nimbrel::Gui::GuiController;
using Nimbrel::Gui::GuiPopupTweener;

// A concrete screen type registered the way the game's screens register theirs.
class ContentDialog final : public GuiController {};

// gtest builds this fixture anew for each test, so its constructor repeats the registrations and
// leans on their being harmless when repeated.
class GuiContent : public dwtest::EngineTest {
protected:
    GuiContent() {
        Nimbrel::Gui::RegisterGuiComponentTypes();
        Nimbrel::Gui::RegisterGuiManagerComponentTypes();
        // The registry is reached through static calls and can still hold ContentDialog from an
        // earlier test in the same process, so it is registered only when it is not there yet.
        if (!eng::ComponentRegistry::Has("ContentDialog")) {
            eng::ComponentRegistry::Register<ContentDialog>("ContentDialog", [](ContentDialog& c, const eng::FieldReader& f) {
                // ContentDialog has no fields of its own. Its reader passes straight on to the
                // shared controller reader, so what the tests see is that shared part.
                Nimbrel::Gui::ReadGuiControllerFields(c, f);
            });
        }
    }
    eng::Component& Add(eng::SceneObject& object, const std::string& type, const nlohmann::json& fields) {
        // A made-up place in a content file. The type name and the fields get separate locations,
        // so an error can point at one or the other.
        const eng::ContentLocation at{"templates/gui/Test.json", "components[0].fields"};
        return eng::ComponentRegistry::Add(object, type, fields, at.Key("type"), at);
    }
    // The message of the ContentError adding `type` with `fields` raises, or "" when none.
    std::string ErrorOf(const std::string& type, const nlohmann::json& fields) {
        try {
            // Each call works on a new object, so a component left half read by one bad input
            // cannot affect the next.
            Add(eng::SceneObject::Create("Broken"), type, fields);
        } catch (const eng::ContentError& e) {
            return e.what();
        }
        // Callers search the result for a field name. A search in an empty string gives npos, so
        // input that was wrongly accepted fails their EXPECT_NE.
        return "";
    }
};

TEST_F(GuiContent, RegisteringTwiceChangesNothing) {
    const auto before = eng::ComponentRegistry::TypeNames();
    // The fixture's constructor has registered the manager types already, which makes this the
    // second call.
    Nimbrel::Gui::RegisterGuiManagerComponentTypes();
    EXPECT_EQ(eng::ComponentRegistry::TypeNames(), before);
    EXPECT_TRUE(eng::ComponentRegistry::Has("GuiManager"));
    EXPECT_TRUE(eng::ComponentRegistry::Has("GuiPopupTweener"));
}

TEST_F(GuiContent, APopupTweenerTakesItsTimingsAndElementPaths) {
    auto& dialog = eng::SceneObject::Create("Dialog");
    auto& title = eng::SceneObject::Create("Title", &dialog);
    // Ok sits one level deeper than Title, so the list covers both a plain child name and a path
    // of two steps.
    auto& ok = eng::SceneObject::Create("Ok", &eng::SceneObject::Create("Buttons", &dialog));
    auto& tweener = static_cast<GuiPopupTweener&>(Add(dialog, "GuiPopupTweener",
        {{"animationTime", 0.4}, {"delayBetweenElements", 0.1}, {"startScale", 0.5}, {"elements", {"Title", "Buttons/Ok"}}}));
    EXPECT_FLOAT_EQ(tweener.animationTime, 0.4f);
    EXPECT_FLOAT_EQ(tweener.delayBetweenElements, 0.1f);
    EXPECT_FLOAT_EQ(tweener.startScale, 0.5f);
    // Compares pointers in list order: the paths must have become these very objects, in the order
    // the content wrote them.
    EXPECT_EQ(tweener.Elements(), (std::vector<eng::SceneObject*>{&title, &ok}));
}

TEST_F(GuiContent, AnElementThatIsNoPathIsAnErrorAtItsPlaceInTheList) {
    // Indexes count from 0, so the bad entry is number 1. The object has no child called Title
    // either, yet the error is expected at the second entry: a path starting with a slash is what
    // gets refused, not one that finds nothing.
    const std::string message = ErrorOf("GuiPopupTweener", {{"elements", {"Title", "/Root"}}});
    EXPECT_NE(message.find("elements[1]"), std::string::npos) << message;
}

TEST_F(GuiContent, AControllersSharedFieldsAreReadByTheScreensOwnType) {
    auto& object = eng::SceneObject::Create("Dialog");
    // Switched off before the component is added, so the fields are read without the controller
    // being enabled.
    object.SetActive(false);
    eng::SceneObject::Create("Clips", &object);
    auto& dialog = static_cast<ContentDialog&>(Add(object, "ContentDialog",
        {{"animationType", "Animator"}, {"openSpeed", 2}, {"closeSpeed", 0.5}, {"crossFadeSpeed", 8},
         {"dontDestroyWhenClose", true}, {"forceNoAutoSorting", true}, {"isModal", true}, {"hideAlpha", 0.2},
         {"gentleAnimation", "Clips"}}));
    EXPECT_EQ(dialog.GetAnimationType(), GuiController::AnimationType::Animator);
    // Written as the whole number 2 in the content, and read into a float field all the same.
    EXPECT_FLOAT_EQ(dialog.OpenSpeed(), 2);
    EXPECT_FLOAT_EQ(dialog.CloseSpeed(), 0.5f);
    EXPECT_FLOAT_EQ(dialog.CrossFadeSpeed(), 8);
    EXPECT_TRUE(dialog.DontDestroyWhenClose());
    EXPECT_TRUE(dialog.ForceNoAutoSorting());
    EXPECT_TRUE(dialog.IsModal());
    EXPECT_FLOAT_EQ(dialog.HideAlpha(), 0.2f);
}

TEST_F(GuiContent, AControllerSpeedOfZeroOrAnUnknownAnimationTypeIsAnErrorNamingTheField) {
    // Zero is the boundary value: a speed has to be greater than it.
    const std::string speed = ErrorOf("ContentDialog", {{"openSpeed", 0}});
    EXPECT_NE(speed.find("openSpeed"), std::string::npos) << speed;
    const std::string type = ErrorOf("ContentDialog", {{"animationType", "Slide"}});
    EXPECT_NE(type.find("animationType"), std::string::npos) << type;
    EXPECT_NE(type.find("PopupTweener"), std::string::npos) << type;  // the choices are listed
}

TEST_F(GuiContent, AManagersStaticCanvasIsAPathBelowIt) {
    auto& gui = eng::SceneObject::Create("Gui");
    gui.SetActive(false);  // not enabled: only the fields are read
    auto& manager = static_cast<Nimbrel::Gui::GuiManager&>(Add(gui, "GuiManager", {{"staticCanvas", "Canvas"}}));
    EXPECT_EQ(manager.GetStaticCanvas(), nullptr);  // nothing there, and no live static canvas
    // The path is taken from the manager's own object, so one with a leading slash is refused, as
    // it is for the tweener's elements.
    const std::string message = ErrorOf("GuiManager", {{"staticCanvas", "/Canvas"}});
    EXPECT_NE(message.find("staticCanvas"), std::string::npos) << message;
}

TEST_F(GuiContent, AManagerWithoutAStaticCanvasReportsTheFixAndRefusesToShow) {
    // The object is active, so adding the manager enables it at once. The failure is logged as an
    // exception and does not leave AddComponent, which is why the test still gets a manager to
    // ask.
    auto& manager = eng::SceneObject::Create("Gui").AddComponent<Nimbrel::Gui::GuiManager>();
    EXPECT_TRUE(dwtest::Logged(log, eng::LogType::Exception, "has no static canvas to show controllers on"));
    // A manager that could not start does not publish itself through its contract, so code that
    // looks there finds null.
    EXPECT_EQ(manager.Contract()->GuiManager.Value(), nullptr);
    try {
        manager.Show(Nimbrel::Gui::GuiType::Of<ContentDialog>());
        // Reached only if Show returned. FAIL ends the test here, and an exception of another type
        // would not be caught below and would fail it too.
        FAIL() << "showed without a canvas";
    } catch (const eng::InvalidOperationException& e) {
        EXPECT_NE(std::string(e.what()).find("before the manager was enabled"), std::string::npos) << e.what();
    }
}

}  // namespace
