#include "startup/register_managers_task.h"

#include <memory>

#include "core/app.h"
#include "core/modules.h"
#include "engine/async/task.h"
#include "contracts/gameplay/c_game.h"
#include "contracts/graphics/c_qm.h"
#include "contracts/graphics/c_shaders_warm_up_helper.h"
#include "contracts/gui/c_gui.h"
#include "contracts/managers/c_collection.h"
#include "contracts/managers/c_config.h"
#include "contracts/managers/c_data.h"
#include "contracts/managers/c_rate_us.h"
#include "contracts/managers/c_sound.h"
#include "contracts/modules/input/c_input.h"
#include "contracts/modules/vibrations/c_vibrations_manager.h"
#include "utils/broadcaster.h"
#include "utils/broadcaster_event_codes.h"

namespace Nimbrel::HyperCasualTemplate::Initialization {

namespace {
using Nimbrel::Utils::Broadcaster;
using Nimbrel::Utils::BroadcasterEventCodes;
using Nimbrel::Utils::BroadcasterListener;
}  // namespace

RegisterManagersTask::~RegisterManagersTask() {
    _routine.Dispose();
    if (_listening) {
        Broadcaster::Instance().RemoveListener(
            BroadcasterEventCodes::ManagerFailed, BroadcasterListener::Bind<&RegisterManagersTask::OnManagerFailed>(*this));
    }
}

void RegisterManagersTask::OnManagerFailed(Nimbrel::Utils::EventParams& args) {
    if (!_waiting) return;
    _waiting = false;
    _routine.Dispose();
    _errorMsg = args.ElementAt<std::string>(0) + " could not start: " + args.ElementAt<std::string>(1);
    // A handler may drop the last owner of the task; `keep` holds it until the raise is over.
    auto keep = Self();
    keep->Error().Invoke(keep);
}

void RegisterManagersTask::Start() {
    // A wait in progress is kept, not doubled; one that ended by an exception starts anew.
    if (_waiting && _routine.Running()) return;
    // Held for the whole call: the routine may complete inside it, and a handler may drop
    // the last owner of the task before `_routine` is assigned.
    const auto keepAlive = Self();
    progress = 0;
    _waiting = true;
    _errorMsg.reset();
    if (!_listening) {
        _listening = true;
        Broadcaster::Instance().AddListener(
            BroadcasterEventCodes::ManagerFailed, BroadcasterListener::Bind<&RegisterManagersTask::OnManagerFailed>(*this));
    }
    // `task` is a raw pointer on purpose: the routine must not keep the task alive, and
    // the task's destructor cancels the routine before the pointer can dangle.
    _routine = eng::async::StartRoutine(
        [](RegisterManagersTask* task) -> eng::async::Task<> {
            auto& modules = Corvane::Common::Modules::Modules::All();
            auto& common = App::Common();
            co_await modules.ResolveAsync<Corvane::Common::Modules::Input::CInput>();
            ++task->progress;
            co_await modules.ResolveAsync<Nimbrel::Gui::CGUI>();
            ++task->progress;
            co_await modules.ResolveAsync<Corvane::Common::Modules::Vibrations::CVibrationsManager>();
            ++task->progress;
            co_await modules.ResolveAsync<Nimbrel::GameGraphics::CShadersWarmUpHelper>();
            ++task->progress;
            co_await modules.ResolveAsync<Nimbrel::GameGraphics::CQM>();
            ++task->progress;
            co_await common.ResolveAsync<Managers::CConfig>();
            ++task->progress;
            co_await common.ResolveAsync<Managers::CData>();
            ++task->progress;
            co_await common.ResolveAsync<Managers::CCollection>();
            ++task->progress;
            co_await common.ResolveAsync<Managers::CSound>();
            ++task->progress;
            co_await common.ResolveAsync<Managers::CRateUs>();
            ++task->progress;
            co_await common.ResolveAsync<CGame>();
            ++task->progress;
            task->_waiting = false;
            // A handler may drop the last owner of the task; `keep` holds it until the
            // raise is over, and nothing touches the task after it.
            auto keep = task->Self();
            keep->Complete().Invoke(keep);
        }(this),
        "RegisterManagersTask");
}

}  // namespace Nimbrel::HyperCasualTemplate::Initialization
