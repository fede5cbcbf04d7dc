#include "contracts/gameplay/level_info.h"

#include "contracts/gameplay/c_game.h"
#include "contracts/managers/c_data.h"
#include "core/app.h"
#include "engine/async/awaiters.h"

namespace Nimbrel::HyperCasualTemplate {

eng::async::Task<> LevelInfo::OnInfoEnable() {
    auto& common = App::Common();
    _game = co_await common.ResolveAsync<CGame>();
    afterFatallity = false;
    indexCurrentEnemy = -1;
    _data = co_await common.ResolveAsync<Managers::CData>();
}

}  // namespace Nimbrel::HyperCasualTemplate
