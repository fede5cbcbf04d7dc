#include "engine/tween/tween_runner.h"

#include <algorithm>
#include <cmath>

#include "engine/async/main_loop.h"
#include "engine/log.h"

namespace eng::detail {
namespace {

using async::MainLoop;
using async::TimeKind;

// A callback that throws is reported and must not stop the other tweens.
template <class F>
bool Guarded(F&& f) {
    return LogIfThrows(std::forward<F>(f), nullptr, "tween callback");
}

}  // namespace

TweenRunner::TweenRunner(MainLoop& loop)
    : _loop(loop), _lastNow{loop.Now(TimeKind::Game), loop.Now(TimeKind::Unscaled)} {}

TweenRunner* TweenRunner::TryCurrent() {
    MainLoop* loop = MainLoop::TryCurrent();
    if (loop == nullptr) return nullptr;
    // Searched, not just the newest: the newest may be a finished loop's runner, kept for
    // the rest of a frame phase by the stream that ticks it.
    return CurrentInstance<TweenRunner>::TryFind([loop](const TweenRunner& runner) { return &runner._loop == loop; });
}

TweenRunner& TweenRunner::Current() {
    if (auto* runner = TryCurrent()) return *runner;
    MainLoop& loop = MainLoop::Current();
    auto runner = std::make_shared<TweenRunner>(loop);
    loop.EveryUpdate().Subscribe([runner](const rx::Unit&) { runner->Tick(); });
    return *runner;
}

std::shared_ptr<TweenData> TweenRunner::Add(std::unique_ptr<TweenTrack> track, double duration, Object* target) {
    static int lastId = 0;  // process-wide, so an id never names a tween of another engine
    auto tween = std::make_shared<TweenData>();
    tween->id = ++lastId;
    tween->track = std::move(track);
    tween->duration = duration;
    tween->madeInFrame = _loop.FrameIndex();
    if (target != nullptr) {
        tween->target = target;
        tween->hasTarget = true;
    }
    _tweens.push_back(tween);
    _byId.emplace(tween->id, tween);
    return tween;
}

void TweenRunner::Tick() {
    auto keep = shared_from_this();  // a callback may end the loop's last other owner
    const double now[2] = {_loop.Now(TimeKind::Game), _loop.Now(TimeKind::Unscaled)};
    const double delta[2] = {now[0] - _lastNow[0], now[1] - _lastNow[1]};
    _lastNow[0] = now[0];
    _lastNow[1] = now[1];
    const std::uint64_t frame = _loop.FrameIndex();
    // Tweens made by callbacks during this tick are appended and wait for the next frame.
    const std::size_t count = _tweens.size();
    for (std::size_t i = 0; i < count; ++i) {
        // The list may grow (and move its pointers) under callbacks, but nothing leaves it
        // before the sweep below, so the tween itself stays put.
        TweenData* tween = _tweens[i].get();
        if (tween->alive && tween->madeInFrame < frame) Advance(*tween, delta[tween->unscaled ? 1 : 0]);
    }
    std::erase_if(_tweens, [](const auto& t) { return !t->alive; });
}

bool TweenRunner::TargetGone(const TweenData& tween) const {
    if (!tween.hasTarget) return false;
    const Object* target = tween.target.Get();
    return target == nullptr || target->IsDestroying();
}

bool TweenRunner::EnsureStarted(TweenData& tween) {
    if (tween.started) return true;
    tween.started = true;
    if (Guarded([&] { tween.track->Start(); })) return true;
    Finish(tween, false);
    return false;
}

void TweenRunner::Advance(TweenData& tween, double seconds) {
    if (TargetGone(tween)) {
        Finish(tween, false);
        return;
    }
    tween.elapsed += seconds;
    if (tween.elapsed < tween.delay) return;
    if (!EnsureStarted(tween)) return;

    const double into = tween.elapsed - tween.delay;
    const long long lastPass = tween.loops > 0 ? tween.loops - 1 : 0;
    bool done = false;
    long long pass = lastPass;
    double fraction = 1;
    if (tween.duration <= 0 || (tween.loops > 0 && into >= tween.duration * tween.loops)) {
        done = true;
    } else {
        const double passes = into / tween.duration;
        pass = static_cast<long long>(std::floor(passes));
        fraction = passes - static_cast<double>(pass);
    }
    Write(tween, pass, fraction);
    if (!tween.alive) return;
    if (tween.onUpdate) {
        auto callback = tween.onUpdate;  // a copy: the callback may kill its own tween
        Guarded(callback);
    }
    // Passes ended by this advance: all of them once done, else those before the current one.
    const long long ended = done ? (tween.loops > 0 ? tween.loops : tween.passesEnded + 1) : pass;
    while (tween.alive && tween.passesEnded < ended) {
        ++tween.passesEnded;
        if (!tween.onStepComplete) continue;
        auto callback = tween.onStepComplete;  // a copy, as above
        Guarded(callback);
    }
    if (done && tween.alive) Finish(tween, true);
}

void TweenRunner::Write(TweenData& tween, long long pass, double fraction) {
    const bool backwards = tween.loopType == LoopType::Yoyo && pass % 2 == 1;
    const float eased = EaseValue(tween.ease, static_cast<float>(backwards ? 1 - fraction : fraction));
    // Held here while it runs: a Float setter may kill its own tween, which releases the track.
    std::unique_ptr<TweenTrack> track = std::move(tween.track);
    if (!track) return;
    const bool ok = Guarded([&] { track->Apply(eased); });
    if (tween.alive) {
        tween.track = std::move(track);
        if (!ok) Finish(tween, false);  // a throwing setter would throw every frame: drop it
    }
}

void TweenRunner::Finish(TweenData& tween, bool runCompletion) {
    if (!tween.alive) return;
    tween.alive = false;
    std::shared_ptr<TweenData> hold;  // the map may hold the last reference to `tween`
    if (auto it = _byId.find(tween.id); it != _byId.end()) {
        hold = std::move(it->second);
        _byId.erase(it);
    }
    auto onComplete = std::move(tween.onComplete);
    tween.onComplete = nullptr;
    tween.onUpdate = nullptr;
    tween.onStepComplete = nullptr;
    tween.track.reset();
    if (runCompletion && onComplete) Guarded(onComplete);
}

void TweenRunner::Complete(TweenData& tween) {
    if (TargetGone(tween)) {
        Finish(tween, false);
        return;
    }
    if (!EnsureStarted(tween)) return;
    long long pass = tween.loops > 0 ? tween.loops - 1 : 0;
    if (tween.loops < 0 && tween.duration > 0) {
        pass = static_cast<long long>(std::floor(std::max(0.0, tween.elapsed - tween.delay) / tween.duration));
    }
    Write(tween, pass, 1);
    Finish(tween, true);
}

bool TweenRunner::Kill(int id, bool complete) {
    auto it = _byId.find(id);
    if (it == _byId.end()) return false;
    std::shared_ptr<TweenData> tween = it->second;
    if (complete) {
        Complete(*tween);
    } else {
        Finish(*tween, false);
    }
    return true;
}

int TweenRunner::KillWhere(const std::function<bool(const TweenData&)>& match, bool complete) {
    std::vector<std::shared_ptr<TweenData>> chosen;
    for (const auto& tween : _tweens) {
        if (tween->alive && match(*tween)) chosen.push_back(tween);
    }
    int killed = 0;
    for (const auto& tween : chosen) {
        // A completion callback may already have killed one of the later ones.
        if (tween->alive && Kill(tween->id, complete)) ++killed;
    }
    return killed;
}

}  // namespace eng::detail
