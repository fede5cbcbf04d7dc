#pragma once
// AnimationInfo: on a fighter's model. Its clips call the event operations at chosen
// frames; they become values of CGame's relays, which the fight handlers consume. At death
// it pushes the ragdoll's bodies for half a second and shakes the camera.
#include <cstdint>
#include <memory>
#include <vector>

#include "core/info_systems/base_info.h"
#include "engine/animator/animation_event_receiver.h"
#include "engine/rx/composite_disposable.h"
#include "gameplay/part_links.h"

namespace eng {
class Animator;
class Transform;
}  // namespace eng
namespace eng::physics {
class Rigidbody;
}

namespace Nimbrel::HyperCasualTemplate {

class CGame;

// Fields in the order the animation events' design declares them.
class AnimationInfo : public Corvane::Common::InfoSystems::InfoImplementation::BaseInfo<AnimationInfo>,
                      public eng::AnimationEventReceiver {
public:
    enum class PlayerOrEnemy : std::int32_t { Player = 0, Enemy = 1 };

    std::shared_ptr<CGame> _game;                 // resolved when enabled
    std::vector<eng::physics::Rigidbody*> rb;     // the ragdoll's bodies
    bool getImpulse = false;                      // the death push is running
    eng::rx::DisposableBag _kik;                  // the per-physics-step push
    eng::rx::DisposableBag _isWalkingDisposable;  // the per-physics-step walk correction
    std::int32_t _delta = 1;                      // push factor: the push speed along x is 3 × _delta
    bool firstStart = true;                       // set at creation; not read
    eng::Animator* cameraMainAnimator = nullptr;  // authored; not used
    eng::Animator* anim = nullptr;                // the animator on this info's own object
    eng::Transform* tPos = nullptr;               // the part held at local height 0 while walking
    bool isWalking = false;                       // a run clip is playing
    PlayerOrEnemy playerOrEnemy = PlayerOrEnemy::Enemy;

    // The template's parts named by the content file, filled in when the object is created.
    PartLinks links;

    // The clips' events; the state is read from CGame at the call, and an event raised in a
    // state where it does not apply is ignored.
    // Not Boss: AnimationStay = "Attack".
    void AttackEvent();
    // Boss: this side's boss-fight relay passes through "" to "Attack", so a repeated hit
    // notifies again.
    void AttackEventBoss();
    // Not GoNextPoint: AnimationStay = "Idle"; the player and the enemy faced idle.
    void IdleEvent();
    // Boss: AnimationStayBoss = "Idle", the boss idles; other states but GoNextPoint, on
    // the player's model: AnimationStayPlayer = "Idle", the player idles.
    void IdleEventBoss();
    // Always: the animator stops, the death push runs for 0.5 s of game time, the camera shakes.
    void RagdollEvent();
    // tPos's local height to 0.
    void TPosYZero();
    void IsWalkingTrue();
    void IsWalkingFalse();
    // The animator's "mirror" = isPlayer of the CharactersInfo on this object or above it.
    void IsMirrored();

    // Clip events by function name, for the animator on this object.
    void OnAnimationEvent(const eng::AnimationEvent& event) override;

protected:
    // Fills the linked parts; an empty rb takes the bodies of the ragdoll above this object.
    void OnCreate() override;
    // Awaits CGame, settles every body of rb, takes anim, starts the walk correction and
    // the death push on every physics step.
    eng::async::Task<> OnInfoEnable() override;
};

}  // namespace Nimbrel::HyperCasualTemplate
