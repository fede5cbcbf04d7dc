// The virtual joysticks: reference-screen scaling, dead zone and full deflection, axis
// locks, the preset anchor, and the dynamic anchor that jumps or trails the finger.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/support/log_capture.h"
#include "modules/input/input_scene.h"
#include "utils/nimbrel_log.h"

namespace {

using input_test::InputScene;
using input_test::MInput;

// Compares each axis on its own, since the stick outputs are rounded float quotients. A failure is
// reported at the lines in here, not at the caller's, so a test that loops over cases needs a
// SCOPED_TRACE to tell which one failed.
void ExpectNear(glm::vec2 actual, glm::vec2 expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

// Gives the suite its name and adds nothing to InputScene. Each test gets its own engine, queue
// and module. Unless a test passes another screen, the module runs on 1080 x 1920, where the scale
// factor is 1 and the authored pixel distances hold unchanged.
class Joysticks : public InputScene {};

TEST_F(Joysticks, DistancesScaleByTheScreenAreaAgainstTheReferenceScreen) {
    struct Case {
        glm::ivec2 screen;
        float factor;
    };
    // The factor is the ratio of areas, not of widths: 720 x 1280 is 921600 pixels against 2073600
    // for 1080 x 1920, which gives 0.444. Turning the screen on its side keeps the area and so the
    // factor.
    for (const auto& c : std::vector<Case>{{{1080, 1920}, 1.0f}, {{1920, 1080}, 1.0f}, {{720, 1280}, 0.44444f},
                                           {{2160, 3840}, 4.0f}}) {
        SCOPED_TRACE(std::to_string(c.screen.x) + " x " + std::to_string(c.screen.y));
        EXPECT_NEAR(MInput::ScreenScaleFactor(c.screen), c.factor, 1e-4);
    }
    auto& module = AddModule({}, {720, 1280});
    const auto& s = module.CurrentSettings();
    // Authored distances times 0.444: 150 becomes 66.667, 10 becomes 4.444, the trail of 180
    // becomes 80 and the anchor step of 7 becomes 3.111.
    EXPECT_NEAR(s._sJoystickMaxInputDistanceFromAnchor, 66.667f, 1e-3);
    EXPECT_NEAR(s._sJoystickMinInputDistanceFromAnchor, 4.444f, 1e-3);
    EXPECT_NEAR(s._dJoystickMaxInputDistanceFromAnchor, 66.667f, 1e-3);
    EXPECT_NEAR(s._dJoystickMinInputDistanceFromAnchor, 4.444f, 1e-3);
    EXPECT_NEAR(s._anchorPointMaxDistance, 80.0f, 1e-3);
    EXPECT_NEAR(s._anchorPointVelocity, 3.111f, 1e-3);
    // Swipe and tap distances are screen pixels and stay as authored.
    EXPECT_EQ(s._swipeResetDistance, 100);
    EXPECT_EQ(s._timedTapDistance, 40);
    EXPECT_EQ(module.AuthoredSettings()._sJoystickMaxInputDistanceFromAnchor, 150);

    // On that screen 66.7 px is already full deflection.
    Press({300, 300});
    Move({366.7f, 300});
    Frame();
    EXPECT_NEAR(glm::length(Contract()->CurrentStaticJoystickInput.Value()), 1.0f, 1e-3);

    // Enabling again scales the authored values, not the scaled ones.
    Release();
    module.SetEnabled(false);
    module.SetEnabled(true);
    // Scaling the already scaled value once more would give 66.667 * 0.444 = 29.6.
    EXPECT_NEAR(module.CurrentSettings()._sJoystickMaxInputDistanceFromAnchor, 66.667f, 1e-3);
}

TEST_F(Joysticks, AZeroFullDeflectionBecomesOnePixelAndTheStickStillWorks) {
    MInput::Settings settings;
    settings._sJoystickMaxInputDistanceFromAnchor = 0;
    settings._dJoystickMaxInputDistanceFromAnchor = 0;
    auto& module = AddModule(settings);
    EXPECT_EQ(module.CurrentSettings()._sJoystickMaxInputDistanceFromAnchor, 1);
    EXPECT_EQ(module.CurrentSettings()._dJoystickMaxInputDistanceFromAnchor, 1);
    // With the maximum raised to 1 the dead zone of 10 px is the larger of the two, so the span
    // between them is 1 - 10 = -9. Dividing the 20 - 10 px of travel by it would turn the stick
    // backwards, which the expected {1, 0} rules out.
    Press({300, 300});
    Move({320, 300});
    Frame();
    // Past the 10 px dead zone, with nothing left to deflect into: full deflection, no NaN.
    ExpectNear(Contract()->CurrentStaticJoystickInput.Value(), {1, 0});
    ExpectNear(Contract()->CurrentDynamicJoystickInput.Value(), {1, 0});
}

TEST_F(Joysticks, TheStaticStickIsStillInsideTheDeadZoneAndFullAtTheMaximumDistance) {
    struct Case {
        const char* name;
        glm::vec2 offset;  // from where the finger went down
        glm::vec2 output;
        MInput::ActiveAxes axes = MInput::ActiveAxes::BothXY;
    };
    // Output grows linearly from the dead zone's edge to the maximum: 80 px gives (80 - 10) / (150
    // - 10) = 0.5. The diagonal is measured by its length, so {90, 120} is 150 px and full, with
    // direction {0.6, 0.8}. With one axis locked the other is dropped before measuring: {80, 50}
    // counts as 80 px, not 94.
    const std::vector<Case> cases = {
        {"inside the dead zone", {5, 0}, {0, 0}},
        {"at the dead zone's edge", {10, 0}, {0, 0}},
        {"half way from the dead zone to full", {80, 0}, {0.5f, 0}},
        {"downwards", {0, -80}, {0, -0.5f}},
        {"at the maximum distance", {150, 0}, {1, 0}},
        {"beyond it", {300, 0}, {1, 0}},
        {"a diagonal of length 150", {90, 120}, {0.6f, 0.8f}},
        {"x only ignores the height", {80, 50}, {0.5f, 0}, MInput::ActiveAxes::OnlyX},
        {"y only ignores the width", {50, -80}, {0, -0.5f}, MInput::ActiveAxes::OnlyY},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MInput::Settings settings;
        settings._sJoysticActiveAxes = c.axes;
        AddModule(settings);
        const glm::vec2 anchor{500, 800};
        Press(anchor);
        EXPECT_EQ(Contract()->StaticJoystickInputStartPoint.Value(), anchor);
        EXPECT_FALSE(Contract()->StaticJoystickInputActive.Value()) << "not before the drag begins";
        Move(anchor + glm::vec2(0, 200));  // past the drag threshold first
        Frame();
        EXPECT_TRUE(Contract()->StaticJoystickInputActive.Value());
        // The move before this one left the finger 200 px above the anchor, so the dead zone cases
        // also show that a deflected stick returns to zero.
        Move(anchor + c.offset);
        Frame();
        ExpectNear(Contract()->CurrentStaticJoystickInput.Value(), c.output);
        Up(anchor + c.offset);
        Frame();
        EXPECT_FALSE(Contract()->StaticJoystickInputActive.Value());
        // Every case adds a module of its own, so the old one goes first; otherwise two modules
        // would share the scene.
        engine.Destroy(_module->GameObject());
        Frame();
    }
}

TEST_F(Joysticks, APresetAnchorHoldsTheStaticStickWhereverTheFingerGoesDown) {
    AddModuleWithPresetAnchor(AddPresetAnchor({540, 960}));
    EXPECT_EQ(Contract()->StaticJoystickInputStartPoint.Value(), glm::vec2(540, 960));
    Down({620, 960});
    Frame();
    // Active and deflected at once, without a drag.
    EXPECT_TRUE(Contract()->StaticJoystickInputActive.Value());
    // The finger lands 80 px right of the preset point, hence (80 - 10) / 140 = 0.5.
    ExpectNear(Contract()->CurrentStaticJoystickInput.Value(), {0.5f, 0});
    EXPECT_EQ(Contract()->StaticJoystickInputStartPoint.Value(), glm::vec2(540, 960));
    Up({620, 960});
    Frame();
    EXPECT_FALSE(Contract()->StaticJoystickInputActive.Value());
    // Readers must look at StaticJoystickInputActive to know that the finger is gone. The dynamic
    // stick differs: its output returns to zero on release.
    SCOPED_TRACE("the output keeps its last value");
    ExpectNear(Contract()->CurrentStaticJoystickInput.Value(), {0.5f, 0});
}

TEST_F(Joysticks, APresetAnchorThatIsMissingIsReportedAndTheFingerAnchorsInstead) {
    // Capturing has to start before AddModule, because the error is written while the module
    // binds.
    dwtest::LogCapture log;
    MInput::Settings settings;
    settings._usePresetAnchorPosition = true;
    AddModule(settings);
    const auto errors = log.OfType(eng::LogType::Error);
    // WritesEnabled is fixed at compile time. A build without log writes must stay silent, yet the
    // fallback to the finger's position below holds in both builds.
    if constexpr (Nimbrel::Utils::NimbrelLog::WritesEnabled) {
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].condition.find("_presetAnchor is not set"), std::string::npos) << errors[0].condition;
        EXPECT_NE(errors[0].condition.find("SetPresetAnchor"), std::string::npos);
    } else {
        EXPECT_TRUE(errors.empty());
    }
    Press({200, 200});
    EXPECT_EQ(Contract()->StaticJoystickInputStartPoint.Value(), glm::vec2(200, 200));
}

// AddModule runs the callback while the object is still inactive and activates it afterwards. The
// path can therefore name children that do not exist yet when it is set, as long as they are there
// by activation.
TEST_F(Joysticks, APresetAnchorNamedByPathIsLookedUpBelowTheModuleWhenTheStickBinds) {
    MInput::Settings settings;
    settings._usePresetAnchorPosition = true;
    auto& module = AddModule(settings, {kWidth, kHeight}, [](eng::SceneObject& object, MInput& m) {
        m.SetPresetAnchorPath("Sticks/Anchor", "scenes/Game.json: presetAnchor");
        // Made after the path is given, as content builds children after the components.
        auto& sticks = eng::SceneObject::Create("Sticks", &object);
        auto& rect = eng::SceneObject::Create("Anchor", &sticks).AddComponent<eng::RectTransform>();
        rect.SetAnchorMin({0, 0});
        rect.SetAnchorMax({0, 0});
        rect.SetAnchoredPosition({540, 960});
    });
    ASSERT_NE(module.PresetAnchor(), nullptr);
    EXPECT_EQ(module.PresetAnchor()->GameObject().Name(), "Anchor");
    EXPECT_EQ(Contract()->StaticJoystickInputStartPoint.Value(), glm::vec2(540, 960));
}

TEST_F(Joysticks, APresetAnchorPathThatFindsNothingIsReportedWithWhereItWasWritten) {
    dwtest::LogCapture log;
    MInput::Settings settings;
    settings._usePresetAnchorPosition = true;
    AddModule(settings, {kWidth, kHeight},
              [](eng::SceneObject&, MInput& m) { m.SetPresetAnchorPath("Anchor", "scenes/Game.json: presetAnchor"); });
    const auto errors = log.OfType(eng::LogType::Error);
    if constexpr (Nimbrel::Utils::NimbrelLog::WritesEnabled) {
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].condition.find("'Anchor' names no object with a RectTransform"), std::string::npos)
            << errors[0].condition;
        // The second argument of SetPresetAnchorPath takes no part in the lookup here; it comes
        // back in the message to show where the path was written.
        EXPECT_NE(errors[0].condition.find("(scenes/Game.json: presetAnchor)"), std::string::npos);
    } else {
        EXPECT_TRUE(errors.empty());
    }
    Press({200, 200});
    EXPECT_EQ(Contract()->StaticJoystickInputStartPoint.Value(), glm::vec2(200, 200));
}

TEST_F(Joysticks, WithoutSmoothingTheDynamicAnchorJumpsToHalfTheTrailBehindTheFinger) {
    MInput::Settings settings;
    settings._useSmoothAnchorMovement = false;
    AddModule(settings);
    Press({500, 500});
    EXPECT_EQ(Contract()->DynamicJoystickInputStartPoint.Value(), glm::vec2(500, 500));
    Move({650, 500});  // 150 px: within the 180 px trail, the anchor stays
    Frame();
    EXPECT_TRUE(Contract()->DynamicJoystickInputActive.Value());
    EXPECT_EQ(Contract()->DynamicJoystickInputStartPoint.Value(), glm::vec2(500, 500));
    ExpectNear(Contract()->CurrentDynamicJoystickInput.Value(), {1, 0});
    Move({800, 500});  // 300 px: the anchor jumps to 90 px behind
    Frame();
    ExpectNear(Contract()->DynamicJoystickInputStartPoint.Value(), {710, 500});
    // The jump comes before the output is computed: 90 px from the new anchor gives (90 - 10) /
    // 140, while 300 px from the old one would have given 1.
    ExpectNear(Contract()->CurrentDynamicJoystickInput.Value(), {80.0f / 140, 0});
    Move({715, 500});  // inside the dead zone around the new anchor
    Frame();
    ExpectNear(Contract()->CurrentDynamicJoystickInput.Value(), {0, 0});
    Up({715, 500});
    Frame();
    EXPECT_FALSE(Contract()->DynamicJoystickInputActive.Value());
}

TEST_F(Joysticks, WithSmoothingTheDynamicAnchorStepsTowardsTheFingerEachFrameUntilWithinTheTrail) {
    // The default settings have smoothing on, with a step of 7 px per frame.
    AddModule();
    Press({500, 500});
    Move({800, 500});
    Frame();
    // The drag leaves the anchor; the frame's step moves it 7 px.
    ExpectNear(Contract()->DynamicJoystickInputStartPoint.Value(), {507, 500});
    ExpectNear(Contract()->CurrentDynamicJoystickInput.Value(), {1, 0});
    // About 60 frames, far more than needed. After 17 steps the anchor is at 619, still 181 px
    // behind, so an 18th step follows and takes it to 626.
    Wait(1);
    // 18 steps bring it within 180 px (to 626, 174 px away), and there it stops.
    ExpectNear(Contract()->DynamicJoystickInputStartPoint.Value(), {626, 500});
    {
        SCOPED_TRACE("recomputed only at the next drag");
        ExpectNear(Contract()->CurrentDynamicJoystickInput.Value(), {1, 0});
    }
    Move({700, 500});
    Frame();
    // The finger is now 700 - 626 = 74 px from the anchor, and (74 - 10) / 140 is 64 / 140. Being
    // inside the trail, the anchor does not move this time.
    ExpectNear(Contract()->CurrentDynamicJoystickInput.Value(), {64.0f / 140, 0});
    Up({700, 500});
    Frame();
    ExpectNear(Contract()->CurrentDynamicJoystickInput.Value(), {0, 0});
    EXPECT_FALSE(Contract()->DynamicJoystickInputActive.Value());
    // Inactive, the anchor no longer follows.
    const glm::vec2 resting = Contract()->DynamicJoystickInputStartPoint.Value();
    Wait(0.5);
    EXPECT_EQ(Contract()->DynamicJoystickInputStartPoint.Value(), resting);
}

}  // namespace
