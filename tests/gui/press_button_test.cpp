// The game's press button: the squeeze and bounce of a press, the long press, the click
// sound and vibration on every press, locks by several owners, and its content fields.
#include "gui/press_button.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/content/content_error.h"
#include "engine/quality/quality_settings.h"
#include "engine/rx/unit.h"
#include "engine/support/log_capture.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_content.h"
#include "gui/gui_component_types.h"
#include "gui/support/recorded_contracts.h"
#include "engine/support/template_folder.h"
#include "../engine/ui/ui_fixture.h"

namespace {

using eng::PointerPhase;
using Nimbrel::UI::Tutorial::SpecialButton;
using Strings = std::vector<std::string>;

// The image is placed at 50, 100 and is 100 × 100, so its middle is at 50 + 50 and 100 + 50. As
// 150 is also half the screen height, it is the same point whether y is counted from the top or
// the bottom.
constexpr float kX = 100, kY = 150;  // the button's middle on the 200 × 300 screen

// The fixed frame time lets the tests count time in frames: 30 steps are half a second, and the
// 0.05 s squeeze takes three.
eng::HeadlessConfig Sixty() {
    eng::HeadlessConfig config;
    config.width = 200;
    config.height = 300;
    config.frameTime = 1.0 / 60;
    return config;
}

class SpecialButtonTest : public dwtest::UiFixture {
protected:
    // The feedback contracts are registered before any button exists, so the step inside Make can
    // resolve them. A test that wants them absent has to unregister them before calling Make.
    SpecialButtonTest() : UiFixture(Sixty()), canvas(MakeCanvas("Canvas")) { contracts.RegisterFeedback(); }
    // The listeners capture this fixture and write to its journal, so they are let go while both
    // still exist.
    ~SpecialButtonTest() override {
        for (auto& s : subscriptions) s.Dispose();
    }

    // The click and long press listeners write to the same journal as the recorded sound and
    // vibration, so one list shows the order across all of them.
    SpecialButton& Make() {
        auto& image = MakeImage(canvas, "Play", 50, 100, 100, 100, {255, 255, 255, 255});
        auto& button = image.GameObject().AddComponent<SpecialButton>();
        subscriptions.push_back(button.OnClick().Subscribe([this](const eng::rx::Unit&) { contracts.journal.push_back("click"); }));
        subscriptions.push_back(
            button.onLongPress.AsObservable().Subscribe([this](const eng::rx::Unit&) { contracts.journal.push_back("long press"); }));
        driver.Step();  // wakes, starts and resolves its contracts
        return button;
    }
    // Reading x alone is enough, as the tests that use it scale the button evenly on all axes.
    float ScaleOf(const SpecialButton& button) const { return button.GameObject().GetTransform().LocalScale().x; }
    // Down and Up each run a frame after queuing the event, so that frame has to be added when
    // counting how long a press was held.
    void Down() {
        Pointer(PointerPhase::Down, kX, kY);
        driver.Step();
    }
    void Up() {
        Pointer(PointerPhase::Up, kX, kY);
        driver.Step();
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) driver.Step();
    }

    dwtest::LogCapture log;
    guitest::RecordedContracts contracts;
    eng::SceneObject& canvas;
    std::vector<eng::rx::Disposable> subscriptions;
};

TEST_F(SpecialButtonTest, EveryPressClicksAndVibratesButOnlyAnInteractableButtonRaisesItsClick) {
    struct Case {
        bool interactable;
        Strings heard;
    };
    const std::vector<Case> cases = {
        {true, {"click", "sound ButtonClick", "vibration 5"}},
        {false, {"sound ButtonClick", "vibration 5"}},
    };
    SpecialButton& button = Make();
    // Checked first, so that a missing sound below cannot come from contracts that were not
    // resolved.
    ASSERT_TRUE(button.Resolved());
    for (const auto& c : cases) {
        button.SetInteractable(c.interactable);
        // Take empties the journal as it returns it; this call drops anything left from before the
        // press.
        contracts.Take();
        Down();
        Up();
        EXPECT_EQ(contracts.Take(), c.heard) << "interactable " << c.interactable;
    }
}

// The 0.5 s timeout is 30 frames. Down and the first 20 make 21 frames, about 0.35 s, which is too
// short; 20 more make 41, about 0.68 s, which is past it.
TEST_F(SpecialButtonTest, HoldingForTheTimeoutRaisesTheLongPressAndTheReleaseThenNoClick) {
    SpecialButton& button = Make();
    button.HandlesLongPress = true;
    button.LongPressTimeout = 0.5f;
    Down();
    Frames(20);  // a third of a second
    EXPECT_EQ(contracts.Take(), Strings{}) << "not held long enough yet";
    Frames(20);
    EXPECT_EQ(contracts.Take(), Strings{"long press"});
    EXPECT_TRUE(button.Held());
    Up();
    // The release after a long press still gives sound and vibration; the click alone is held
    // back.
    EXPECT_EQ(contracts.Take(), (Strings{"sound ButtonClick", "vibration 5"}));

    // A short press after it clicks again: the next press starts unheld.
    Down();
    Up();
    EXPECT_EQ(contracts.Take(), (Strings{"click", "sound ButtonClick", "vibration 5"}));
    // One second is twice the timeout, so a timer left running by the short press would have fired
    // by now.
    Frames(60);
    EXPECT_EQ(contracts.Take(), Strings{}) << "the release cancelled the timer";
}

TEST_F(SpecialButtonTest, APressSqueezesThenBouncesBackThroughTheOvershoot) {
    SpecialButton& button = Make();
    Down();
    // Five frames outlast the three of the squeeze, so the button is resting at its smallest
    // scale.
    Frames(5);
    EXPECT_FLOAT_EQ(ScaleOf(button), 0.95f);
    EXPECT_TRUE(button.PointerPressed());
    Up();
    float largest = 0;
    for (int i = 0; i < 12; ++i) {
        // The scale is sampled before each step, so the frame already run by Up is counted too.
        // The 12 frames, 0.2 s, cover the whole bounce, including its return to 1.
        largest = std::max(largest, ScaleOf(button));
        driver.Step();
    }
    EXPECT_FLOAT_EQ(largest, 1.05f) << "the bounce passes the max scale";
    EXPECT_FLOAT_EQ(ScaleOf(button), 1.0f);
    EXPECT_FALSE(button.PointerPressed()) << "the press animation is over";
}

TEST_F(SpecialButtonTest, ReleasingBeforeTheSqueezeEndsStartsTheBounceFromTheStoredMinScale) {
    SpecialButton& button = Make();
    Pointer(PointerPhase::Down, kX, kY);
    driver.Step();
    // The first step delivers the press. This one moves the squeeze on by about a third of its
    // length, which leaves the scale strictly between 1 and 0.95.
    driver.Step();  // one frame of the 0.05 s squeeze
    const float reached = ScaleOf(button);
    ASSERT_GT(reached, 0.95f);
    ASSERT_LT(reached, 1.0f);
    Pointer(PointerPhase::Up, kX, kY);
    driver.Step();
    // The release makes the scale jump down to the minimum instead of going on from where the
    // squeeze had got to.
    EXPECT_FLOAT_EQ(ScaleOf(button), 0.95f) << "the bounce starts at min, not at " << reached;
}

TEST_F(SpecialButtonTest, TheScalesAreWorkedOutOnceFromTheTargetsOwnScale) {
    SpecialButton& button = Make();
    EXPECT_EQ(button.NormalAnimationScale(), glm::vec3(0.0f)) << "zero before the first press";
    // Changed after Make but before the first press, and the press still picks it up. From a scale
    // of 2 the limits are 2 × 0.95 = 1.9 and 2 × 1.05 = 2.1, and the button comes back to 2, not
    // to 1.
    button.GameObject().GetTransform().SetLocalScale(glm::vec3(2.0f));
    Down();
    EXPECT_EQ(button.NormalAnimationScale(), glm::vec3(2.0f));
    EXPECT_EQ(button.MinAnimationScale(), glm::vec3(1.9f));
    EXPECT_EQ(button.MaxAnimationScale(), glm::vec3(2.1f));
    Up();
    Frames(10);
    EXPECT_FLOAT_EQ(ScaleOf(button), 2.0f);
}

TEST_F(SpecialButtonTest, AtTheLowestQualityTheButtonNeverAnimates) {
    // Built before Make, so the lowest level is already in force when the button wakes and
    // EnableAnimation is off from its first step.
    eng::quality::QualitySettings quality(eng::quality::DefaultQualityPresets(), 0);
    SpecialButton& button = Make();
    EXPECT_FALSE(button.EnableAnimation);
    Down();
    Frames(3);
    EXPECT_FLOAT_EQ(ScaleOf(button), 1.0f);
    // The pointer is still down here, so PointerPressed follows the press animation and not the
    // finger.
    EXPECT_FALSE(button.PointerPressed());
    Up();
    EXPECT_EQ(contracts.Take(), (Strings{"click", "sound ButtonClick", "vibration 5"})) << "it still works";
}

TEST_F(SpecialButtonTest, TwoOwnersLockItAndOnlyTheLastUnlockEnablesIt) {
    SpecialButton& button = Make();
    // Only the addresses matter: they serve as two distinct owners, and the equal values show that
    // owners are told apart by pointer.
    const int tutorial = 0, dialog = 0;
    struct Step {
        bool locked;
        const void* owner;
        bool enabled;
        std::size_t owners;
    };
    // Locks are held per owner, not counted. The dialog locking twice leaves two owners, so its
    // single unlock is enough later; the tutorial unlocking a second time changes nothing, and the
    // button stays disabled until the dialog lets go.
    const std::vector<Step> steps = {
        {true, &tutorial, false, 1}, {true, &dialog, false, 2}, {true, &dialog, false, 2},
        {false, &tutorial, false, 1}, {false, &tutorial, false, 1}, {false, &dialog, true, 0},
    };
    for (const auto& s : steps) {
        button.Lock(s.locked, s.owner);
        EXPECT_EQ(button.Enabled(), s.enabled);
        EXPECT_EQ(button.Locks().size(), s.owners);
    }
    button.Lock(true, &tutorial);
    contracts.Take();
    Down();
    Up();
    // Stricter than a button that is not interactable, which still gives its sound and vibration.
    EXPECT_EQ(contracts.Take(), Strings{}) << "a locked button receives no pointer input";
}

TEST_F(SpecialButtonTest, BeforeClickListenersRunBeforeTheClickUntilRemoved) {
    SpecialButton& button = Make();
    // Adding a listener returns the id that removes it; listeners run in the order they were
    // added.
    const auto first = button.AddBeforeClickListner([this] { contracts.journal.push_back("before 1"); });
    button.AddBeforeClickListner([this] { contracts.journal.push_back("before 2"); });
    Down();
    Up();
    EXPECT_EQ(contracts.Take(), (Strings{"before 1", "before 2", "click", "sound ButtonClick", "vibration 5"}));
    button.RemoveBeforeClickListner(first);
    button.RemoveBeforeClickListner(9999);  // unknown: nothing happens
    Down();
    Up();
    EXPECT_EQ(contracts.Take(), (Strings{"before 2", "click", "sound ButtonClick", "vibration 5"}));
}

// The move is (animation pivot − rect pivot) × size × (old scale − new scale). For pivot 0, 0 that
// is −0.5 × 100 × 0.5 = −25 on both axes, taking 10, 20 to −15, −5. For pivot 1, 0.5 it is +25 on
// x alone, giving 35, 20.
TEST_F(SpecialButtonTest, ThePositionKeepsTheAnimationPivotInPlace) {
    SpecialButton& button = Make();  // 100 × 100, pivot at the top left (see PlaceTopLeft)
    auto* rect = button.ScaleTarget();
    ASSERT_NE(rect, nullptr);
    rect->SetPivot({0.5f, 0.5f});
    rect->SetAnchoredPosition({10, 20});
    struct Case {
        glm::vec2 pivot;
        glm::vec2 expected;  // at scale 1 → 0.5
    };
    const std::vector<Case> cases = {
        {{0.5f, 0.5f}, {10, 20}},   // the middle stays: no move
        {{0, 0}, {-15, -5}},        // the lower-left corner stays: the middle moves towards it
        {{1, 0.5f}, {35, 20}},
    };
    for (const auto& c : cases) {
        button.AnimationPivot = c.pivot;
        const glm::vec2 at = button.GetCorrectPositionByScale(glm::vec3(1.0f), glm::vec3(0.5f));
        EXPECT_FLOAT_EQ(at.x, c.expected.x) << c.pivot.x << "," << c.pivot.y;
        EXPECT_FLOAT_EQ(at.y, c.expected.y) << c.pivot.x << "," << c.pivot.y;
    }
}

TEST_F(SpecialButtonTest, DisablingMidPressPutsTheTargetBackAtOnce) {
    SpecialButton& button = Make();
    // A pivot different from the rect's own is needed, or the squeeze would change only the scale
    // and there would be no position to restore. Here the rect pivot is the top left, so the shift
    // is along y: 100 × 0.05 = 5 units.
    button.AnimationPivot = {0, 0};
    auto* rect = button.ScaleTarget();
    const glm::vec2 rest = rect->AnchoredPosition();
    Down();
    Frames(5);
    ASSERT_NE(rect->AnchoredPosition(), rest) << "the squeeze moved it to keep the corner";
    // No frame is run after this, so scale and position must be restored inside the disabling
    // itself, not by a later animation step.
    button.SetEnabled(false);
    EXPECT_FLOAT_EQ(ScaleOf(button), 1.0f);
    EXPECT_FLOAT_EQ(rect->AnchoredPosition().x, rest.x);
    EXPECT_FLOAT_EQ(rect->AnchoredPosition().y, rest.y);
}

TEST_F(SpecialButtonTest, WithoutItsContractsAPressStillClicksAndItHearsThemWhenTheyArrive) {
    // Has to come before Make, whose step would otherwise resolve the contracts.
    contracts.UnregisterAll();
    SpecialButton& button = Make();
    EXPECT_FALSE(button.Resolved());
    Down();
    Up();
    EXPECT_EQ(contracts.Take(), Strings{"click"});
    contracts.RegisterFeedback();
    // One frame after the contracts appear is enough for the waiting button to pick them up; it
    // does not have to be made again.
    driver.Step();
    ASSERT_TRUE(button.Resolved());
    Down();
    Up();
    EXPECT_EQ(contracts.Take(), (Strings{"click", "sound ButtonClick", "vibration 5"}));
}

TEST(SpecialButtonContent, ATemplateSetsItsFieldsAndABadFieldIsRefusedNamingIt) {
    eng::Engine engine;
    eng::ui::RegisterUiComponentTypes();
    Nimbrel::Gui::RegisterGuiComponentTypes();
    dwtest::TemplateFolder folder;
    folder.Write("Play", {{"name", "Play"},
                          {"components",
                           {dwtest::Component("RectTransform", nlohmann::json::object()),
                            dwtest::Component("SpecialButton", {{"clickSound", "LevelComplete"},
                                                                {"vibroType", 2},
                                                                {"handlesLongPress", true},
                                                                {"longPressTimeout", 0.25},
                                                                {"animationPivot", {0, 1}},
                                                                {"minAnimationScale", {0.9, 0.9, 1}}})}}});
    // No frame follows, so the fields checked below are set by Instantiate itself.
    auto& object = eng::Templates::Instantiate("Play");
    auto* button = object.GetComponent<SpecialButton>();
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->ClickSound, SpecialButton::SoundType::LevelComplete);
    EXPECT_EQ(button->VibroType, 2);
    EXPECT_TRUE(button->HandlesLongPress);
    EXPECT_FLOAT_EQ(button->LongPressTimeout, 0.25f);
    EXPECT_EQ(button->AnimationPivot, glm::vec2(0, 1));
    // The template gives each axis its own value, and z stays at 1. Setting the minimum leaves the
    // maximum at its default.
    EXPECT_EQ(button->_settingMinAnimationScale, glm::vec3(0.9f, 0.9f, 1));
    EXPECT_EQ(button->_settingMaxAnimationScale, glm::vec3(1.05f)) << "unset fields keep their defaults";

    // Each row holds one faulty component and the full path of the field at fault. Inside a list
    // the path goes down to the entry, as with colors[0].color for an entry that has an id but no
    // color.
    folder.ExpectRefused({
        {dwtest::Component("SpecialButton", {{"clickSound", "Boom"}}), "components[0].fields.clickSound", "Boom"},
        {dwtest::Component("SpecialButton", {{"longPressTimeout", -1}}), "components[0].fields.longPressTimeout", "0"},
        {dwtest::Component("SpecialButton", {{"scaleTarget", "/abs"}}), "components[0].fields.scaleTarget", "path"},
        {dwtest::Component("ColorsMap", {{"colors", {{{"id", "gold"}}}}}), "components[0].fields.colors[0].color", "required"},
        {dwtest::Component("SpritesMap", {{"sprites", {{{"id", "coin"}, {"sprite", 3}}}}}),
         "components[0].fields.sprites[0].sprite", "string"},
    });
}

}  // namespace
