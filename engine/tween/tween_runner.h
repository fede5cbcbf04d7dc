#pragma once
// Inside the tween service: the state of one tween and the per-main-loop list that
// advances them. Game code uses Tweens and Tween instead.
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/current_instance.h"
#include "engine/object.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween.h"

namespace eng::async {
class MainLoop;
}

namespace eng::detail {

// What a tween drives: Start reads the start value, Apply writes start + (end − start) × eased.
class TweenTrack {
public:
    virtual ~TweenTrack() = default;
    virtual void Start() = 0;
    virtual void Apply(float eased) = 0;
};

// One tween. `alive` turns false exactly once, when it completes or is killed; the track
// and callbacks are released then.
struct TweenData {
    int id = 0;
    std::unique_ptr<TweenTrack> track;
    WeakRef<Object> target;
    bool hasTarget = false;
    double duration = 0;
    double delay = 0;
    double elapsed = 0;  // seconds on its clock since it was made, delay included
    int loops = 1;       // -1: endless
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::OutQuad;
    bool unscaled = false;
    bool started = false;  // the delay is over and the start value was read
    bool alive = true;
    std::uint64_t madeInFrame = 0;
    std::function<void()> onUpdate;
    std::function<void()> onStepComplete;
    std::function<void()> onComplete;
    long long passesEnded = 0;  // passes whose end onStepComplete has heard
};

// The tweens of one main loop, advanced from its per-frame stream. Made on first use and
// owned by that stream's subscription, so it goes (freeing every callback) with the loop.
class TweenRunner : public std::enable_shared_from_this<TweenRunner> {
public:
    explicit TweenRunner(async::MainLoop& loop);
    TweenRunner(const TweenRunner&) = delete;
    TweenRunner& operator=(const TweenRunner&) = delete;

    // The current main loop's runner, made on first use; throws InvalidOperationException
    // when no main loop is running.
    static TweenRunner& Current();
    // The current main loop's runner if it has one, else null.
    static TweenRunner* TryCurrent();

    // Starts `track` over `duration` seconds; the returned tween is set up by its handle.
    std::shared_ptr<TweenData> Add(std::unique_ptr<TweenTrack> track, double duration, Object* target);

    bool Kill(int id, bool complete);
    // Kills the running tweens `match` selects, in the order they were made.
    int KillWhere(const std::function<bool(const TweenData&)>& match, bool complete);
    bool IsActive(int id) const { return _byId.count(id) > 0; }
    int ActiveCount() const { return static_cast<int>(_byId.size()); }

private:
    void Tick();
    void Advance(TweenData& tween, double seconds);
    // Writes the value of pass `pass` at fraction `fraction` of it.
    void Write(TweenData& tween, long long pass, double fraction);
    void Finish(TweenData& tween, bool runCompletion);
    void Complete(TweenData& tween);
    bool TargetGone(const TweenData& tween) const;
    // Reads the start value once; false when the track failed (the tween is then dropped).
    bool EnsureStarted(TweenData& tween);

    async::MainLoop& _loop;
    std::vector<std::shared_ptr<TweenData>> _tweens;  // in the order they were made
    std::unordered_map<int, std::shared_ptr<TweenData>> _byId;  // the running ones
    double _lastNow[2];  // each clock's reading at the last tick: game, unscaled
    CurrentInstance<TweenRunner> _current{*this};  // last member: see engine/current_instance.h
};

}  // namespace eng::detail
