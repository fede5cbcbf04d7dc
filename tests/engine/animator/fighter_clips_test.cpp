// The shipped fighter clips and content/animators/Fighter.json, played on a figure with
// the fighter model's parts: every state the game plays is there, every path finds its
// part, and the clips look like what they are named (a kick reaches out at its hit frame,
// a stagger bends the body, a run swings the legs, a cheer raises a hand over the head).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/animation/animation_clip_file.h"
#include "engine/animator/animator_fixture.h"
#include "engine/support/log_capture.h"
#include "engine/transform.h"
#include "engine/ui/object_path.h"

namespace {

using animatortest::AnimatorTest;

// The checkout's content folder, found from this file: tests/engine/animator/ -> root.
std::filesystem::path Content() {
    // Four steps up: the first drops the file name and gives animator, then engine, tests and the
    // root. Moving this file to another depth means changing the count.
    return std::filesystem::path(__FILE__).parent_path().parent_path().parent_path().parent_path() / "content";
}

// These names serve both as states, for Play and FindState, and as clips, for EventsOf. The five
// lists together must name the controller's whole set of states, 18 in all, so a new state belongs
// in one of them.
const std::vector<std::string> kKickClips = {"Kik1", "Kik2", "Kik3", "Kik4", "Kik5", "Kik6"};
const std::vector<std::string> kDamages = {"Damage1", "Damage2", "Damage3"};
const std::vector<std::string> kRuns = {"Run1", "Run2"};
const std::vector<std::string> kWins = {"Win1", "Win2", "Win3", "Win4"};
const std::vector<std::string> kIdles = {"Idle1", "Idle2", "Idle3"};

// Builds the figure and loads the real controller once per test. Part names and nesting must match
// the paths in the clips, such as "Hips/Spine/Head".
class FighterClipsTest : public AnimatorTest {
protected:
    FighterClipsTest() {
        engine.GetTime().maximumDeltaTime = 10;
        // The fighter figure at its default build: pivots at the joints, ".L" on +x.
        eng::SceneObject& hips = Part("Hips", object, {0, 0.9f, 0});
        eng::SceneObject& spine = Part("Spine", hips, {0, 0.08f, 0});
        // Part returns the new child, so nested calls build a chain from the inside out: Head is
        // made under Spine first, then HatSlot under Head.
        Part("HatSlot", Part("Head", spine, {0, 0.44f, 0}), {0, 0.28f, 0});
        for (const float side : {1.0f, -1.0f}) {
            const std::string s = side > 0 ? ".L" : ".R";
            // The sign of `side` places the shoulder at x = 0.245 or -0.245. The lower parts hang
            // straight down, which puts a resting hand 0.84 above the figure's origin and the
            // head's pivot at 1.42.
            Part("Hand" + s, Part("LowerArm" + s, Part("UpperArm" + s, spine, {side * 0.245f, 0.36f, 0}), {0, -0.26f, 0}),
                 {0, -0.24f, 0});
            Part("Foot" + s, Part("LowerLeg" + s, Part("UpperLeg" + s, hips, {side * 0.1f, -0.05f, 0}), {0, -0.38f, 0}),
                 {0, -0.38f, 0});
        }
        // The controller file names its clips; the callback turns each name into a file, for
        // example "Kik1" into content/animations/Kik1.json.
        controller = eng::ReadAnimatorController(
            nlohmann::json::parse(std::ifstream(Content() / "animators" / "Fighter.json")), "animators/Fighter.json",
            "Fighter", [](const std::string& clip) {
                return eng::LoadAnimationClipFile(Content() / "animations" / (clip + ".json"));
            });
        animator.SetController(controller);
    }
    eng::SceneObject& Part(const std::string& name, eng::SceneObject& parent, glm::vec3 at) {
        eng::SceneObject& part = eng::SceneObject::Create(name);
        part.SetParent(&parent);
        // Set after the parent, so that `at` counts from the parent's joint.
        part.GetTransform().SetLocalPosition(at);
        return part;
    }
    // The path starts below the figure's root object and must name an existing part, because the
    // result is dereferenced directly.
    glm::vec3 Where(const char* path) { return eng::ui::FindByPath(object, path)->GetTransform().Position(); }
    // The state must exist: FindState gives a negative number for an unknown name, which the cast
    // would turn into a huge index.
    float Length(const std::string& state) const {
        return controller->States()[static_cast<std::size_t>(controller->FindState(state))].clip->Length();
    }
    // Plays `state` from its start in 1/64 s frames for `seconds`.
    void PlayFor(const std::string& state, double seconds) {
        animator.Play(state);
        // 1/64 is exact in binary, so `t` gathers no rounding error. The number of frames is
        // rounded up: 0.3 s gives 20 frames, or 0.3125 s.
        for (double t = 0; t < seconds; t += 1.0 / 64) engine.Frame(1.0 / 64);
    }
    // Keeps the controller's order, which the tests compare along with the names.
    std::vector<std::string> EventsOf(const std::string& clip) const {
        std::vector<std::string> out;
        for (const auto& e : controller->EventsOf(clip)) out.push_back(e.functionName);
        return out;
    }

    std::shared_ptr<const eng::AnimatorController> controller;
};

const char* kFoot = "Hips/UpperLeg.R/LowerLeg.R/Foot.R";
const char* kKnee = "Hips/UpperLeg.R/LowerLeg.R";

TEST_F(FighterClipsTest, EveryStateTheGamePlaysIsThereAndEveryPathFindsItsPart) {
    // Must exist before the states are played, since it is the playing that would log a path
    // without a part.
    dwtest::LogCapture log;
    std::vector<std::string> all;
    for (const auto* group : {&kKickClips, &kDamages, &kRuns, &kWins, &kIdles}) all.insert(all.end(), group->begin(), group->end());
    // Equal counts, together with finding each listed name below, mean that the controller has no
    // state beyond the lists.
    EXPECT_EQ(controller->States().size(), all.size());
    for (const std::string& state : all) {
        // Stops the test on a missing state, before Length would index with -1.
        ASSERT_GE(controller->FindState(state), 0) << state;
        // The extra 0.25 s also runs the end of the clip and whatever follows it.
        PlayFor(state, Length(state) + 0.25);
    }
    EXPECT_EQ(controller->DefaultState(), controller->FindState("Idle1"));
    EXPECT_GE(controller->FindParameter("mirror"), 0);
    // The message is evaluated just when the check fails, so the [0] is reached with at least one
    // error in the list.
    EXPECT_TRUE(log.OfType(eng::LogType::Error).empty()) << log.OfType(eng::LogType::Error)[0].condition;
}

TEST_F(FighterClipsTest, AKickReachesOutAtItsHitFrameAndEndsBackInTheGuard) {
    // Both rest positions have to be read before the first Play, as the clips move these parts.
    const glm::vec3 footAtRest = Where(kFoot);
    const glm::vec3 kneeAtRest = Where(kKnee);
    for (const std::string& kick : kKickClips) {
        EXPECT_EQ(EventsOf(kick), (std::vector<std::string>{"IsWalkingFalse", "AttackEvent", "AttackEventBoss",
                                                            "IdleEvent", "IdleEventBoss"}))
            << kick;
        float reach = 0;
        // The handler runs inside engine.Frame, when the event fires. If it never fires, `reach`
        // stays 0 and the check below fails.
        auto hit = animator.OnEvent("AttackEvent", [&](const eng::AnimationEvent&) {
            // The larger of the two distances counts, so a kick that strikes with the knee passes
            // as well.
            reach = std::max(glm::length(Where(kFoot) - footAtRest), glm::length(Where(kKnee) - kneeAtRest));
        });
        PlayFor(kick, Length(kick) + 0.25);
        // The handler holds a reference to this round's `reach`, so it has to go before the round
        // ends.
        hit.Dispose();
        EXPECT_GT(reach, 0.4f) << kick << ": the right foot or knee is this far from where it rests at the hit";
        // Index 1 is AttackEvent in the order compared above. With a kick of 1 s that hits at 0.4
        // s, each stagger would have to last longer than 0.6 s.
        const auto& hitEvent = controller->EventsOf(kick)[1];
        for (const std::string& damage : kDamages) {
            EXPECT_GT(Length(damage), Length(kick) - hitEvent.time)
                << damage << " must outlast the rest of " << kick << ", so the kick's end sends both to idle";
        }
        EXPECT_EQ(animator.GetCurrentAnimatorStateInfo(0).name, "Idle1") << kick << " settles back into the guard";
    }
}

TEST_F(FighterClipsTest, MirroredTheRightKickIsALeftKick) {
    // Plays Kik1 with the given mirror setting and returns where `foot` was when the hit event
    // fired. The bool is set before Play so that the whole clip runs with it.
    auto footAtHit = [&](const char* foot, bool mirror) {
        glm::vec3 at{};
        animator.SetBool("mirror", mirror);
        auto hit = animator.OnEvent("AttackEvent", [&](const eng::AnimationEvent&) { at = Where(foot); });
        PlayFor("Kik1", Length("Kik1"));
        return at;
    };
    const glm::vec3 right = footAtHit(kFoot, false);
    const glm::vec3 left = footAtHit("Hips/UpperLeg.L/LowerLeg.L/Foot.L", true);
    // Mirroring flips the sign of x and keeps height and depth; this compares directly because the
    // figure is built symmetrically around x = 0.
    EXPECT_NEAR(left.x, -right.x, 1e-4f);
    EXPECT_NEAR(left.y, right.y, 1e-4f);
    EXPECT_NEAR(left.z, right.z, 1e-4f);
}

TEST_F(FighterClipsTest, AStaggerBendsTheBodyAndEndsInIdle) {
    for (const std::string& damage : kDamages) {
        EXPECT_EQ(EventsOf(damage), (std::vector<std::string>{"IsWalkingFalse", "IdleEvent", "IdleEventBoss"})) << damage;
        PlayFor(damage, 0.3);
        const glm::quat spine = eng::ui::FindByPath(object, "Hips/Spine")->GetTransform().Rotation();
        // A rotation's angle is 2 acos(w). The absolute value is there because q and -q are the
        // same rotation, and the cap at 1 keeps rounding from pushing acos out of its range. The
        // 15 degree limit corresponds to |w| of about 0.991.
        const float degrees = glm::degrees(2 * std::acos(std::min(1.0f, std::abs(spine.w))));
        EXPECT_GT(degrees, 15) << damage << ": the spine turned this far from upright";
    }
}

TEST_F(FighterClipsTest, ARunSwingsTheLegsInTurnAndSaysItWalks) {
    const char* left = "Hips/UpperLeg.L/LowerLeg.L/Foot.L";
    for (const std::string& run : kRuns) {
        EXPECT_EQ(EventsOf(run), std::vector<std::string>{"IsWalkingTrue"}) << run;
        EXPECT_TRUE(controller->States()[static_cast<std::size_t>(controller->FindState(run))].loop) << run;
        // A single frame shows the pose right at the start of the run.
        PlayFor(run, 1.0 / 64);
        const float ahead = Where(left).z - Where(kFoot).z;
        // PlayFor starts the clip again, so this samples half a cycle from the start, not half a
        // cycle after the frame above.
        PlayFor(run, Length(run) / 2);
        const float behind = Where(left).z - Where(kFoot).z;
        EXPECT_GT(ahead, 0.2f) << run << ": the left foot leads first";
        EXPECT_LT(behind, -0.2f) << run << ": half a cycle later the right one does";
    }
}

TEST_F(FighterClipsTest, ACheerRaisesAHandOverTheHead) {
    for (const std::string& win : kWins) {
        float highest = -1;
        animator.Play(win);
        // 160 frames are 2.5 s. The loop is written out because the hands must be measured after
        // each frame.
        for (int frame = 0; frame < 160; ++frame) {
            engine.Frame(1.0 / 64);
            // Read anew each frame, so a jump that lifts the whole body does not count as a raised
            // hand. The height is that of the head's pivot, not its top.
            const float head = Where("Hips/Spine/Head").y;
            highest = std::max({highest, Where("Hips/Spine/UpperArm.L/LowerArm.L/Hand.L").y - head,
                                Where("Hips/Spine/UpperArm.R/LowerArm.R/Hand.R").y - head});
        }
        EXPECT_GT(highest, 0.1f) << win << ": a hand this far above the head at its highest";
    }
}

TEST_F(FighterClipsTest, LoopingClipsEndInThePoseTheyStartIn) {
    for (const auto& clip : controller->Clips()) {
        if (clip->GetWrapMode() != eng::WrapMode::Loop) continue;
        for (const auto& track : clip->Tracks()) {
            // The angle between the first and last rotation, from their dot product. In float, the
            // nearest value below 1 already gives about 0.04 degrees, over the limit, so the two
            // rotations have to agree down to rounding.
            const float turn = glm::degrees(2 * std::acos(std::min(
                                   1.0f, std::abs(glm::dot(track.SampleRotation(0), track.SampleRotation(clip->Length()))))));
            EXPECT_LT(turn, 0.01f) << clip->Name() << " " << track.Path();
        }
    }
}

}  // namespace
