// The shipped boss panel (content/templates/boss/BossFightPanel.json) under the fight
// system as the game scene places it: every reference found, laid out on the 1080 × 1920
// reference screen, shown with its tutorial at Boss and tapped by Space.
#include "engine/render/geometry.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_content.h"
#include "gameplay/boss/boss_fight_fixture.h"
#include "gameplay/boss/tap_tap_tutor.h"
#include "gui/gui_component_types.h"
#include "screens/screen_component_types.h"

namespace boss_test {
namespace {

// Runs the fight fixture on the panel template from content instead of the one built in code. The
// constructor's order matters: component types are registered and the template loaded before
// SetUpFight, which instantiates that template and adds the fight system by its registered name.
class ShippedPanelTest : public BossFightTest {
protected:
    ShippedPanelTest() {
        RegisterFighterContentTypes();  // the UI types and the gameplay's among them
        Nimbrel::Gui::RegisterGuiComponentTypes();
        Nimbrel::HyperCasualTemplate::Gui::RegisterScreenComponentTypes();
        eng::Templates::Load("boss/BossFightPanel");
        // SetUpFight reads this flag to choose its panel, so it has to be set before that call.
        shippedPanel = true;
        // A tap adds 1.5 energy up to a limit of 3, and the drain rate is 3.
        Configure(1.5f, 3, 3);
        SetUpFight();
    }

    // The object must have a RectTransform, as the result of GetComponent is used unchecked.
    static eng::render::Rect OnReference(eng::SceneObject& object) {
        return object.GetComponent<eng::RectTransform>()->ScreenRect({1080, 1920});
    }
    // Touching edges count as inside, so a part may lie flush with the screen's border.
    static bool Inside(const eng::render::Rect& inner, const eng::render::Rect& outer) {
        return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
               inner.y + inner.h <= outer.y + outer.h;
    }
};

TEST_F(ShippedPanelTest, TheSystemFindsEveryPartAndThePanelWaitsHiddenForTheFight) {
    EXPECT_TRUE(errors.empty()) << errors.front();
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(tap, nullptr);
    ASSERT_NE(energy, nullptr);
    EXPECT_FALSE(panel->ActiveSelf());
    // The tutor is reached through its static instance, so comparing its object with the panel
    // shows that the instance is the one this template brought.
    TapTapTutor* tutor = TapTapTutor::instance();
    ASSERT_NE(tutor, nullptr);
    EXPECT_EQ(&tutor->GameObject(), panel) << "the panel's own tutor";
}

TEST_F(ShippedPanelTest, AtBossThePanelShowsItsTutorialAndSpaceFillsTheBar) {
    StartFight();
    ASSERT_TRUE(panel->ActiveInHierarchy());
    TapTapTutor& tutor = *TapTapTutor::instance();
    EXPECT_TRUE(errors.empty()) << errors.front();
    ASSERT_NE(tutor._tapTutorial, nullptr);
    ASSERT_NE(tutor._hand, nullptr);
    ASSERT_NE(tutor._textSpawnArea, nullptr);
    ASSERT_NE(tutor._tapTextTemplate, nullptr);
    Seconds(0.3);
    EXPECT_FLOAT_EQ(tutor._tapTutorial->Alpha(), 1);
    Space();
    Frames(1);
    // One tap gives 1.5 energy, a fill of 0.75. At a drain of 3 a second the fill would reach 0.5
    // after a sixth of a second, so the check has to come within a few frames of the tap.
    EXPECT_GT(energy->FillAmount(), 0.5f) << "1.5 energy, less a frame's drain";
    Seconds(2.0);
    EXPECT_FALSE(tutor._tapTexts.empty()) << "a tap text by the second half cycle";
}

TEST_F(ShippedPanelTest, ThePartsLieOnTheReferenceScreenWithTheButtonBelowTheBarAndTheTextsAboveTheButton) {
    // The panel is opened directly, without a fight, since only its layout is measured here.
    panel->SetActive(true);
    const eng::render::Rect screen{0, 0, 1080, 1920};
    const auto button = OnReference(tap->GameObject());
    const auto bar = OnReference(*eng::ui::FindByPath(*panel, "EnergyBar"));
    const auto area = OnReference(*eng::ui::FindByPath(*panel, "TapTutorial/SpawnArea"));
    for (const auto& rect : {button, bar, area}) EXPECT_TRUE(Inside(rect, screen));
    // A tap text centred anywhere in the area stays on the screen.
    const auto text = OnReference(*eng::ui::FindByPath(*panel, "TapTextTemplate"));
    // A text centred on the area's edge reaches half its own size beyond it: one 200 wide needs
    // the area to start at x 100 or more.
    EXPECT_GE(area.x - text.w / 2, 0);
    EXPECT_LE(area.Right() + text.w / 2, 1080);
    EXPECT_GE(area.y - text.h / 2, 0);
    // Y grows downwards, so the bar's bottom edge must have the smaller or equal value.
    EXPECT_LE(bar.y + bar.h, button.y) << "the bar stands clear above the button";
    EXPECT_LE(area.y + area.h, button.y + button.h / 2) << "the texts come over the button's upper half or above";
    EXPECT_GE(button.w, 400) << "a thumb's target";
}

}  // namespace
}  // namespace boss_test

namespace boss_test {
namespace {

// Uses the plain fixture without SetUpFight: no object called Panel is created, so both paths in
// the JSON lead nowhere.
TEST_F(BossFightTest, APathThatNamesNoPartIsReportedWithTheFieldAndTheFile) {
    auto& object = eng::SceneObject::Create("BossFight");
    object.SetActive(false);
    const eng::ContentLocation at{"scenes/Game.json", "objects[0].children[0].children[4].components[0]"};
    RegisterFighterContentTypes();
    eng::ComponentRegistry::Add(object, "SBossFightSystem",
                                nlohmann::json{{"bossFightPanel", "Panel"}, {"tapButton", "Panel/Tap"}}, at, at);
    object.SetActive(true);
    // All the errors are joined into one text, so the checks depend neither on their order nor on
    // how many there are.
    const std::string all = testing::PrintToString(errors);
    EXPECT_NE(all.find("bossFightPanel 'Panel' names no object"), std::string::npos) << all;
    EXPECT_NE(all.find("tapButton 'Panel/Tap' names no object"), std::string::npos) << all;
    EXPECT_NE(all.find("scenes/Game.json"), std::string::npos) << all;
}

}  // namespace
}  // namespace boss_test
