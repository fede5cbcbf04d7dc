#include "engine/async/main_loop.h"

#include "engine/exceptions.h"

namespace eng::async {
namespace {
MainLoop*& CurrentLoop() {
    static MainLoop* current = nullptr;
    return current;
}
}  // namespace

class MainLoop::ClockScheduler final : public rx::IScheduler {
public:
    ClockScheduler(MainLoop& loop, TimeKind clock) : _loop(loop), _clock(clock) {}
    double Now() const override { return _loop.Now(_clock); }
    rx::Disposable Schedule(double delaySeconds, std::function<void()> action) override {
        return _loop.After(_clock, delaySeconds, std::move(action));
    }

private:
    MainLoop& _loop;
    TimeKind _clock;
};

MainLoop::MainLoop() : _previous(CurrentLoop()) {
    _schedulers[0] = std::make_unique<ClockScheduler>(*this, TimeKind::Game);
    _schedulers[1] = std::make_unique<ClockScheduler>(*this, TimeKind::Unscaled);
    CurrentLoop() = this;
}

MainLoop::~MainLoop() {
    if (CurrentLoop() == this) CurrentLoop() = _previous;
}

MainLoop& MainLoop::Current() {
    auto* loop = CurrentLoop();
    if (loop == nullptr) {
        throw InvalidOperationException(
            "No main loop is running: create an eng::Engine (or an eng::async::MainLoop in tests) before awaiting "
            "frames or time");
    }
    return *loop;
}

MainLoop* MainLoop::TryCurrent() { return CurrentLoop(); }

rx::Disposable MainLoop::Cancel(const std::shared_ptr<bool>& alive) {
    std::weak_ptr<bool> weak = alive;
    return rx::Disposable::Create([weak] {
        if (auto flag = weak.lock()) *flag = false;
    });
}

rx::Disposable MainLoop::NextFrame(Action action) {
    auto alive = std::make_shared<bool>(true);
    _nextFrame.push_back({alive, std::move(action)});
    return Cancel(alive);
}

rx::Disposable MainLoop::EndOfFrame(Action action) {
    auto alive = std::make_shared<bool>(true);
    _endOfFrame.push_back({alive, std::move(action)});
    return Cancel(alive);
}

rx::Disposable MainLoop::NextPhysicsStep(Action action) {
    auto alive = std::make_shared<bool>(true);
    _physicsStep.push_back({alive, std::move(action)});
    return Cancel(alive);
}

rx::Disposable MainLoop::After(TimeKind clock, double seconds, Action action) {
    auto alive = std::make_shared<bool>(true);
    double due = Now(clock) + (seconds > 0 ? seconds : 0);
    _timers[clock == TimeKind::Game ? 0 : 1].emplace(std::make_pair(due, _seq++), Entry{alive, std::move(action)});
    return Cancel(alive);
}

rx::Disposable MainLoop::When(std::function<bool()> condition, Action action) {
    auto alive = std::make_shared<bool>(true);
    _conditions.push_back({alive, std::move(condition), std::move(action)});
    return Cancel(alive);
}

rx::IScheduler& MainLoop::Scheduler(TimeKind clock) { return *_schedulers[clock == TimeKind::Game ? 0 : 1]; }

rx::Observable<rx::Unit> MainLoop::EveryUpdate() { return _update.AsObservable(); }
rx::Observable<rx::Unit> MainLoop::EveryFixedUpdate() { return _fixedUpdate.AsObservable(); }

void MainLoop::SetClocks(double gameTime, double unscaledTime) {
    _gameTime = gameTime;
    _unscaledTime = unscaledTime;
}

void MainLoop::RunList(std::vector<Entry>& list) {
    // Swap out first: what the entries post now belongs to the next occurrence.
    auto entries = std::move(list);
    list.clear();
    for (auto& entry : entries) {
        if (*entry.alive) {
            *entry.alive = false;
            entry.action();
        }
    }
}

void MainLoop::RunTimers(TimeKind clock) {
    auto& timers = _timers[clock == TimeKind::Game ? 0 : 1];
    const double now = Now(clock);
    const std::uint64_t fence = _seq;  // timers set by these actions wait for the next frame
    for (auto it = timers.begin(); it != timers.end() && it->first.first <= now;) {
        if (it->first.second >= fence) {
            ++it;
            continue;
        }
        Entry entry = std::move(it->second);
        it = timers.erase(it);
        if (*entry.alive) {
            *entry.alive = false;
            entry.action();
        }
        it = timers.begin();  // actions may erase or add entries; restart from the earliest
    }
}

void MainLoop::RunPhysicsStep() {
    RunList(_physicsStep);
    _fixedUpdate.OnNext(rx::Unit{});
}

void MainLoop::RunFramePhase() {
    RunList(_nextFrame);
    RunTimers(TimeKind::Game);
    RunTimers(TimeKind::Unscaled);
    auto conditions = std::move(_conditions);
    _conditions.clear();
    std::vector<Condition> waiting;
    for (auto& c : conditions) {
        if (!*c.alive) continue;
        if (c.condition()) {
            *c.alive = false;
            c.action();
        } else {
            waiting.push_back(std::move(c));
        }
    }
    for (auto& c : _conditions) waiting.push_back(std::move(c));
    _conditions = std::move(waiting);
    _update.OnNext(rx::Unit{});
}

void MainLoop::RunEndOfFrame() { RunList(_endOfFrame); }

std::size_t MainLoop::PendingCount() const {
    std::size_t n = 0;
    auto count = [&n](const auto& list) {
        for (const auto& e : list) n += *e.alive ? 1 : 0;
    };
    count(_nextFrame);
    count(_endOfFrame);
    count(_physicsStep);
    count(_conditions);
    for (const auto& timers : _timers) {
        for (const auto& [key, e] : timers) n += *e.alive ? 1 : 0;
    }
    return n;
}

}  // namespace eng::async
