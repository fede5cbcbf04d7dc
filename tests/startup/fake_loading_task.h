#pragma once
// A loading task the test drives by hand: it finishes when told to, or inside Start,
// and writes what happens to it into a shared journal.
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "startup/i_loading_task.h"

namespace duelwise_test {

using Nimbrel::HyperCasualTemplate::Initialization::ILoadingTask;

class FakeLoadingTask : public ILoadingTask {
public:
    enum class OnStart { Wait, Complete, Fail, Throw };

    // Counts live fakes, so tests can see who still holds a task.
    static inline int alive = 0;

    explicit FakeLoadingTask(std::string name, std::vector<std::string>* journal = nullptr,
                             OnStart onStart = OnStart::Wait)
        : name(std::move(name)), _journal(journal), _onStart(onStart) {
        ++alive;
    }
    ~FakeLoadingTask() override { --alive; }

    Callback& Complete() override { return _complete; }
    Callback& Error() override { return _error; }

    void Start() override {
        ++starts;
        Write("start " + name);
        switch (_onStart) {
            case OnStart::Wait: break;
            case OnStart::Complete: Finish(); break;
            case OnStart::Fail: Fail(); break;
            case OnStart::Throw: throw std::runtime_error("fake task " + name + " cannot start");
        }
    }
    void Stop() override {
        ++stops;
        Write("stop " + name);
    }

    // Reports success / failure the way a real task does, with itself as the argument.
    void Finish() {
        auto self = Self();
        Write("complete " + name);
        _complete.Invoke(self);
    }
    void Fail() {
        auto self = Self();
        _errorMsg = "fake failure of " + name;
        Write("fail " + name);
        _error.Invoke(self);
    }

    std::int32_t Weight() const override { return weight; }
    std::optional<std::string> ErrorMsg() const override { return _errorMsg; }
    std::string ErrorCode() const override { return "FAKE"; }
    float Progress() const override { return progress; }
    std::optional<std::string> LoadingText() const override { return loadingText; }
    bool SendLoadingEvent() const override { return _sendLoadingEvent; }
    void SetSendLoadingEvent(bool value) override { _sendLoadingEvent = value; }

    std::string name;
    int starts = 0;
    int stops = 0;
    std::int32_t weight = 1;
    float progress = -1;
    std::optional<std::string> loadingText;

private:
    void Write(const std::string& line) {
        if (_journal) _journal->push_back(line);
    }
    std::vector<std::string>* _journal;
    OnStart _onStart;
    Callback _complete;
    Callback _error;
    std::optional<std::string> _errorMsg;
    bool _sendLoadingEvent = false;
};

// Names of the tasks a queue callback was raised with; "null" for the queue-finished signal.
struct RaisedWith {
    std::vector<std::string> names;
    // A handler that records into this object, which must outlive the subscription.
    auto Recorder() {
        return [this](const std::shared_ptr<ILoadingTask>& task) {
            names.push_back(task ? static_cast<FakeLoadingTask&>(*task).name : "null");
        };
    }
};

}  // namespace duelwise_test
