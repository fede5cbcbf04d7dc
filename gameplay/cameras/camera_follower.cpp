/*
 * Starts following once both a PlayerInfo and CGame have arrived, then moves the rig on each
 * main-loop update until the system is disabled.
 */
#include "gameplay/cameras/camera_follower.h"

#include "contracts/gameplay/c_game.h"
#include "core/app.h"
#include "engine/async/main_loop.h"
#include "engine/object.h"
#include "engine/transform.h"
#include "gameplay/characters/player_info.h"

namespace Nimbrel::HyperCasualTemplate {

void CameraFollower::OnInfoRegistered(PlayerInfo& info) {
    eng::WeakRef<PlayerInfo> player{&info};
    _lifetimeDisposables.Add(
        App::Common().ResolveAsync<CGame>().Subscribe([this, player](const std::shared_ptr<CGame>& game) {
            _game = game;
            // The player may have been destroyed while CGame was being resolved; then no per-frame
            // subscription is made.
            if (player.Get() == nullptr) return;
            _player = &player.Get()->GetTransform();
            _lifetimeDisposables.Add(
                eng::async::MainLoop::Current().EveryUpdate().Subscribe([this, player](const eng::rx::Unit&) {
                    // A player destroyed takes the rig's target with it.
                    if (player.Get() != nullptr)
                        GetTransform().SetPosition(FollowPosition(_player->Position(), offset));
                }));
        }));
}

// The bag holds both the wait for CGame and the per-frame update, so clearing it ends the work at
// either stage.
void CameraFollower::OnSystemDisable() { _lifetimeDisposables.Clear(); }

}  // namespace Nimbrel::HyperCasualTemplate
