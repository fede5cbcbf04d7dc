// Which button Enter and Space press below a screen: the only ready primary one, or the one
// the pointer is over; never a guess between two.
#include "engine/ui/primary_button.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/key.h"
#include "engine/rx/unit.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "ui_fixture.h"

namespace {

using eng::ui::Button;

// Builds rows of 80 × 80 buttons at y = 100, some marked as primary, and asks KeyboardTarget()
// which one the keyboard would press below the canvas. The answer depends on live state: the mark,
// whether the object is active, whether it is interactable and where the pointer is. The second
// test covers the press itself and the keys that cause it.
class PrimaryButtonTest : public dwtest::UiFixture {
protected:
    PrimaryButtonTest() : canvas(MakeCanvas("Canvas")) {}
    Button& Make(const std::string& name, float x, bool primary) {
        auto& image = MakeImage(canvas, name, x, 100, 80, 80, {255, 255, 255, 255});
        auto& button = image.GameObject().AddComponent<Button>();
        // The mark is a separate component beside the Button, so a button without it is left out
        // of the choice.
        if (primary) image.GameObject().AddComponent<eng::ui::PrimaryButton>();
        return button;
    }
    eng::SceneObject& canvas;
};

// The cases build on each other: each change is applied to the state the one before left behind,
// so they cannot be reordered or run alone. The pointer stays over Retry from the third case on,
// yet Play is chosen once Retry stops being interactable, so hovering only decides between buttons
// that are ready.
TEST_F(PrimaryButtonTest, TheTargetIsTheOnlyReadyPrimaryButtonOrTheHoveredOne) {
    Button& play = Make("Play", 0, true);
    Button& shop = Make("Shop", 100, false);
    EXPECT_EQ(eng::ui::KeyboardTarget(canvas), &play) << "unmarked buttons never count";

    struct Case {
        const char* name;
        std::function<void()> change;
        Button* expected;
    };
    Button& retry = Make("Retry", 100, true);
    retry.GameObject().SetActive(false);
    const std::vector<Case> cases = {
        {"an inactive primary does not count", [] {}, &play},
        {"two ready, none hovered: none", [&] { retry.GameObject().SetActive(true); }, nullptr},
        {"two ready, the pointer over one: that one", [&] {
             // (140, 140) is inside Retry, which spans 100 to 180 both ways. The frame after it is
             // needed for the hover to be known.
             Pointer(eng::PointerPhase::Move, 140, 140, eng::PointerSource::Mouse);
             driver.Step();
         }, &retry},
        {"the other not interactable: the only ready one", [&] { retry.SetInteractable(false); play.SetInteractable(true); }, &play},
        {"none interactable: none", [&] { play.SetInteractable(false); }, nullptr},
        {"a group switching interaction off counts too", [&] {
             // Switched on again so that the group is the only thing left that can rule Play out.
             play.SetInteractable(true);
             play.GameObject().AddComponent<eng::ui::CanvasGroup>().SetInteractable(false);
         }, nullptr},
    };
    for (const auto& c : cases) {
        c.change();
        EXPECT_EQ(eng::ui::KeyboardTarget(canvas), c.expected) << c.name;
    }
    (void)shop;
}

TEST_F(PrimaryButtonTest, APressFromTheKeyboardClicksAsATapAndOnlyReturnAndSpaceCount) {
    Button& play = Make("Play", 0, true);
    std::vector<std::string> heard;
    auto a = play.OnDown().Subscribe([&](const auto&) { heard.push_back("down"); });
    auto b = play.OnUp().Subscribe([&](const auto&) { heard.push_back("up"); });
    auto c = play.OnClick().Subscribe([&](const auto&) { heard.push_back("click"); });
    // No frame runs between this call and the check, so all three events must be sent during the
    // call, in a tap's order.
    eng::ui::PressFromKeyboard(play);
    EXPECT_EQ(heard, (std::vector<std::string>{"down", "up", "click"}));

    // Escape and A are the counterexamples. Each key is released, with a frame of its own, before
    // the next is pressed, so no key is still down when another is tested.
    for (const auto key : {eng::Key::Return, eng::Key::Space, eng::Key::Escape, eng::Key::A}) {
        driver.Input().Push(eng::KeyEvent{key, true, false});
        driver.Step();
        const bool expected = key == eng::Key::Return || key == eng::Key::Space;
        EXPECT_EQ(eng::ui::PressKeyWentDown(driver.Input()), expected) << eng::KeyName(key);
        driver.Input().Push(eng::KeyEvent{key, false, false});
        driver.Step();
        EXPECT_FALSE(eng::ui::PressKeyWentDown(driver.Input())) << "released: " << eng::KeyName(key);
    }
    // The subscriptions write into the local heard, while the button belongs to the fixture and
    // lives longer, so they are ended before the list goes away.
    a.Dispose();
    b.Dispose();
    c.Dispose();
}

}  // namespace
