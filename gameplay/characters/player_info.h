#pragma once
// PlayerInfo: the player's fighter — its health and blows from the stored upgrades, and
// its animations.
#include <cstdint>
#include <memory>
#include <string>

#include "core/info_systems/base_info.h"
#include "gameplay/part_links.h"

namespace eng {
class Animator;
class SceneObject;
}  // namespace eng
namespace eng::ui {
class Image;
}
namespace Nimbrel::HyperCasualTemplate::Managers {
class CData;
}

namespace Nimbrel::HyperCasualTemplate {

class CGame;

// Fields in the order the fighters' design declares them; meanings as on CharactersInfo.
class PlayerInfo : public Corvane::Common::InfoSystems::InfoImplementation::BaseInfo<PlayerInfo> {
public:
    eng::Animator* anim = nullptr;
    std::shared_ptr<CGame> _game;
    std::shared_ptr<Managers::CData> _data;
    std::int32_t hpBase = 0;  // CData.Health at enable
    std::int32_t HP = 0;
    std::int32_t power = 0;     // CData.Attack at enable
    std::string nameCharacter;  // not used
    bool isLive = true;
    bool isPlayer = true;  // authored; not read
    eng::SceneObject* canvasBar = nullptr;
    eng::ui::Image* lineHpBar = nullptr;

    // The template's parts named by the content file, filled in when the object is created.
    PartLinks links;

    // As CharactersInfo's; Victory draws from Win1…Win3.
    void Attack();
    void Idle();
    void Run();
    void Damage();
    void Victory();
    void Die();

protected:
    // Fills the linked parts.
    void OnCreate() override;
    // Enables the animator, awaits CGame and CData, sets isLive, hides canvasBar, speed 1,
    // power = Attack, hpBase = HP = Health, fill 1.
    eng::async::Task<> OnInfoEnable() override;
};

}  // namespace Nimbrel::HyperCasualTemplate
