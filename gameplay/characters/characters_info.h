#pragma once
// CharactersInfo: an enemy fighter (regular or boss) of a level — its health, its blows,
// its animations and the head piece it loses at death.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "core/info_systems/base_info.h"
#include "engine/object.h"
#include "gameplay/part_links.h"

namespace eng {
class Animator;
class SceneObject;
class Transform;
}  // namespace eng
namespace eng::ui {
class Image;
}
namespace eng::physics {
class Collider;
class Rigidbody;
}  // namespace eng::physics
namespace Nimbrel::HyperCasualTemplate::Managers {
class CConfig;
}

namespace Nimbrel::HyperCasualTemplate {

class CGame;
class RigidbodyParams;

// Fields in the order the fighters' design declares them. References to the template's
// own parts are set from content as paths below the info's object (see the content
// registration) and point into each pooled copy.
class CharactersInfo : public Corvane::Common::InfoSystems::InfoImplementation::BaseInfo<CharactersInfo> {
public:
    eng::Animator* anim = nullptr;  // the fighter's animator, on its model
    std::shared_ptr<CGame> _game;   // resolved when enabled
    std::shared_ptr<Managers::CConfig> _config;
    std::int32_t hpBase = 100;                       // full health, set by the spawn point
    std::int32_t HP = 100;                           // current health, never below 0 after a hit
    std::int32_t power = 0;                          // damage of one of its hits
    std::string nameCharacter;                       // not used
    bool isLive = true;                              // from creation and every enable until it dies
    bool isBoss = false;                             // the level's boss
    std::array<std::string, 31> names;               // filled at creation; not used
    bool isPlayer = false;                           // selects the mirrored animation set
    eng::SceneObject* canvasBar = nullptr;           // the overhead health bar
    eng::ui::Image* lineHpBar = nullptr;             // the bar's fill
    eng::physics::Rigidbody* _headParts = nullptr;   // the body of ExplosionHead, taken at first enable
    eng::Transform* ExplosionHead = nullptr;         // the detachable head piece thrown off at death
    std::vector<eng::Transform*> SimpleHead;         // the head pieces hidden at death
    std::vector<RigidbodyParams*> _headPartsStart;   // created empty; not used
    bool firstStart = false;                         // the head's rest pose has been saved
    eng::physics::Collider* HeadCollider = nullptr;  // centre of the head explosion
    glm::vec3 startPos{0};                           // the head piece's local pose at rest
    glm::quat startRot{1, 0, 0, 0};

    // The template's parts named by the content file, filled in when the object is created.
    PartLinks links;

    // Each of these stops what plays and cross-fades to one state drawn at random:
    // Kik1…Kik6 (0.2 s), Idle1…Idle3 (0.1 s), Run1, Run2 (0.2 s), Damage1…Damage3 (0.2 s),
    // Win1…Win4 (0.2 s). Without an animator they do nothing.
    void Attack();
    void Idle();
    void Run();
    void Damage();
    void Victory();
    // Stops playback and disables the animator: the body is left to the ragdoll.
    void Die();

    // Without ExplosionHead: nothing. Otherwise hides SimpleHead, shows ExplosionHead,
    // makes it a root object, lets its body go and blasts it from HeadCollider (force 20,
    // radius 20).
    void HeadExplode();
    // Stops the head piece, makes it kinematic, puts it back under the parent it had
    // before HeadExplode at startPos / startRot, and hides it, so a pooled enemy is whole
    // the next time it is spawned.
    void ResetHead();

protected:
    // Fills `names` and the linked parts.
    void OnCreate() override;
    // Enables the animator, awaits CGame, sets isLive, hides canvasBar, speed 1, Idle(),
    // awaits CConfig, fill 1, waits 0.2 s, then saves the head's rest pose once.
    eng::async::Task<> OnInfoEnable() override;

private:
    // Where ExplosionHead hung (parent and place among its siblings) before HeadExplode
    // made it a root object, and the pieces
    // of SimpleHead it hid, so that ResetHead makes the fighter whole again.
    eng::WeakRef<eng::SceneObject> _headParent;
    int _headSiblingIndex = 0;
    std::vector<eng::WeakRef<eng::SceneObject>> _hiddenHead;
};

}  // namespace Nimbrel::HyperCasualTemplate
