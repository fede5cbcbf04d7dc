/*
 * Runs an enemy fighter's animations and the loss and return of its head. OnCreate fills in the
 * linked parts, and OnInfoEnable readies the fighter in stages, waiting for the game, the config
 * and a short delay. HeadExplode swaps the ordinary head pieces for a loose one and records what
 * it changed in _headParent, _headSiblingIndex, _hiddenHead and the start pose. ResetHead works
 * back from those records, so a pooled fighter can be used again.
 */
#include "gameplay/characters/characters_info.h"

#include <glm/vec4.hpp>

#include "contracts/gameplay/c_game.h"
#include "contracts/managers/c_config.h"
#include "core/app.h"
#include "engine/animator/animator.h"
#include "engine/async/awaiters.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene_object.h"
#include "engine/transform.h"
#include "engine/ui/image.h"
#include "gameplay/characters/fighter_states.h"

namespace Nimbrel::HyperCasualTemplate {
namespace {

constexpr float kHeadBlastForce = 20;
constexpr float kHeadBlastRadius = 20;
constexpr double kHeadPoseDelay = 0.2;

// The head piece's body: on the piece itself or, for a loaded model, on a part of it.
eng::physics::Rigidbody* BodyOf(eng::Transform& head) {
    if (auto* body = head.Owner().GetComponent<eng::physics::Rigidbody>()) return body;
    return head.Owner().GetComponentInChildren<eng::physics::Rigidbody>(true);
}

glm::vec3 CentreOf(const eng::physics::Collider& collider) {
    // The 1 as fourth component makes this a point, so the object's translation applies as well as
    // its rotation and scale.
    return glm::vec3(collider.GameObject().GetTransform().LocalToWorld() * glm::vec4(collider.Center(), 1));
}

}  // namespace

void CharactersInfo::OnCreate() {
    names = {"Joe",    "Joseph", "Genius", "Rocky",  "Max",    "Leo",    "Bruno", "Duke",   "Ace",   "Rex",   "Bolt",
             "Tank",   "Spike",  "Ziggy",  "Buster", "Hunter", "Ranger", "Blaze", "Storm",  "Flash", "Titan", "Viper",
             "Shadow", "Fox",    "Wolf",   "Bear",   "Hawk",   "Tiger",  "Lynx",  "Falcon", "Eagle"};
    links.Resolve(GameObject(), "CharactersInfo");
}

eng::async::Task<> CharactersInfo::OnInfoEnable() {
    if (anim != nullptr) anim->SetEnabled(true);
    _game = co_await App::Common().ResolveAsync<CGame>();
    isLive = true;
    if (canvasBar != nullptr) canvasBar->SetActive(false);
    if (anim != nullptr) anim->SetSpeed(1);
    Idle();
    _config = co_await App::Common().ResolveAsync<Managers::CConfig>();
    if (lineHpBar != nullptr) lineHpBar->SetFillAmount(1);
    co_await eng::async::Delay(kHeadPoseDelay);
    // Once a pose is saved, later enables skip this block; HeadExplode takes a fresh pose whenever
    // it detaches the piece.
    if (ExplosionHead != nullptr && !firstStart) {
        _headParts = BodyOf(*ExplosionHead);
        startPos = ExplosionHead->LocalPosition();
        startRot = ExplosionHead->LocalRotation();
        firstStart = true;
    }
}

void CharactersInfo::Attack() { FighterStates::PlayRandom(anim, FighterStates::kAttack, FighterStates::kMoveFade); }
void CharactersInfo::Idle() { FighterStates::PlayRandom(anim, FighterStates::kIdle, FighterStates::kIdleFade); }
void CharactersInfo::Run() { FighterStates::PlayRandom(anim, FighterStates::kRun, FighterStates::kMoveFade); }
void CharactersInfo::Damage() { FighterStates::PlayRandom(anim, FighterStates::kDamage, FighterStates::kMoveFade); }
void CharactersInfo::Victory() {
    FighterStates::PlayRandom(anim, FighterStates::kEnemyVictory, FighterStates::kMoveFade);
}
void CharactersInfo::Die() { FighterStates::Stop(anim); }

void CharactersInfo::HeadExplode() {
    if (ExplosionHead == nullptr) return;
    for (eng::Transform* piece : SimpleHead) {
        // Pieces already inactive are not recorded, so ResetHead won't switch on one that was
        // hidden before the blow, and a second blow records nothing twice.
        if (piece == nullptr || !piece->Owner().ActiveSelf()) continue;
        _hiddenHead.emplace_back(&piece->Owner());
        piece->Owner().SetActive(false);
    }
    eng::SceneObject& head = ExplosionHead->Owner();
    head.SetActive(true);
    // A second blow on a head already off must not forget where it came from.
    if (head.Parent() != nullptr) {
        _headParent = head.Parent();
        _headSiblingIndex = head.SiblingIndex();
        // The random looks may have chosen another piece since the pose was saved at the
        // first enable, and the pieces rest at poses of their own: ResetHead puts back this one's.
        startPos = ExplosionHead->LocalPosition();
        startRot = ExplosionHead->LocalRotation();
        // Comes after the pose is read, because local position and rotation are relative to the
        // parent being left.
        head.SetParent(nullptr, true);
    }
    // Looked up afresh instead of using _headParts, which holds the body of the piece that was
    // ExplosionHead at the first enable.
    eng::physics::Rigidbody* body = BodyOf(*ExplosionHead);
    if (body == nullptr) return;
    // A kinematic body does not respond to forces, so this must come before the blast.
    body->SetKinematic(false);
    const glm::vec3 from = HeadCollider != nullptr ? CentreOf(*HeadCollider) : ExplosionHead->Position();
    body->AddExplosionForce(kHeadBlastForce, from, kHeadBlastRadius);
}

void CharactersInfo::ResetHead() {
    if (ExplosionHead == nullptr) return;
    if (eng::physics::Rigidbody* body = BodyOf(*ExplosionHead)) {
        // Clears what is left of the blast, so the piece doesn't carry old motion into its next
        // use.
        body->SetVelocity(glm::vec3(0));
        body->SetAngularVelocity(glm::vec3(0));
        body->SetKinematic(true);
    }
    eng::SceneObject& head = ExplosionHead->Owner();
    // _headParent is null when no blow has detached the head or when that parent is gone; the
    // piece is then not reparented.
    if (eng::SceneObject* parent = _headParent.Get(); parent != nullptr && head.Parent() != parent) {
        head.SetParent(parent, false);
        head.SetSiblingIndex(_headSiblingIndex);
    }
    _headParent = nullptr;
    // The saved pose is local to the old parent, so it is set after the piece is back under it.
    ExplosionHead->SetLocalPosition(startPos);
    ExplosionHead->SetLocalRotation(startRot);
    head.SetActive(false);
    for (auto& piece : _hiddenHead) {
        if (eng::SceneObject* object = piece.Get()) object->SetActive(true);
    }
    // Emptied so that the next death restores only the pieces it hid itself.
    _hiddenHead.clear();
}

}  // namespace Nimbrel::HyperCasualTemplate
