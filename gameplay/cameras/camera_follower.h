#pragma once
// CameraFollower: the system that keeps the camera rig (its own object) with the player's
// fighter, at a fixed height and depth.
// API: offset (authored); FollowPosition(player, offset), the arithmetic of each frame.
#include <memory>

#include <glm/vec3.hpp>

#include "core/info_systems/base_system.h"
#include "engine/rx/composite_disposable.h"
#include "gameplay/characters/player_info.h"

namespace eng {
class Transform;
}

namespace Nimbrel::HyperCasualTemplate {

class CGame;

// When it receives a PlayerInfo: awaits CGame, then every frame puts its own object at
// FollowPosition(the player's world position, offset). Disabled, it stops following.
class CameraFollower final : public Corvane::Common::InfoSystems::BaseSystem<PlayerInfo> {
public:
    eng::Transform* _player = nullptr;
    std::shared_ptr<CGame> _game;
    glm::vec3 offset{0};
    eng::rx::DisposableBag _lifetimeDisposables;

    // The rig follows the player across and up, but keeps its own depth: z is the offset
    // alone, not added to the player's.
    static glm::vec3 FollowPosition(glm::vec3 player, glm::vec3 offset) {
        return {player.x + offset.x, player.y + offset.y, offset.z};
    }

    void CopyFrom(const CameraFollower& other) { offset = other.offset; }

protected:
    using BaseSystem::OnInfoRemoved;  // the framework's overload stays visible
    void OnInfoRegistered(PlayerInfo& info) override;
    void OnInfoRemoved(PlayerInfo&) override {}
    void OnSystemDisable() override;
};

}  // namespace Nimbrel::HyperCasualTemplate
