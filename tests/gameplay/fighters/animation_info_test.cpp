// The clips' events on a fighter's model: the relays they set in each state, the idles they
// start, the walk correction and the death push.
#include <cmath>

#include "engine/world/camera.h"
#include "fighter_fixture.h"
#include "gameplay/cameras/camera_controller.h"

namespace fighters_test {
namespace {

enum class Side { Player, Enemy };
enum class Relay { Stay, Boss, PlayerRelay };

// Puts a player and a boss into a running level and lets a test fire the events of either model.
// The tests call SetUpFighters first; until then the pointers below are null.
class AnimationEventsTest : public FighterTest {
protected:
    // The player and a boss (the level's current enemy) standing, the level current.
    void SetUpFighters() {
        playerParts = MakeFighter("Player", {0, 0, 0});
        player = &MakePlayer(playerParts);
        bossParts = MakeFighter("Boss", {0, 0, 2});
        boss = &MakeEnemy(bossParts, true);
        Spawn(playerParts);
        Spawn(bossParts);
        // The boss has isBoss set, so MakeLevel enters it both in the list of enemies and as
        // currentBoss. The two infos set next are ones MakeLevel leaves alone.
        level = &MakeLevel({boss});
        level->playerInfo = player;
        level->secondCharacterInfo = boss;
        // 15 frames, so that the fighters' start-up is over before a test changes anything.
        Seconds(0.3);
    }
    AnimationInfo& On(Side side) { return side == Side::Player ? *playerParts.events : *bossParts.events; }
    // Turns the table's plain enum into the live property. The game contract belongs to the
    // fixture and doesn't exist yet when the parameters are listed, so a row can't hold the
    // property itself.
    eng::rx::ReactiveProperty<std::string>& RelayOf(Relay relay) {
        switch (relay) {
            case Relay::Stay: return game->AnimationStay;
            case Relay::Boss: return game->AnimationStayBoss;
            default: return game->AnimationStayPlayer;
        }
    }
    // Kicks both fighters, so that an idle the event starts shows.
    void KickBoth() {
        // A kick state's name doesn't begin with "Idle", so an idle seen afterwards was started by
        // the event under test.
        playerParts.anim->Play("Kik1");
        bossParts.anim->Play("Kik1");
    }
    // rfind from position 0 can match only at the start, which makes it a prefix test: "Idle1"
    // passes, "Kik1" doesn't. StateOf reports the state fading in, so an idle counts as soon as
    // its transition begins.
    static bool Idles(const eng::Animator& anim) { return StateOf(anim).rfind("Idle", 0) == 0; }

    Fighter playerParts, bossParts;
    eng::rx::DisposableBag _hits;
    PlayerInfo* player = nullptr;
    CharactersInfo* boss = nullptr;
    LevelInfo* level = nullptr;
};

// One row: the event, the game state and side it is fired in, the single relay listened to, and
// which fighters have left their kick for an idle afterwards.
struct EventCase {
    const char* function;
    Game_State state;
    Side side;
    Relay relay;
    std::vector<std::string> values;  // what the relay heard after its current ""
    bool playerIdles, bossIdles;
};

// WithParamInterface rather than TestWithParam, because the fixture already derives from
// testing::Test and must not do so twice.
class EventTableTest : public AnimationEventsTest, public testing::WithParamInterface<EventCase> {};

TEST_P(EventTableTest, AnEventSetsItsRelayOnlyInTheStatesWhereItApplies) {
    const EventCase c = GetParam();
    SetUpFighters();
    // The state is set before the kicks and the recording, so that nothing it sets off can be
    // taken for the event's work.
    game->GameState = c.state;
    KickBoth();
    std::vector<std::string> heard;
    Record(RelayOf(c.relay), heard);
    eng::AnimationEvent event;
    event.functionName = c.function;
    // Sent by name, so the step from functionName to the method is tested along with the method.
    On(c.side).OnAnimationEvent(event);
    // Record hears the relay's current "" on subscribing. An event that applies gives {"",
    // "Attack"}, one that doesn't leaves {""}.
    std::vector<std::string> expected{""};
    expected.insert(expected.end(), c.values.begin(), c.values.end());
    EXPECT_EQ(heard, expected);
    EXPECT_EQ(Idles(*playerParts.anim), c.playerIdles) << StateOf(*playerParts.anim);
    EXPECT_EQ(Idles(*bossParts.anim), c.bossIdles) << StateOf(*bossParts.anim);
}

using S = Game_State;
// The rows pair states where an event works with states where it must do nothing. The idles differ
// in reach: IdleEvent in StartFight idles both fighters, while IdleEventBoss idles the boss alone
// in Boss and the player alone in StartFight, and there only when it comes from the player's
// model.
INSTANTIATE_TEST_SUITE_P(
    Events, EventTableTest,
    testing::Values(EventCase{"AttackEvent", S::StartFight, Side::Player, Relay::Stay, {"Attack"}, false, false},
                    EventCase{"AttackEvent", S::Boss, Side::Player, Relay::Stay, {}, false, false},
                    EventCase{"AttackEventBoss", S::Boss, Side::Enemy, Relay::Boss, {"Attack"}, false, false},
                    EventCase{"AttackEventBoss", S::Boss, Side::Player, Relay::PlayerRelay, {"Attack"}, false, false},
                    EventCase{"AttackEventBoss", S::StartFight, Side::Enemy, Relay::Boss, {}, false, false},
                    EventCase{"IdleEvent", S::StartFight, Side::Enemy, Relay::Stay, {"Idle"}, true, true},
                    EventCase{"IdleEvent", S::GoNextPoint, Side::Enemy, Relay::Stay, {}, false, false},
                    EventCase{"IdleEventBoss", S::GoNextPoint, Side::Player, Relay::PlayerRelay, {}, false, false},
                    EventCase{"IdleEventBoss", S::Boss, Side::Player, Relay::Boss, {"Idle"}, false, true},
                    EventCase{"IdleEventBoss", S::StartFight, Side::Player, Relay::PlayerRelay, {"Idle"}, true, false},
                    EventCase{"IdleEventBoss", S::StartFight, Side::Enemy, Relay::PlayerRelay, {}, false, false}));

TEST_F(AnimationEventsTest, TwoHitFramesInOneBossKickBothNotify) {
    SetUpFighters();
    game->GameState = Game_State::Boss;
    std::vector<std::string> heard;
    Record(game->AnimationStayBoss, heard);
    bossParts.events->AttackEventBoss();
    bossParts.events->AttackEventBoss();
    // The "" between the two lets the second "Attack" count as a change. The list ends with
    // "Attack", so the relay is cleared ahead of a new hit and not after it.
    EXPECT_EQ(heard, (std::vector<std::string>{"", "Attack", "", "Attack"}));
}

TEST_F(AnimationEventsTest, TheKickClipsHitFrameReachesTheRelayInTime) {
    SetUpFighters();
    game->GameState = Game_State::StartFight;
    std::vector<double> hitAt;
    // SubscribeChanges leaves out the current value, so only hits made from here on are timed.
    _hits.Add(game->AnimationStay.SubscribeChanges([&](const std::string& v) {
        if (v == "Attack") hitAt.push_back(engine.GetTime().time);
    }));
    const double start = engine.GetTime().time;
    playerParts.anim->Play("Kik1");  // its hit frame is at 0.4 s
    Seconds(1);
    ASSERT_EQ(hitAt.size(), 1u);
    // Time moves in 0.02 s frames, so the event may be seen up to one frame away from 0.4 s; the
    // extra 0.001 absorbs rounding.
    EXPECT_NEAR(hitAt[0] - start, 0.4, 0.021);
}

TEST_F(AnimationEventsTest, TheRunClipsHoldTheWalkersPartAtHeightZeroWhileTheyPlay) {
    SetUpFighters();
    eng::SceneObject& lifted = *eng::ui::FindByPath(*playerParts.model, "Hips");
    // Any transform can be the corrected part; the hips are simply one that the figure has.
    playerParts.events->tPos = &lifted.GetTransform();
    playerParts.anim->Play("Run1");
    Frames(2);
    EXPECT_TRUE(playerParts.events->isWalking);
    lifted.GetTransform().SetLocalPosition({0.1f, 0.4f, 0.2f});
    Frames(1);
    // Only the height is forced to 0; the sideways and forward offsets must come through
    // unchanged.
    EXPECT_EQ(lifted.GetTransform().LocalPosition(), glm::vec3(0.1f, 0, 0.2f));
    playerParts.anim->Play("Idle1");
    Frames(2);
    EXPECT_FALSE(playerParts.events->isWalking);
    lifted.GetTransform().SetLocalPosition({0, 0.4f, 0});
    Frames(1);
    // Once the run is over the correction must let go, so the same lift of 0.4 now stays.
    EXPECT_EQ(lifted.GetTransform().LocalPosition().y, 0.4f);
}

TEST_F(AnimationEventsTest, TheDeathPushSlidesTheBodiesAlongXForHalfASecond) {
    struct Case {
        double timeScale;
        double realSeconds;  // how long the push lasts on the wall clock
    };
    SetUpFighters();
    // The push is counted in game time: half a second at scale 0.5 takes 0.5 / 0.5 = 1 s of
    // frames, about 50 instead of 25.
    for (const Case c : {Case{1, 0.5}, Case{0.5, 1.0}}) {
        SCOPED_TRACE("time scale " + std::to_string(c.timeScale));
        engine.GetTime().timeScale = c.timeScale;
        auto& events = *bossParts.events;
        // The sign of the slide: -1 has to give the -3 along x checked below.
        events._delta = -1;
        // The fixture never fills rb, so this shows that the component found one body for each
        // ragdoll part. It also keeps the loop over the bodies from passing on an empty list.
        ASSERT_EQ(events.rb.size(), eng::physics::Ragdoll::kParts.size());
        events.RagdollEvent();
        // Checked with no frame in between: the animator gives way to the ragdoll within the call
        // itself.
        EXPECT_FALSE(bossParts.anim->Enabled());
        EXPECT_TRUE(bossParts.ragdoll->IsRagdollActive());
        int pushedSteps = 0;
        // 80 frames are well above the 50 of the slower case, so a push that never ends leaves the
        // loop and fails the check after it.
        for (int step = 0; step < 80 && events.getImpulse; ++step) {
            Frames(1);
            ++pushedSteps;
            // The first step takes the parts from the animator's last pose (a teleport, which
            // starts them from rest); the push holds from the next one on.
            if (!events.getImpulse || step == 0) continue;
            for (auto* body : events.rb) {
                const glm::vec3 v = body->Velocity();
                // The last step's push is what the solver started from; gravity has acted since.
                EXPECT_NEAR(v.x, -3.0f, 0.1f);
                // Up to 1 from the push plus what gravity adds in one 0.02 s step, 9.81 × 0.02 =
                // 0.196.
                EXPECT_LE(std::abs(v.y), 1.0f + 9.81f * 0.02f + 1e-3f);
                EXPECT_LE(std::abs(v.z), 2.0f + 1e-3f);
            }
        }
        EXPECT_FALSE(events.getImpulse);
        // Frames times 0.02 is wall-clock time; 0.05 allows two frames either way.
        EXPECT_NEAR(pushedSteps * 0.02, c.realSeconds, 0.05);
        // Stand up again for the next case.
        bossParts.root->SetActive(false);
        // Being enabled again is what brings the animator back and ends the ragdoll, so the next
        // case starts from a standing fighter.
        bossParts.root->SetActive(true);
        Seconds(0.3);
    }
}

TEST_F(AnimationEventsTest, ADeathShakesTheCameraRig) {
    SetUpFighters();
    auto& rig = eng::SceneObject::Create("Rig");
    rig.SetActive(false);
    // The camera is put below the rig, and the rig kept inactive, so that the controller finds its
    // child in place when it is first enabled.
    eng::SceneObject::Create("Eye", &rig).AddComponent<eng::world::Camera>();
    rig.AddComponent<CameraController>();
    rig.SetActive(true);
    Frames(1);
    const glm::vec3 still = rig.GetTransform().LocalPosition();
    bossParts.events->RagdollEvent();
    EXPECT_NE(rig.GetTransform().LocalPosition(), still);  // the shake's first move is made at once
    Seconds(0.5);
    // By now the shake must be over and have put the rig back exactly, without a leftover offset.
    EXPECT_EQ(rig.GetTransform().LocalPosition(), still);
}

TEST_F(AnimationEventsTest, AFighterDisabledDuringItsPushComesBackStill) {
    SetUpFighters();
    bossParts.events->RagdollEvent();
    // Five frames, well inside the half-second push, so the fighter is put away in the middle of
    // it.
    Seconds(0.1);
    bossParts.root->SetActive(false);
    bossParts.root->SetActive(true);
    // One frame after the return, so that a push or ragdoll carried over would have had its chance
    // to act.
    Frames(1);
    EXPECT_FALSE(bossParts.events->getImpulse);
    EXPECT_FALSE(bossParts.ragdoll->IsRagdollActive());
    EXPECT_TRUE(bossParts.anim->Enabled());
}

TEST_F(AnimationEventsTest, MirroringFollowsTheFightersIsPlayerAndNeedsACharactersInfo) {
    SetUpFighters();
    boss->isPlayer = true;
    // The CharactersInfo sits on the root, above the model that holds the events, so the search
    // has to go upwards.
    bossParts.events->IsMirrored();
    EXPECT_TRUE(bossParts.anim->GetBool("mirror"));
    boss->isPlayer = false;
    bossParts.events->IsMirrored();
    EXPECT_FALSE(bossParts.anim->GetBool("mirror"));
    playerParts.events->IsMirrored();  // the player's model has a PlayerInfo only
    // The count covers the whole test, so the two calls on the boss must have logged nothing.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("IsMirrored needs a CharactersInfo on this object or above it"), std::string::npos);
}

}  // namespace
}  // namespace fighters_test
