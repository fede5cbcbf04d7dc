// The small effects: splashes and stars, the self-deactivating splash, a ragdoll part back
// at rest when its fighter is put away, and the head piece back in place at the level's end.
#include "fighter_fixture.h"
#include "gameplay/animation_events/disabler.h"
#include "gameplay/animation_events/ragdoll_starter.h"

namespace fighters_test {
namespace {

using EffectsTest = FighterTest;

// MakeFighter leaves the stars active, so finding them hidden after Spawn proves that enabling the
// effects hides them. Turning the fighter off and on repeats this, so it isn't done on the first
// enable only.
TEST_F(EffectsTest, StarsHideWhenTheEffectsAreEnabledAndShowOnRequest) {
    Fighter f = MakeFighter("Enemy", {0, 0, 0});
    Spawn(f);
    EXPECT_FALSE(f.stars->ActiveSelf());
    f.effects->ShowStars();
    EXPECT_TRUE(f.stars->ActiveSelf());
    f.root->SetActive(false);
    f.root->SetActive(true);
    EXPECT_FALSE(f.stars->ActiveSelf());
}

TEST_F(EffectsTest, SplashesAreDrawnUniformlyAndAShownOneStaysShown) {
    Fighter f = MakeFighter("Enemy", {0, 0, 0});
    Spawn(f);
    int firsts = 0;
    const int draws = 400;
    for (int i = 0; i < draws; ++i) {
        // Both are hidden before each draw, so the one showing afterwards is the one just drawn.
        for (auto* splash : f.splashes) splash->SetActive(false);
        f.effects->ShowSplashes();
        // Unequal flags mean that exactly one splash shows: neither none nor both.
        ASSERT_NE(f.splashes[0]->ActiveSelf(), f.splashes[1]->ActiveSelf());
        firsts += f.splashes[0]->ActiveSelf() ? 1 : 0;
    }
    // Accepts 160 to 240 firsts out of 400.
    EXPECT_NEAR(firsts, draws / 2, 40);  // about five standard deviations
    // No hiding this time. One splash still shows from the last draw, and the chance that 20 even
    // draws all miss the other is 1 in 2^20, about one in a million. Both showing at the end means
    // that a draw never hides the earlier splash.
    for (int i = 0; i < 20; ++i) f.effects->ShowSplashes();
    EXPECT_TRUE(f.splashes[0]->ActiveSelf() && f.splashes[1]->ActiveSelf());
}

TEST_F(EffectsTest, ASplashWithADisablerGoesAfterItsDelayCountedAgainOnEachShow) {
    auto& splash = eng::SceneObject::Create("Splash");
    splash.SetActive(false);
    // Set while inactive, so that the first countdown already uses 3 s.
    splash.AddComponent<Disabler>().delay = 3;
    splash.SetActive(true);
    Seconds(2.9);
    EXPECT_TRUE(splash.ActiveSelf());
    // Shown again before it went: the full delay starts over.
    splash.SetActive(false);
    splash.SetActive(true);
    // A countdown left over from the first show would end 0.1 s into this one, so still being
    // shown after 2.9 s proves the restart.
    Seconds(2.9);
    EXPECT_TRUE(splash.ActiveSelf());
    // 3.1 s since the second show, just past the delay.
    Seconds(0.2);
    EXPECT_FALSE(splash.ActiveSelf());
}

TEST_F(EffectsTest, ARagdollPartPutAwayComesBackAtRestAndStill) {
    Fighter f = MakeFighter("Enemy", {0, 0, 0});
    eng::SceneObject& arm = *eng::ui::FindByPath(*f.model, "Hips/Spine/UpperArm.L");
    // Added before Spawn, while the arm is still in its rest pose, which is the pose the component
    // has to remember.
    auto& starter = arm.AddComponent<RagdollStarter>();
    Spawn(f);
    const glm::vec3 restPos = arm.GetTransform().LocalPosition();
    const glm::quat restRot = arm.GetTransform().LocalRotation();
    EXPECT_EQ(starter.basePos, restPos);
    // The animator goes off first, or it would keep posing the arm that the ragdoll should drop.
    // Doing this by hand instead of through RagdollEvent leaves out the push.
    f.anim->SetEnabled(false);
    f.ragdoll->SetRagdollActive(true);
    Seconds(0.5);  // it falls
    // Without a real change of pose the checks below would pass even if nothing were restored.
    ASSERT_NE(arm.GetTransform().LocalRotation(), restRot);
    f.root->SetActive(false);
    // No frame has run since the fighter was put away, so the pose is restored by the disabling
    // itself, not on the next enable.
    EXPECT_EQ(arm.GetTransform().LocalPosition(), restPos);
    EXPECT_EQ(arm.GetTransform().LocalRotation(), restRot);
    auto* body = arm.GetComponent<eng::physics::Rigidbody>();
    // The test assigns neither rb nor characterJoint; the component has to find both on its own
    // object.
    ASSERT_EQ(starter.rb, body);
    EXPECT_EQ(body->Velocity(), glm::vec3(0));
    EXPECT_EQ(body->AngularVelocity(), glm::vec3(0));
    EXPECT_NE(starter.characterJoint, nullptr);
}

TEST_F(EffectsTest, AResetHeadIsBackUnderItsParentAtRestHiddenAndTheWornPiecesShowAgain) {
    Fighter f = MakeFighter("Enemy", {0, 0, 0});
    CharactersInfo& enemy = MakeEnemy(f);
    Spawn(f);
    Seconds(0.3);
    // The rest pose is saved by now; exploding the head earlier would leave nothing to go back to.
    ASSERT_TRUE(enemy.firstStart);
    const glm::vec3 restPos = f.looseHat->GetTransform().LocalPosition();
    auto* body = f.looseHat->GetComponent<eng::physics::Rigidbody>();
    EXPECT_EQ(enemy._headParts, body);
    enemy.HeadExplode();
    Seconds(0.5);
    // The piece flies as an object of its own, so the reset has to restore the parent as well as
    // the pose.
    ASSERT_EQ(f.looseHat->Parent(), nullptr);
    ASSERT_GT(glm::length(f.looseHat->GetTransform().Position() - f.hatSlot->GetTransform().Position()), 0.5f);
    enemy.ResetHead();
    EXPECT_EQ(f.looseHat->Parent(), f.hatSlot);
    EXPECT_EQ(f.looseHat->GetTransform().LocalPosition(), restPos);
    // The fixture never turns the loose hat, so its rest rotation is the identity; glm::quat takes
    // w first.
    EXPECT_EQ(f.looseHat->GetTransform().LocalRotation(), glm::quat(1, 0, 0, 0));
    EXPECT_FALSE(f.looseHat->ActiveSelf());
    // Kinematic again as MakeFighter built it, so that physics doesn't carry the piece off its
    // slot.
    EXPECT_TRUE(body->IsKinematic());
    EXPECT_EQ(body->Velocity(), glm::vec3(0));
    EXPECT_TRUE(f.hat->ActiveSelf());
}

TEST_F(EffectsTest, AHeadPieceChosenAfterTheFirstEnableGoesBackToItsOwnRestPose) {
    Fighter f = MakeFighter("Enemy", {0, 0, 0});
    CharactersInfo& enemy = MakeEnemy(f);
    eng::SceneObject& cap = eng::SceneObject::Create("LooseCap", f.hatSlot);
    // Only 0.004 and 0.006 away from the first piece's {0, 0.06, 0.05}; the exact comparison below
    // still tells the two poses apart.
    cap.GetTransform().SetLocalPosition({0, 0.064f, 0.056f});
    cap.SetActive(false);
    Spawn(f);
    Seconds(0.3);
    ASSERT_TRUE(enemy.firstStart) << "the first piece's pose is saved";
    enemy.ExplosionHead = &cap.GetTransform();  // as the random looks choose another hat
    enemy.HeadExplode();
    Seconds(0.5);
    enemy.ResetHead();
    EXPECT_EQ(cap.Parent(), f.hatSlot);
    EXPECT_EQ(cap.GetTransform().LocalPosition(), glm::vec3(0, 0.064f, 0.056f)) << "not the first piece's pose";
    EXPECT_FALSE(cap.ActiveSelf());
}

TEST_F(EffectsTest, AFighterWithoutAHeadPieceDiesWithItsHeadOn) {
    Fighter f = MakeFighter("Enemy", {0, 0, 0});
    CharactersInfo& enemy = MakeEnemy(f);
    // The loose hat stays in the scene but nothing refers to it any more, so both calls must leave
    // it where it is and hidden.
    enemy.ExplosionHead = nullptr;
    Spawn(f);
    enemy.HeadExplode();
    enemy.ResetHead();
    EXPECT_TRUE(f.hat->ActiveSelf());
    EXPECT_EQ(f.looseHat->Parent(), f.hatSlot);
    EXPECT_FALSE(f.looseHat->ActiveSelf());
}

TEST_F(EffectsTest, FightersStartAfreshEachTimeTheyAreEnabled) {
    Fighter f = MakeFighter("Enemy", {0, 0, 0});
    CharactersInfo& enemy = MakeEnemy(f);
    Spawn(f);
    Seconds(0.3);
    // From here to the speed, each value is moved away from its fresh state, so that the checks
    // below can't pass on something that was never changed.
    enemy.isLive = false;
    enemy.Die();
    f.bar->SetActive(true);
    f.fill->SetFillAmount(0.2f);
    f.anim->SetSpeed(0.5f);
    f.root->SetActive(false);
    // The checks follow at once, without a frame: the fresh start happens within the enabling.
    f.root->SetActive(true);
    EXPECT_TRUE(enemy.isLive);
    EXPECT_TRUE(f.anim->Enabled());
    EXPECT_EQ(f.anim->Speed(), 1.0f);
    EXPECT_FALSE(f.bar->ActiveSelf());
    EXPECT_EQ(f.fill->FillAmount(), 1.0f);
    // Compares the prefix only, so any of the idles will do.
    EXPECT_EQ(StateOf(*f.anim).substr(0, 4), "Idle");
}

}  // namespace
}  // namespace fighters_test
