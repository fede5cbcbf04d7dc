// The input surface behind the UI: controls above it keep their taps, drags still arrive
// through the input queue, and a cancelled pointer ends the gesture.
#include "modules/input/ui_pointer_surface.h"

#include <gtest/gtest.h>

#include "../../engine/support/log_capture.h"
#include "../../engine/ui/ui_fixture.h"
#include "core/modules.h"
#include "contracts/modules/input/c_input.h"
#include "modules/input/m_input.h"

namespace {

using Corvane::Common::Modules::Input::CInput;
using Corvane::Common::Modules::Input::MInput;
using Corvane::Common::Modules::Input::UiPointerSurface;
using eng::PointerPhase;

// 200 × 300 pixels: a full-screen clear surface with the module, and a panel over the
// top-left 100 × 100 drawn above it.
class SurfaceBehindUi : public dwtest::UiFixture {
protected:
    // Builds the scene with the input object inactive, so the module is handed its surface before
    // SetActive(true) switches both on. The contract is resolved only after that.
    SurfaceBehindUi() {
        auto& canvas = MakeCanvas("Canvas");
        auto& surfaceImage = MakeImage(canvas, "Input", 0, 0, 200, 300, {0, 0, 0, 0});
        auto& object = surfaceImage.GameObject();
        object.SetActive(false);
        surface = &object.AddComponent<UiPointerSurface>();
        auto& module = object.AddComponent<MInput>();
        module.SetInputSurface(surface);
        object.SetActive(true);
        // Comes after the surface on the same canvas and lies above it, so a tap in the top-left
        // 100 × 100 meets the panel first.
        MakeImage(canvas, "Panel", 0, 0, 100, 100, {200, 200, 200, 255});
        contract = Corvane::Common::Modules::Modules::All().Resolve<CInput>();
        handles.push_back(contract->OnTapWithPosition.Subscribe([this](const glm::vec2& p) { taps.push_back(p); }));
        handles.push_back(contract->OnDrag.Subscribe([this](const glm::vec2& p) { drags.push_back(p); }));
        handles.push_back(contract->OnDragEnd.Subscribe([this](const glm::vec2& p) { dragEnds.push_back(p); }));
    }
    // The subscriptions go first, because their lambdas write into this fixture's vectors. The
    // container and the contracts are reached through static calls and would otherwise carry over
    // into the next test.
    ~SurfaceBehindUi() override {
        for (auto& h : handles) h.Dispose();
        Corvane::Common::Modules::Modules::All().Dispose();
        auto live = Corvane::Common::Contract<CInput>::Contracts();
        for (auto& c : live) c->Dispose();
    }

    UiPointerSurface* surface = nullptr;
    std::shared_ptr<CInput> contract;
    std::vector<glm::vec2> taps, drags, dragEnds;
    std::vector<eng::rx::Disposable> handles;
};

TEST_F(SurfaceBehindUi, ATapOnAPanelAboveTheSurfaceIsNotAGesture) {
    Tap(50, 50);    // on the panel (engine positions: from the top-left)
    Tap(150, 250);  // on the surface alone
    // One entry proves the panel kept its tap: (50, 50) would have arrived as (50, 250). Engine y
    // runs down from the top and the contract's y up from the bottom, hence 300 - 250 = 50.
    EXPECT_EQ(taps, (std::vector<glm::vec2>{{150, 300 - 250}}));
    EXPECT_EQ(surface->ScreenSize(), glm::ivec2(200, 300));
}

// The bars share the 200 - 168 = 32 spare pixels, 16 on each side. Gesture positions count from
// the view's left edge, so window x 100 is told as 84, and x 5 lies outside the view.
TEST_F(SurfaceBehindUi, InAViewNarrowerThanTheWindowPositionsAreToldInsideTheView) {
    // 300 × 0.5625 = 168.75: a view 168 pixels wide from x 16, the rest bars.
    driver.GetRenderer().SetWidestAspect(1080.0f / 1920.0f);
    Tap(100, 250);
    Tap(5, 250);  // in the left bar: nothing is there to tap
    EXPECT_EQ(taps, (std::vector<glm::vec2>{{100 - 16, 300 - 250}}));
    EXPECT_EQ(surface->ScreenSize(), glm::ivec2(168, 300));
}

// Both moves must arrive as separate drags, in order, with y flipped: 200 becomes 100 and 50
// becomes 250. The panel only matters for where a press begins, and the drag ends where the
// pointer was released.
TEST_F(SurfaceBehindUi, MovesOfThePressedPointerDragEvenOverThePanel) {
    Pointer(PointerPhase::Down, 150, 250);
    Pointer(PointerPhase::Move, 150, 200);
    Pointer(PointerPhase::Move, 50, 50);  // over the panel: still this gesture's pointer
    Pointer(PointerPhase::Up, 50, 50);
    driver.Step();
    EXPECT_EQ(drags, (std::vector<glm::vec2>{{150, 100}, {50, 250}}));
    EXPECT_EQ(dragEnds, (std::vector<glm::vec2>{{50, 250}}));
    EXPECT_FALSE(contract->IsPressed.Value());
}

// A gesture belongs to the pointer that began it, here touch 1. Moves from touch 2 and from the
// mouse neither drag nor release it.
TEST_F(SurfaceBehindUi, MovesOfOtherPointersAreNotItsDrags) {
    Pointer(PointerPhase::Down, 150, 250, eng::PointerSource::Touch, 1);
    Pointer(PointerPhase::Move, 150, 150, eng::PointerSource::Touch, 2);
    Pointer(PointerPhase::Move, 150, 150, eng::PointerSource::Mouse);
    driver.Step();
    EXPECT_TRUE(drags.empty());
    EXPECT_TRUE(contract->IsPressed.Value());
}

TEST_F(SurfaceBehindUi, LosingTheFocusReleasesThePointerWhereItWentDown) {
    Pointer(PointerPhase::Down, 150, 250);
    Pointer(PointerPhase::Move, 150, 200);
    driver.Input().Push(eng::FocusEvent{false});
    driver.Step();
    EXPECT_FALSE(contract->IsPressed.Value());
    // The end is told at the press position, 300 - 250 = 50, and not at the last move, which would
    // give y 100.
    EXPECT_EQ(dragEnds, (std::vector<glm::vec2>{{150, 50}}));
    EXPECT_FALSE(contract->DynamicJoystickInputActive.Value());
}

// The driver has no UI system here. The failure is expected as one logged exception and not as a
// throw out of AddComponent, which nothing here would catch.
TEST(UiPointerSurface, WithoutAUiSystemEnablingSaysWhatIsMissing) {
    dwtest::LogCapture log;
    eng::HeadlessDriver driver;
    eng::SceneObject::Create("Input").AddComponent<UiPointerSurface>();
    const auto exceptions = log.OfType(eng::LogType::Exception);
    ASSERT_EQ(exceptions.size(), 1u);
    EXPECT_NE(exceptions[0].condition.find("eng::ui::UiSystem"), std::string::npos) << exceptions[0].condition;
}

}  // namespace
