// The tap tutorial: the hand's pulse, the tap texts' cadence, place and fades, the stop,
// and which tutor is the instance.
#include <gtest/gtest.h>

#include "core/info_systems/infos.h"
#include "core/singleton.h"
#include "engine/engine.h"
#include "engine/random.h"
#include "engine/scene_object.h"
#include "engine/support/probe.h"
#include "engine/transform.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "gameplay/boss/tap_tap_tutor.h"
#include "gameplay/gameplay_component_types.h"

namespace {

using Nimbrel::HyperCasualTemplate::TapTapTutor;

// Runs a TapTapTutor on a small panel built in code and reads alpha, scale and position after
// counted frames. StartTapTutor fades the tutorial in and starts a pulse whose half cycles last 1
// s; each one adds to _tapLoopCounter, and the even counts bring a new text into the tutorial. A
// text fades in, stays, fades out and is switched off, while _tapTexts still refers to it.
// StopTapTutor ends the pulse, destroys the texts and sets the counter back to 0, so a second
// start begins like the first.
constexpr double kFrame = 1.0 / 16;  // binary-exact, so the tweens' ends fall on frames

class TapTutorTest : public ::testing::Test {
protected:
    TapTutorTest() {
        dwtest::NoPhysicsSteps(engine);
        Nimbrel::HyperCasualTemplate::RegisterGameplayComponentTypes();  // the tutor's copier
        // A fixed seed gives the texts the same random places on every run.
        eng::Random::InitState(3);
        auto& root = eng::SceneObject::Create("Panel");
        auto& tutorial = eng::SceneObject::Create("TapTutorial", &root);
        tutorial.AddComponent<eng::RectTransform>();
        group = &tutorial.AddComponent<eng::ui::CanvasGroup>();
        group->SetAlpha(0);
        hand = &eng::SceneObject::Create("Hand", &tutorial).AddComponent<eng::ui::Image>();
        area = &eng::SceneObject::Create("SpawnArea", &tutorial).AddComponent<eng::RectTransform>();
        area->SetAnchoredPosition({100, 200});
        // Centred on (100, 200), 400 by 200 spans x from -100 to 300 and y from 100 to 300, the
        // bounds a text's place is checked against.
        area->SetSizeDelta({400, 200});
        textTemplate = &eng::SceneObject::Create("TapText", &root);
        // The template itself is off, so an active text shows that the tutor switched it on.
        textTemplate->SetActive(false);
        textTemplate->AddComponent<eng::RectTransform>();
        textTemplate->AddComponent<eng::ui::CanvasGroup>();
        tutor = &root.AddComponent<TapTapTutor>();
        tutor->_tapTutorial = group;
        tutor->_hand = hand;
        tutor->_textSpawnArea = area;
        tutor->_tapTextTemplate = textTemplate;
    }

    void Seconds(double seconds) {
        // Adding 0.5 rounds to the nearest whole frame: 0.125 s is 2 frames and kFrame is 1.
        for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5); ++i) engine.Frame(kFrame);
    }
    float HandScale() const { return hand->GameObject().GetTransform().LocalScale().x; }
    // The texts made so far that are still objects.
    std::vector<eng::SceneObject*> Texts() const {
        std::vector<eng::SceneObject*> alive;
        // Get() gives null once the object is destroyed; a text that has merely faded out still
        // counts.
        for (const auto& text : tutor->_tapTexts) {
            if (auto* object = text.Get()) alive.push_back(object);
        }
        return alive;
    }
    static float AlphaOf(eng::SceneObject& text) { return text.GetComponent<eng::ui::CanvasGroup>()->Alpha(); }

    eng::Engine engine;
    eng::ui::CanvasGroup* group = nullptr;
    eng::ui::Image* hand = nullptr;
    eng::RectTransform* area = nullptr;
    eng::SceneObject* textTemplate = nullptr;
    TapTapTutor* tutor = nullptr;
};

TEST_F(TapTutorTest, TheTutorialFadesInAndTheHandPulsesToAQuarterLargerAndBackEveryTwoSeconds) {
    hand->GameObject().GetTransform().SetLocalScale(glm::vec3(3));
    tutor->StartTapTutor();
    EXPECT_FLOAT_EQ(HandScale(), 1) << "it starts from 1";
    Seconds(0.25);
    EXPECT_FLOAT_EQ(group->Alpha(), 1);
    // Each pair is the seconds since the last check and the scale expected then. With the 0.25 s
    // above, the checks fall at 1, 2, 3 and 4 s, the ends of the half cycles.
    const std::pair<double, float> pulse[] = {{0.75, 1.25f}, {1.0, 1.0f}, {1.0, 1.25f}, {1.0, 1.0f}};
    for (const auto& [after, scale] : pulse) {
        Seconds(after);
        EXPECT_FLOAT_EQ(HandScale(), scale);
    }
    EXPECT_EQ(tutor->_tapLoopCounter, 4) << "one count a half cycle";
}

TEST_F(TapTutorTest, ATextComesEverySecondHalfCycleInsideTheAreaShownAfterATenthAndGoneByTwoSeconds) {
    tutor->StartTapTutor();
    Seconds(1.0);
    EXPECT_TRUE(Texts().empty()) << "the first half cycle makes none";
    Seconds(1.0);
    ASSERT_EQ(Texts().size(), 1u);
    // The reference stays good to the end of the test, because a faded text is switched off and
    // not destroyed.
    eng::SceneObject& text = *Texts().front();
    EXPECT_EQ(text.Parent(), &group->GameObject());
    EXPECT_TRUE(text.ActiveSelf());
    EXPECT_FLOAT_EQ(AlphaOf(text), 0);
    const glm::vec2 at = text.GetComponent<eng::RectTransform>()->AnchoredPosition();
    EXPECT_GE(at.x, -100.0f);
    EXPECT_LE(at.x, 300.0f);
    EXPECT_GE(at.y, 100.0f);
    EXPECT_LE(at.y, 300.0f);
    // An anchored position is measured from the anchors, so the text must share the area's for the
    // bounds above to mean the area.
    EXPECT_EQ(text.GetComponent<eng::RectTransform>()->AnchorMin(), area->AnchorMin());

    Seconds(0.125);
    EXPECT_FLOAT_EQ(AlphaOf(text), 1) << "shown after 0.1 s";
    // This comes 1.5 s after the text was made, 3.5 s into the tutorial. The two steps of 0.25 s
    // that follow reach the middle and the end of the fade.
    Seconds(1.375);
    EXPECT_FLOAT_EQ(AlphaOf(text), 1) << "still shown at 1.5 s";
    Seconds(0.25);
    EXPECT_GT(AlphaOf(text), 0);
    EXPECT_LT(AlphaOf(text), 1);
    Seconds(0.25);
    EXPECT_FLOAT_EQ(AlphaOf(text), 0);
    EXPECT_FALSE(text.ActiveSelf()) << "switched off once faded";
    EXPECT_EQ(Texts().size(), 2u) << "the next came at 4 s";
}

TEST_F(TapTutorTest, StopDestroysEveryTextEndsThePulseAndClearsTheTutorialForAFreshStart) {
    tutor->StartTapTutor();
    Seconds(4.0);
    ASSERT_EQ(Texts().size(), 2u);
    // Copied before the stop, so the test can still follow the texts whatever the tutor does with
    // its own list.
    std::vector<eng::WeakRef<eng::SceneObject>> made(tutor->_tapTexts.begin(), tutor->_tapTexts.end());
    tutor->StopTapTutor();
    // Gives the engine a frame to carry out the destruction.
    Seconds(kFrame);
    for (const auto& text : made) EXPECT_EQ(text.Get(), nullptr);
    EXPECT_FLOAT_EQ(group->Alpha(), 0);
    EXPECT_EQ(tutor->_tapLoopCounter, 0);
    // Read after the stop, wherever the pulse left it; only a change from here on matters.
    const float scale = HandScale();
    Seconds(0.5);
    EXPECT_FLOAT_EQ(HandScale(), scale) << "the pulse is over";

    tutor->StartTapTutor();
    Seconds(1.0);
    EXPECT_TRUE(Texts().empty()) << "the count starts again from 0";
    Seconds(1.0);
    EXPECT_EQ(Texts().size(), 1u);
}

TEST_F(TapTutorTest, TheNewestTutorAliveIsTheInstance) {
    EXPECT_EQ(TapTapTutor::instance(), tutor);
    auto& second = eng::SceneObject::Create("Second").AddComponent<TapTapTutor>();
    EXPECT_EQ(TapTapTutor::instance(), &second);
    engine.Destroy(second.GameObject());
    Seconds(kFrame);
    EXPECT_EQ(TapTapTutor::instance(), tutor) << "the earlier one again, not a freed one";
}

}  // namespace
