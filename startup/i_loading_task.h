#pragma once
// A start-up task with a share of the loading bar and a status text.
#include <cstdint>
#include <optional>
#include <string>

#include "startup/i_task.h"

namespace Nimbrel::HyperCasualTemplate::Initialization {

// A task of the loading queue: besides finishing, it tells the loading screen how much
// of the bar it stands for, how far it has come and what to show meanwhile.
class ILoadingTask : public Nimbrel::Common::ITask<ILoadingTask> {
public:
    // The task's share of the whole loading bar.
    virtual std::int32_t Weight() const = 0;
    // A readable message after a failure; none before one.
    virtual std::optional<std::string> ErrorMsg() const = 0;
    // A short fixed code of the task kind, for logs and reports.
    virtual std::string ErrorCode() const = 0;
    // The task's own progress in 0..1, or a negative value when it has none to report.
    virtual float Progress() const = 0;
    // The localization term to show while the task runs, if it has one.
    virtual std::optional<std::string> LoadingText() const = 0;
    // False unless set by whoever creates the task; kept for the creator's own use.
    virtual bool SendLoadingEvent() const = 0;
    virtual void SetSendLoadingEvent(bool value) = 0;
};

}  // namespace Nimbrel::HyperCasualTemplate::Initialization
