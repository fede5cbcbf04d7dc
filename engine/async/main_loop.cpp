/*
 * Holds callbacks until the engine reaches the phase they wait for, then runs each at most once.
 * Posting wraps the action in a shared entry stamped with the current frame, files it in a list or
 * timer map, and returns a handle that can cancel it. BeginFrame must come first in a frame,
 * because it sets the frame index and clocks that the later phases compare entries with. A phase
 * keeps its own reference to the queues, so they last until it ends even when an action destroys
 * the loop.
 */
#include "engine/async/main_loop.h"

#include <algorithm>
#include <map>
#include <utility>
#include <vector>

#include "engine/exceptions.h"
#include "engine/log.h"
#include "engine/rx/subject.h"

namespace eng::async {
namespace {

// One piece of waiting work, held weakly by its cancel handle. `alive` turns false once, on
// running or cancelling; a dead entry left in a list is skipped when its phase comes round.
struct Entry {
    MainLoop::Action action;
    std::function<bool()> condition;  // for When entries only
    std::uint64_t frame = 0;          // frame index when posted
    bool alive = true;
};
using EntryPtr = std::shared_ptr<Entry>;
using TimerKey = std::pair<double, std::uint64_t>;  // due time, then posting order

void Invoke(const MainLoop::Action& action) { LogIfThrows(action); }

// Marks the entry done and runs it; its captures are released when this returns.
void Run(const EntryPtr& entry) {
    if (!entry->alive) return;
    // Cleared before the action runs, so a cancel from inside the action finds a dead entry and
    // does nothing.
    entry->alive = false;
    auto action = std::move(entry->action);
    entry->condition = nullptr;
    Invoke(action);
}

// Cancelling frees the captured state at once instead of when the phase comes round.
void Kill(Entry& entry) {
    if (!entry.alive) return;
    entry.alive = false;
    // The captures are freed on return, when the entry is already dead and empty, because their
    // destructors can run code that posts or cancels again.
    auto action = std::move(entry.action);
    auto condition = std::move(entry.condition);
    entry.action = nullptr;
    entry.condition = nullptr;
}

// Wraps only `onNext`, so one subscriber's exception does not keep the tick from the others. An
// empty `onNext` is skipped, since calling an empty std::function throws.
rx::Observer<rx::Unit> Guard(rx::Observer<rx::Unit> o) {
    auto onNext = std::move(o.onNext);
    o.onNext = [onNext = std::move(onNext)](const rx::Unit& u) {
        if (onNext) LogIfThrows([&] { onNext(u); });
    };
    return o;
}

}  // namespace

// Lets streams wait on this loop: a scheduled action becomes an ordinary After timer on the chosen
// clock. Refers to the loop without owning it.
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

struct MainLoop::Queues {
    std::vector<EntryPtr> nextFrame, endOfFrame, physicsStep, conditions;
    // Timers due at the same moment run in posting order: {3.0, 4} comes before {3.0, 9}.
    std::map<TimerKey, EntryPtr> timers[2];
    std::uint64_t seq = 0;
    std::uint64_t frame = 0;
    double gameTime = 0, unscaledTime = 0;
    rx::Subject<rx::Unit> update, fixedUpdate;
    std::unique_ptr<ClockScheduler> schedulers[2];

    std::map<TimerKey, EntryPtr>& Timers(TimeKind clock) { return timers[clock == TimeKind::Game ? 0 : 1]; }

    EntryPtr Make(Action action) {
        auto entry = std::make_shared<Entry>();
        entry->action = std::move(action);
        entry->frame = frame;
        return entry;
    }

    // Runs what was posted before this call; what the entries post belongs to the next
    // occurrence. With `onlyEarlierFrames`, entries posted in the current frame wait too.
    void RunList(std::vector<EntryPtr>& list, bool onlyEarlierFrames) {
        // Detached first, so what the actions post lands in the emptied list and cannot run in
        // this pass. Entries cancelled meanwhile are caught by the `alive` check.
        auto entries = std::move(list);
        list.clear();
        std::vector<EntryPtr> kept;
        for (auto& entry : entries) {
            if (!entry->alive) continue;
            // In frame 7 an entry stamped 6 runs, while one stamped 7 is kept for frame 8.
            if (onlyEarlierFrames && entry->frame >= frame) {
                kept.push_back(std::move(entry));
                continue;
            }
            Run(entry);
        }
        // The kept ones were posted first, so they stay ahead of what was just posted.
        kept.insert(kept.end(), std::make_move_iterator(list.begin()), std::make_move_iterator(list.end()));
        list = std::move(kept);
    }

    void RunTimers(TimeKind clock) {
        auto& map = Timers(clock);
        const double now = clock == TimeKind::Game ? gameTime : unscaledTime;
        // With `now` at 5 and the fence at 8, {4.9, 3} runs but {5, 8} is stepped over although
        // due, so an action that keeps posting zero delays cannot trap this loop.
        const std::uint64_t fence = seq;  // timers set by these actions wait for the next frame
        for (;;) {
            // Actions may add or cancel timers, so look for the earliest due one afresh each time.
            auto it = map.begin();
            while (it != map.end() && it->first.first <= now && it->first.second >= fence) ++it;
            if (it == map.end() || it->first.first > now) break;
            EntryPtr entry = std::move(it->second);
            map.erase(it);
            Run(entry);
        }
    }

    void RunConditions() {
        auto entries = std::move(conditions);
        conditions.clear();
        std::vector<EntryPtr> waiting;
        for (auto& entry : entries) {
            if (!entry->alive) continue;
            if (entry->frame >= frame) {
                waiting.push_back(std::move(entry));
                continue;
            }
            bool holds = false;
            try {
                holds = entry->condition();
            } catch (...) {
                Log::Exception(std::current_exception());
                Kill(*entry);
                continue;
            }
            if (holds) {
                Run(entry);
            } else {
                waiting.push_back(std::move(entry));
            }
        }
        // Conditions posted during this pass go behind those still waiting, which keeps posting
        // order.
        waiting.insert(waiting.end(), std::make_move_iterator(conditions.begin()),
                       std::make_move_iterator(conditions.end()));
        conditions = std::move(waiting);
    }

    bool Empty() const {
        return nextFrame.empty() && endOfFrame.empty() && physicsStep.empty() && conditions.empty() &&
               timers[0].empty() && timers[1].empty();
    }
};

namespace {
rx::Disposable CancelHandle(const EntryPtr& entry) {
    // Weak, so holding a handle does not hold the action's captures; once the entry is gone,
    // disposing does nothing.
    std::weak_ptr<Entry> weak = entry;
    return rx::Disposable::Create([weak] {
        if (auto e = weak.lock()) Kill(*e);
    });
}
}  // namespace

MainLoop::MainLoop() : _queues(std::make_shared<Queues>()) {
    _queues->schedulers[0] = std::make_unique<ClockScheduler>(*this, TimeKind::Game);
    _queues->schedulers[1] = std::make_unique<ClockScheduler>(*this, TimeKind::Unscaled);
}

MainLoop::~MainLoop() {
    // Dropping an entry may free a routine whose clean-up posts again; repeat until quiet.
    while (!_queues->Empty()) {
        // Each round frees its entries when this local goes, while anything their clean-up posts
        // lands in the live queues and is seen by the next Empty check.
        Queues dropped;
        std::swap(dropped.nextFrame, _queues->nextFrame);
        std::swap(dropped.endOfFrame, _queues->endOfFrame);
        std::swap(dropped.physicsStep, _queues->physicsStep);
        std::swap(dropped.conditions, _queues->conditions);
        std::swap(dropped.timers[0], _queues->timers[0]);
        std::swap(dropped.timers[1], _queues->timers[1]);
    }
}

MainLoop& MainLoop::Current() {
    return CurrentInstance<MainLoop>::Get(
        "No main loop is running: create an eng::Engine (or an eng::async::MainLoop in tests) before awaiting "
        "frames or time");
}

MainLoop* MainLoop::TryCurrent() { return CurrentInstance<MainLoop>::TryGet(); }

rx::Disposable MainLoop::NextFrame(Action action) {
    auto entry = _queues->Make(std::move(action));
    _queues->nextFrame.push_back(entry);
    return CancelHandle(entry);
}

rx::Disposable MainLoop::EndOfFrame(Action action) {
    auto entry = _queues->Make(std::move(action));
    _queues->endOfFrame.push_back(entry);
    return CancelHandle(entry);
}

rx::Disposable MainLoop::NextPhysicsStep(Action action) {
    auto entry = _queues->Make(std::move(action));
    _queues->physicsStep.push_back(entry);
    return CancelHandle(entry);
}

rx::Disposable MainLoop::After(TimeKind clock, double seconds, Action action) {
    auto entry = _queues->Make(std::move(action));
    // A zero, negative or NaN delay is due now. At game time 10, a delay of 2.5 gives the due time
    // 12.5.
    const TimerKey key{Now(clock) + (seconds > 0 ? seconds : 0), _queues->seq++};
    _queues->Timers(clock).emplace(key, entry);
    // Besides freeing the action, a cancelled timer leaves the queue at once: a long wait
    // that was abandoned must not linger until its due time.
    std::weak_ptr<Entry> weakEntry = entry;
    std::weak_ptr<Queues> weakQueues = _queues;
    return rx::Disposable::Create([weakEntry, weakQueues, key, clock] {
        auto e = weakEntry.lock();
        if (!e) return;
        // Kill comes before the lookup because freeing the captures can itself change the map. A
        // timer already taken out to run has no key left to erase.
        Kill(*e);
        if (auto q = weakQueues.lock()) {
            auto& map = q->Timers(clock);
            auto it = map.find(key);
            if (it != map.end() && it->second == e) map.erase(it);
        }
    });
}

rx::Disposable MainLoop::When(std::function<bool()> condition, Action action) {
    auto entry = _queues->Make(std::move(action));
    entry->condition = std::move(condition);
    _queues->conditions.push_back(entry);
    return CancelHandle(entry);
}

double MainLoop::Now(TimeKind clock) const {
    return clock == TimeKind::Game ? _queues->gameTime : _queues->unscaledTime;
}

std::uint64_t MainLoop::FrameIndex() const { return _queues->frame; }

rx::IScheduler& MainLoop::Scheduler(TimeKind clock) { return *_queues->schedulers[clock == TimeKind::Game ? 0 : 1]; }

namespace {
// A stream of one of the loop's per-frame subjects that outlives the loop safely: once the
// loop is gone, subscribing completes at once.
template <class Queues>
rx::Observable<rx::Unit> TickStream(std::weak_ptr<Queues> weak, rx::Subject<rx::Unit> Queues::*subject) {
    // `Queues` is a template parameter because the struct is private to MainLoop, so a free
    // function cannot name it. The weak pointer keeps a stored stream from holding the queues.
    return rx::Observable<rx::Unit>([weak, subject](rx::Observer<rx::Unit> o) -> rx::Disposable {
        auto q = weak.lock();
        if (!q) {
            o.OnCompleted();
            return {};
        }
        return ((*q).*subject).Subscribe(Guard(std::move(o)));
    });
}
}  // namespace

rx::Observable<rx::Unit> MainLoop::EveryUpdate() { return TickStream(std::weak_ptr<Queues>(_queues), &Queues::update); }

rx::Observable<rx::Unit> MainLoop::EveryFixedUpdate() {
    return TickStream(std::weak_ptr<Queues>(_queues), &Queues::fixedUpdate);
}

void MainLoop::BeginFrame(double gameTime, double unscaledTime) {
    // Raising the index is what lets entries stamped in the previous frame run. Both times are
    // absolute readings, not steps.
    _queues->frame++;
    _queues->gameTime = gameTime;
    _queues->unscaledTime = unscaledTime;
}

void MainLoop::RunPhysicsStep() {
    auto keep = _queues;  // an action may destroy this loop's engine; finish the phase first
    // No frame check: work posted earlier in the same frame runs in this step, and what the
    // actions post waits for the next step, even one in the same frame.
    keep->RunList(keep->physicsStep, false);
    keep->fixedUpdate.OnNext(rx::Unit{});
}

void MainLoop::RunFramePhase() {
    auto keep = _queues;
    // The order matters: a zero-delay timer posted by a next-frame action still runs in this
    // phase, since its number is below the fence, whereas a condition posted there waits a frame.
    // Conditions and update subscribers see what the timers changed.
    keep->RunList(keep->nextFrame, true);
    keep->RunTimers(TimeKind::Game);
    keep->RunTimers(TimeKind::Unscaled);
    keep->RunConditions();
    keep->update.OnNext(rx::Unit{});
}

void MainLoop::RunEndOfFrame() {
    auto keep = _queues;
    keep->RunList(keep->endOfFrame, false);
}

std::size_t MainLoop::PendingCount() const {
    std::size_t n = 0;
    // Cancelled entries stay in these lists until their phase next runs, hence the `alive` test.
    auto count = [&n](const std::vector<EntryPtr>& list) {
        for (const auto& e : list) n += e->alive ? 1 : 0;
    };
    count(_queues->nextFrame);
    count(_queues->endOfFrame);
    count(_queues->physicsStep);
    count(_queues->conditions);
    for (const auto& timers : _queues->timers) {
        for (const auto& [key, e] : timers) n += e->alive ? 1 : 0;
    }
    return n;
}

}  // namespace eng::async

namespace eng::rx {
IScheduler& MainThreadScheduler() { return async::MainLoop::Current().Scheduler(async::TimeKind::Game); }
IScheduler& MainThreadIgnoreTimeScaleScheduler() {
    return async::MainLoop::Current().Scheduler(async::TimeKind::Unscaled);
}
}  // namespace eng::rx
