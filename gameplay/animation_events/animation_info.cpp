/*
 * Turns the named events of a fighter's clips into CGame relay values, character idles and ragdoll
 * physics. OnCreate gathers the bodies; OnInfoEnable waits for CGame, then subscribes two
 * physics-step handlers. Clip events do not move bodies step by step themselves: they flip
 * isWalking and getImpulse, which those handlers read on each step. The relay events do nothing
 * while _game is empty, so a clip may fire before the wait is over.
 */
#include "gameplay/animation_events/animation_info.h"

#include <algorithm>
#include <string>

#include "contracts/gameplay/c_game.h"
#include "contracts/gameplay/level_info.h"
#include "core/app.h"
#include "engine/animator/animator.h"
#include "engine/async/awaiters.h"
#include "engine/async/main_loop.h"
#include "engine/async/routine.h"
#include "engine/log.h"
#include "engine/physics/ragdoll.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene_object.h"
#include "engine/transform.h"
#include "engine/ui/object_path.h"
#include "gameplay/cameras/camera_controller.h"
#include "gameplay/characters/characters_info.h"
#include "gameplay/characters/player_info.h"

namespace Nimbrel::HyperCasualTemplate {
namespace {

constexpr double kPushSeconds = 0.5;
constexpr float kPushSpeed = 3;
const std::string kAttack = "Attack";
const std::string kIdle = "Idle";

eng::physics::Ragdoll* RagdollOf(const eng::SceneObject& model) {
    return model.GetComponentInParent<eng::physics::Ragdoll>(true);
}

}  // namespace

void AnimationInfo::OnCreate() {
    links.Resolve(GameObject(), "AnimationInfo");
    // Bodies already listed in rb take precedence; the ragdoll is searched and built here only
    // when there are none.
    if (!rb.empty()) return;
    if (eng::physics::Ragdoll* ragdoll = RagdollOf(GameObject())) {
        // Build comes first so that the parts have bodies to hand out; a part without one is left
        // out of the list.
        ragdoll->Build();
        for (std::string_view part : eng::physics::Ragdoll::kParts) {
            if (auto* body = ragdoll->PartBody(part)) rb.push_back(body);
        }
    }
}

eng::async::Task<> AnimationInfo::OnInfoEnable() {
    // Everything below runs only once CGame is there, so neither handler is subscribed before
    // that.
    _game = co_await App::Common().ResolveAsync<CGame>();
    // The engine's ragdoll holds its bodies kinematic while the animator poses them (a
    // dynamic body under an animator would gather falling speed between frames), so the
    // settling step hands them back to it at their rest pose instead of leaving them dynamic.
    if (eng::physics::Ragdoll* ragdoll = RagdollOf(GameObject())) ragdoll->SetRagdollActive(false);
    for (eng::physics::Rigidbody* body : rb) {
        if (body == nullptr) continue;
        body->SetVelocity(glm::vec3(0));
        body->SetAngularVelocity(glm::vec3(0));
        body->SetDetectCollisions(true);
        body->Sleep();
    }
    // Emptied before subscribing, here and for _kik, so that enabling again replaces the handlers
    // instead of stacking a second pair.
    _isWalkingDisposable.Clear();
    anim = GetComponent<eng::Animator>();
    auto& loop = eng::async::MainLoop::Current();
    _isWalkingDisposable.Add(loop.EveryFixedUpdate().Subscribe([this](const eng::rx::Unit&) {
        if (isWalking) TPosYZero();
    }));
    _kik.Clear();
    _kik.Add(loop.EveryFixedUpdate().Subscribe([this](const eng::rx::Unit&) {
        if (!getImpulse) return;
        if (playerOrEnemy != PlayerOrEnemy::Player && playerOrEnemy != PlayerOrEnemy::Enemy) return;
        for (eng::physics::Rigidbody* body : rb) {
            if (body == nullptr) continue;
            const glm::vec3 v = body->Velocity();
            // Sets the velocity rather than adding to it, so the push does not build up from step
            // to step. With _delta 1, a body moving at (0, -4, 5) gets (3, -1, 2); _delta -1 turns
            // x to -3.
            body->SetVelocity(
                {kPushSpeed * static_cast<float>(_delta), std::clamp(v.y, -1.0f, 1.0f), std::clamp(v.z, -2.0f, 2.0f)});
        }
    }));
    // Both bags end with the info's own; a push cut short by a disable is over.
    LifetimeDisposables.Add(eng::rx::Disposable::Create([this] {
        _kik.Clear();
        _isWalkingDisposable.Clear();
        getImpulse = false;
    }));
}

// The strings must match the function names written in the clips exactly; an unknown name is
// ignored without a message.
void AnimationInfo::OnAnimationEvent(const eng::AnimationEvent& event) {
    const std::string& name = event.functionName;
    if (name == "AttackEvent") {
        AttackEvent();
    } else if (name == "AttackEventBoss") {
        AttackEventBoss();
    } else if (name == "IdleEvent") {
        IdleEvent();
    } else if (name == "IdleEventBoss") {
        IdleEventBoss();
    } else if (name == "RagdollEvent") {
        RagdollEvent();
    } else if (name == "TPosYZero") {
        TPosYZero();
    } else if (name == "IsWalkingTrue") {
        IsWalkingTrue();
    } else if (name == "IsWalkingFalse") {
        IsWalkingFalse();
    } else if (name == "IsMirrored") {
        IsMirrored();
    }
}

void AnimationInfo::AttackEvent() {
    if (_game && _game->GameState.Value() != Game_State::Boss) _game->AnimationStay.SetValue(kAttack);
}

void AnimationInfo::AttackEventBoss() {
    if (!_game || _game->GameState.Value() != Game_State::Boss) return;
    // The side comes from the model that raised the event, so the player's and the boss's attacks
    // go to separate relays.
    auto& relay = playerOrEnemy == PlayerOrEnemy::Player ? _game->AnimationStayPlayer : _game->AnimationStayBoss;
    relay.SetValue("");
    relay.SetValue(kAttack);
}

void AnimationInfo::IdleEvent() {
    if (!_game || _game->GameState.Value() == Game_State::GoNextPoint) return;
    _game->AnimationStay.SetValue(kIdle);
    // With no current level the relay has still been set; only the characters' idles are left out.
    if (LevelInfo* level = _game->CurrentLevel.Value()) {
        if (level->playerInfo != nullptr) level->playerInfo->Idle();
        if (level->secondCharacterInfo != nullptr) level->secondCharacterInfo->Idle();
    }
}

void AnimationInfo::IdleEventBoss() {
    if (!_game) return;
    const Game_State state = _game->GameState.Value();
    if (state == Game_State::GoNextPoint) return;
    LevelInfo* level = _game->CurrentLevel.Value();
    // During the boss fight the side is not checked: the event idles the boss whichever model
    // raised it. In the other states an enemy's event does nothing.
    if (state == Game_State::Boss) {
        _game->AnimationStayBoss.SetValue(kIdle);
        if (level != nullptr && level->currentBoss != nullptr) level->currentBoss->Idle();
    } else if (playerOrEnemy == PlayerOrEnemy::Player) {
        _game->AnimationStayPlayer.SetValue(kIdle);
        if (level != nullptr && level->playerInfo != nullptr) level->playerInfo->Idle();
    }
}

void AnimationInfo::RagdollEvent() {
    // The animator stops before the ragdoll takes over, so that the two do not both drive the same
    // bones.
    if (auto* animator = GetComponent<eng::Animator>()) animator->SetEnabled(false);
    if (eng::physics::Ragdoll* ragdoll = RagdollOf(GameObject())) ragdoll->SetRagdollActive(true);
    getImpulse = true;
    // Held by the info's lifetime, so the wait cannot resume and write to self after the info has
    // ended.
    LifetimeDisposables.Add(eng::async::StartRoutine(
        [](AnimationInfo& self) -> eng::async::Task<> {
            // The shake runs on the controller, so that it ends with the camera, not the fighter.
            if (CameraController* camera = CameraController::instance;
                camera != nullptr && camera->IsActiveAndEnabled()) {
                camera->Shake();
            }
            co_await eng::async::Delay(kPushSeconds);
            self.getImpulse = false;
        }(*this),
        "AnimationInfo.RagdollEvent"));
}

void AnimationInfo::TPosYZero() {
    if (tPos == nullptr) return;
    const glm::vec3 p = tPos->LocalPosition();
    // Only the height relative to the parent is reset; x and z keep what the clip gave them.
    tPos->SetLocalPosition({p.x, 0, p.z});
}

void AnimationInfo::IsWalkingTrue() { isWalking = true; }
void AnimationInfo::IsWalkingFalse() { isWalking = false; }

void AnimationInfo::IsMirrored() {
    auto* fighter = GameObject().GetComponentInParent<CharactersInfo>(true);
    if (fighter == nullptr) {
        eng::Log::Error("AnimationInfo on '" + eng::ui::ObjectPath(GameObject()) +
                        "': IsMirrored needs a CharactersInfo on this object or above it; add one or drop the event");
        return;
    }
    // anim is filled in by OnInfoEnable, so an event before that leaves the mirror parameter as it
    // was.
    if (anim != nullptr) anim->SetBool(eng::Animator::kMirrorParameter, fighter->isPlayer);
}

}  // namespace Nimbrel::HyperCasualTemplate
