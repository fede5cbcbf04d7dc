// GuiFactory: controller and backdrop instances from the "GuiPool" pool, by class name,
// and the messages when the pool or a template is missing; the shipped backdrop template.
#include "gui/gui_factory.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/content/content.h"
#include "engine/pool/pool_manager.h"
#include "engine/scene/templates.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_content.h"
#include "gui/canvas_group_base.h"
#include "gui/gui_component_types.h"
#include "gui/modal.h"
#include "gui_test_support.h"

namespace Duelwise::TestScreens {
// A screen class in a namespace of its own, so its full and short names differ.
class LobbyProbe : public Nimbrel::UI::UICanvasGroupBase {};
// A class no template exists for.
class NeverAuthored : public Nimbrel::UI::UICanvasGroupBase {};
}  // namespace Duelwise::TestScreens

namespace {

using Duelwise::TestScreens::LobbyProbe;
using Duelwise::TestScreens::NeverAuthored;
using Nimbrel::Gui::GuiFactory;
using Nimbrel::Gui::GuiType;

class GuiFactoryTest : public dwtest::EngineTest {
protected:
    dwtest::ShippedContentRoot content;  // the shipped backdrop template

    static void SetUpTestSuite() {
        eng::ui::RegisterUiComponentTypes();
        Nimbrel::Gui::RegisterGuiComponentTypes();
        eng::Templates::RegisterBuilder("gui/LobbyProbe", [](eng::SceneObject& root) {
            root.AddComponent<eng::ui::CanvasGroup>();
            root.AddComponent<LobbyProbe>();
        });
    }
    static void TearDownTestSuite() { eng::Templates::UnregisterBuilder("gui/LobbyProbe"); }
};

TEST_F(GuiFactoryTest, AClassIsMadeFromTheGuiTemplateNamedAfterItWithoutItsNamespace) {
    EXPECT_EQ(GuiFactory::TemplateNameOf(GuiType::Of<LobbyProbe>()), "gui/LobbyProbe");
    auto& pool = eng::PoolManager::CreatePool("GuiPool");
    GuiFactory factory;
    eng::SceneObject& made = factory.CreateGuiObject<LobbyProbe>();
    EXPECT_TRUE(made.ActiveInHierarchy());
    ASSERT_NE(made.GetComponent<LobbyProbe>(), nullptr);
    EXPECT_TRUE(made.GetComponent<LobbyProbe>()->IsActiveAndEnabled());  // its enable step has run
    EXPECT_TRUE(pool.IsSpawned(made));

    // Returned and asked for again, the same instance comes back.
    pool.Despawn(made);
    EXPECT_EQ(&factory.CreateGuiObject(GuiType::Of<LobbyProbe>()), &made);
}

TEST_F(GuiFactoryTest, AMissingTemplateIsLoggedWithTheFullClassNameAndFailsTheCreation) {
    eng::PoolManager::CreatePool("GuiPool");
    GuiFactory factory;
    const std::string message = dwtest::ThrownMessage<Nimbrel::Gui::MissingGuiTemplateError>(
        [&] { factory.CreateGuiObject<NeverAuthored>(); });
    EXPECT_TRUE(dwtest::Mentions(message, "Duelwise::TestScreens::NeverAuthored")) << message;
    EXPECT_TRUE(dwtest::Mentions(message, "templates/gui/NeverAuthored.json")) << message;
    EXPECT_EQ(dwtest::Logged(log, eng::LogType::Error, "No such gui in GuiPool: Duelwise::TestScreens::NeverAuthored"),
              dwtest::kDevLog);
    EXPECT_TRUE(eng::PoolManager::Pools()["GuiPool"].Spawned().empty());
}

TEST_F(GuiFactoryTest, WithoutAGuiPoolTheCreationSaysHowToMakeOne) {
    GuiFactory factory;
    EXPECT_EQ(factory.Pool(), nullptr);
    const std::string message =
        dwtest::ThrownMessage<eng::InvalidOperationException>([&] { factory.CreateGuiObject<LobbyProbe>(); });
    EXPECT_TRUE(dwtest::Mentions(message, "CreatePool(\"GuiPool\")")) << message;
    // A pool made later is found by the same factory.
    eng::PoolManager::CreatePool("GuiPool");
    EXPECT_NE(factory.Pool(), nullptr);
    EXPECT_NO_THROW(factory.CreateGuiObject<LobbyProbe>());
}

TEST_F(GuiFactoryTest, TheShippedBackdropIsAStretchedTranslucentDarkLayerThatTakesClicks) {
    ASSERT_NO_THROW(eng::Templates::Load("gui/Modal"));
    eng::PoolManager::CreatePool("GuiPool");
    GuiFactory factory;
    eng::SceneObject& backdrop = factory.CreateModalObject();
    EXPECT_EQ(backdrop.Name(), "Modal");
    EXPECT_NE(backdrop.GetComponent<Nimbrel::Gui::Modal>(), nullptr);

    auto* rect = backdrop.GetComponent<eng::RectTransform>();
    ASSERT_NE(rect, nullptr);
    EXPECT_EQ(rect->AnchorMin(), glm::vec2(0, 0));
    EXPECT_EQ(rect->AnchorMax(), glm::vec2(1, 1));
    EXPECT_EQ(rect->OffsetMin(), glm::vec2(0, 0));
    EXPECT_EQ(rect->OffsetMax(), glm::vec2(0, 0));

    auto* image = backdrop.GetComponent<eng::ui::Image>();
    ASSERT_NE(image, nullptr);
    EXPECT_TRUE(image->RaycastTarget());
    const auto color = image->GetColor();
    EXPECT_GT(color.a, 100);  // dims clearly …
    EXPECT_LT(color.a, 230);  // … but the dialog's context stays visible
    EXPECT_LT(int(color.r) + color.g + color.b, 120);
}

}  // namespace
