#pragma once
// The second start-up task: waits until every manager has registered its contract.
#include <cstdint>
#include <optional>
#include <string>

#include "engine/async/routine.h"
#include "startup/i_loading_task.h"
#include "utils/event_params.h"

namespace Nimbrel::HyperCasualTemplate::Initialization {

// Completes once the eleven contracts the game needs are registered: CInput, CGUI,
// CVibrationsManager, CShadersWarmUpHelper, CQM in Modules::All(), then CConfig, CData,
// CCollection, CSound, CRateUs, CGame in App::Common(), awaited one after another in
// that order. Progress is found/11. There is no time limit: a manager that is slow to
// register keeps the task waiting. A manager that reports it cannot start
// (BroadcasterEventCodes::ManagerFailed) fails the task while it waits: the wait ends,
// ErrorMsg() names the manager and the reason, and Error is raised once.
//
// Stop does not end the wait (a later Start goes on with it). Destroying the task does:
// its routine never resumes afterwards.
class RegisterManagersTask : public ILoadingTask {
public:
    // The number of contracts awaited.
    static constexpr int kContractCount = 11;

    RegisterManagersTask() = default;
    ~RegisterManagersTask() override;
    RegisterManagersTask(const RegisterManagersTask&) = delete;
    RegisterManagersTask& operator=(const RegisterManagersTask&) = delete;

    Callback& Complete() override { return _complete; }
    Callback& Error() override { return _error; }

    // Launches the waiting routine and returns; completes inside this call when every
    // contract is already registered. While a wait is still going, it is kept, not doubled.
    void Start() override;
    // Does nothing: the wait goes on.
    void Stop() override {}

    std::int32_t Weight() const override { return 1; }
    std::optional<std::string> ErrorMsg() const override { return _errorMsg; }
    std::string ErrorCode() const override { return "RMT"; }
    float Progress() const override { return static_cast<float>(progress) / kContractCount; }
    std::optional<std::string> LoadingText() const override { return "STR_REGISTER_MANAGERS"; }
    bool SendLoadingEvent() const override { return _sendLoadingEvent; }
    void SetSendLoadingEvent(bool value) override { _sendLoadingEvent = value; }

    // Contracts found so far, 0..11.
    std::int32_t progress = 0;

private:
    void OnManagerFailed(Nimbrel::Utils::EventParams& args);

    bool _sendLoadingEvent = false;
    bool _listening = false;  // to the broadcaster's ManagerFailed, from the first Start
    std::optional<std::string> _errorMsg;
    bool _waiting = false;  // from Start until the last contract has been found
    Callback _complete;
    Callback _error;
    // Held so that destroying the task cancels the wait.
    eng::async::Routine _routine;
};

}  // namespace Nimbrel::HyperCasualTemplate::Initialization
