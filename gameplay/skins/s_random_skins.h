#pragma once
// SRandomSkins: dresses each enemy in a random body, hat and pair of accessories.
#include <memory>

#include "contracts/gameplay/c_game.h"
#include "contracts/managers/c_config.h"
#include "contracts/managers/c_data.h"
#include "core/info_systems/base_system.h"
#include "engine/async/task.h"
#include "gameplay/skins/random_skins_info.h"

namespace Nimbrel::HyperCasualTemplate {

// Enable: awaits CGame, CData and CConfig (App::Common()); none is read further. Each
// RandomSkinsInfo it receives, in order (every draw uniform, the upper bound excluded):
//   1. every object of the four lists deactivated;
//   2. one body shown;
//   3. one hat shown, and on the CharactersInfo of the same object SimpleHead[0] becomes
//      that hat and ExplosionHead its detachable copy;
//   4. one accessory pair (a, a + 1), a drawn from 2, 4, 6 … below the count, shown.
// A list that cannot be drawn from (no bodies or hats, a hat without its copy, fewer than
// four accessories or an odd count, no CharactersInfo) logs an error naming the object and
// the list, and the steps from there on are skipped.
class SRandomSkins final : public Corvane::Common::InfoSystems::BaseSystem<RandomSkinsInfo> {
public:
    // A system holds nothing authored: a copy starts as a fresh one.
    void CopyFrom(const SRandomSkins&) {}

protected:
    using BaseSystem::OnInfoRemoved;  // the framework's overloads stay visible
    eng::async::Task<> OnSystemEnable() override;
    void OnInfoRegistered(RandomSkinsInfo& info) override;
    void OnInfoRemoved(RandomSkinsInfo&) override {}

private:
    std::shared_ptr<CGame> _game;
    std::shared_ptr<Managers::CData> _data;
    std::shared_ptr<Managers::CConfig> _config;
};

}  // namespace Nimbrel::HyperCasualTemplate
