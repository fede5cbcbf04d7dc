/*
 * Configures a running tween through a weak reference to state the runner owns. Each setter asks
 * Live for that state, writes straight into it and returns the same handle, so calls chain; once
 * the tween has ended, Live warns and nothing is written. Out-of-range delays and loop counts
 * throw before that lookup, so they are reported even on an ended tween. Killing goes by id
 * through Tweens instead.
 */
#include "engine/tween/tween.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/log.h"
#include "engine/tween/tween_runner.h"
#include "engine/tween/tweens.h"

namespace eng {

detail::TweenData* Tween::Live(const char* setting) const {
    auto data = _data.lock();
    // Locking alone is not enough: a tween that ended during a tick stays in the runner's list
    // until the sweep, so the lock can still succeed.
    if (data && data->alive) return data.get();  // the runner keeps it alive past this call
    if (_id == 0) {
        Log::Warning(std::string("Tween::") + setting + " on an empty Tween handle: make tweens with eng::Tweens");
    } else {
        Log::Warning("Tween " + std::to_string(_id) + ": " + setting +
                     " came after the tween ended (it completed, was killed or its target was destroyed); set a "
                     "tween up in the statement that makes it");
    }
    return nullptr;
}

bool Tween::IsActive() const {
    auto data = _data.lock();
    return data && data->alive;
}

Tween& Tween::SetEase(Ease ease) {
    if (auto* data = Live("SetEase")) data->ease = ease;
    return *this;
}

Tween& Tween::SetDelay(double seconds) {
    // Written as a negated >= so that NaN, which fails every comparison, is rejected too.
    if (!(seconds >= 0) || !std::isfinite(seconds)) {
        throw std::invalid_argument("Tween::SetDelay: the delay must be 0 or more seconds (got " +
                                    std::to_string(seconds) + ")");
    }
    auto* data = Live("SetDelay");
    if (data == nullptr) return *this;
    if (data->started) {
        // Moving the delay of a running tween would throw its value backwards.
        Log::Warning("Tween " + std::to_string(_id) +
                     ": SetDelay came after its delay was over and changes nothing; set the delay when making it");
        return *this;
    }
    data->delay = seconds;
    return *this;
}

Tween& Tween::SetLoops(int count, LoopType type) {
    // With Yoyo an even count ends back at the start value: for 2 the last pass is index 1, which
    // runs backwards.
    if (count == 0 || count < -1) {
        throw std::invalid_argument("Tween::SetLoops: give the number of passes (1 or more) or -1 for endless (got " +
                                    std::to_string(count) + ")");
    }
    if (auto* data = Live("SetLoops")) {
        data->loops = count;
        data->loopType = type;
    }
    return *this;
}

Tween& Tween::SetUnscaled(bool unscaled) {
    if (auto* data = Live("SetUnscaled")) data->unscaled = unscaled;
    return *this;
}

Tween& Tween::SetTarget(Object& target) {
    if (auto* data = Live("SetTarget")) {
        data->target = &target;
        // Kept apart from the reference, which reads null both when no target was set and when the
        // target is gone.
        data->hasTarget = true;
    }
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> callback) {
    if (auto* data = Live("OnUpdate")) data->onUpdate = std::move(callback);
    return *this;
}

Tween& Tween::OnStepComplete(std::function<void()> callback) {
    if (auto* data = Live("OnStepComplete")) data->onStepComplete = std::move(callback);
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    if (auto* data = Live("OnComplete")) data->onComplete = std::move(callback);
    return *this;
}

// An empty handle passes id 0, which no tween has, so the result is false.
bool Tween::Kill(bool complete) const { return Tweens::Kill(_id, complete); }

}  // namespace eng
