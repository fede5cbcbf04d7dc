#include "utils/gentle_animation.h"

#include <climits>
#include <cmath>

#include "engine/clone/cloning.h"
#include "engine/engine.h"
#include "engine/scene_object.h"
#include "utils/animation_extensions.h"
#include "utils/nimbrel_log.h"

namespace Nimbrel::Utils {
namespace {

// GUI templates carry a GentleAnimation and are copied; the copier is registered beside
// the type. This file is always linked where the type is used (its constructor lives
// here), so the registration is there whenever a GentleAnimation can exist.
[[maybe_unused]] const bool kCopierRegistered = [] {
    eng::Cloning::RegisterCopyFrom<GentleAnimation>();
    return true;
}();

// Weight of the newest frame in the moving average of the frame time, as the engine's own.
constexpr double kSmoothing = 0.2;

}  // namespace

GentleAnimation::GentleAnimation() = default;
GentleAnimation::~GentleAnimation() = default;

void GentleAnimation::Awake() { FindAnimation(); }

eng::LegacyAnimation* GentleAnimation::FindAnimation() {
    // Also on first use: Play may come before Awake (an object that is still inactive), or
    // the animation may have been added after this component.
    if (!_animation) _animation = GetComponent<eng::LegacyAnimation>();
    return _animation.Get();
}

float GentleAnimation::Fraction(int frame) const {
    // A clip shorter than one step has no step 1: its single pose is its end.
    return _framesCount > 0 ? static_cast<float>(frame) / static_cast<float>(_framesCount) : 1.0f;
}

void GentleAnimation::Play(std::string_view clipName, ClipCallback onFinish) {
    auto* animation = FindAnimation();
    Play(animation != nullptr ? animation->GetState(clipName) : nullptr, std::move(onFinish));
}

void GentleAnimation::PlayClipByIndex(int index, ClipCallback onFinish) {
    Play(AnimationExtensions::GetClipByIndex(FindAnimation(), index), std::move(onFinish));
}

void GentleAnimation::Play(eng::AnimationState* state, ClipCallback onFinish) {
    if (state == nullptr) {
        if (onFinish) onFinish(std::nullopt);
        return;
    }
    FindAnimation();
    _currentFrame = 0;
    _clipState = state;
    const double steps = std::floor(static_cast<double>(state->Length()) / static_cast<double>(_cFpsFrameRate));
    _framesCount = static_cast<int>(std::min(steps, static_cast<double>(INT_MAX - 1)));
    _changeFrameDuration = _cFpsFrameRate;
    _onFinish = std::move(onFinish);
    SampleAnimFrame();
}

void GentleAnimation::SetOnPercentPlayed(ClipCallback onPercentPlayed, float value) {
    _onPercentPlayed = std::move(onPercentPlayed);
    _onPercentPlayedValue = value;
}

void GentleAnimation::Stop() {
    _clipState = nullptr;
    _onFinish = nullptr;
    _onPercentPlayed = nullptr;
}

void GentleAnimation::SampleAnimFrame() {
    eng::LegacyAnimation* animation = _animation.Get();
    if (_clipState == nullptr || animation == nullptr) {
        NimbrelLog::LogWarning("Call SampleAnimFrame before initialization", this);
        return;
    }
    _clipState->SetNormalizedTime(Fraction(_currentFrame));
    _clipState->SetEnabled(true);
    _clipState->SetWeight(1);
    animation->Sample();
    _clipState->SetEnabled(false);
}

void GentleAnimation::Update() {
    const double unscaled = eng::Engine::Current().GetTime().unscaledDeltaTime;
    // The threshold is half a smoothed *real* frame. The engine's smoothDeltaTime follows
    // game time: at time scale 0 it falls to 0 (a step only after a full 1/30 s, so 60 fps
    // jitter can cost a frame per step) and at time scale 2 it doubles (a step every frame
    // at 60 fps, the clip twice as fast) — the pace must not depend on the game clock.
    _smoothUnscaledDelta =
        _smoothUnscaledDelta < 0 ? unscaled : _smoothUnscaledDelta + (unscaled - _smoothUnscaledDelta) * kSmoothing;
    if (_clipState == nullptr) return;
    if (!_animation) {
        // The state went with its animation; end the request instead of waiting forever.
        ClipCallback onFinish = std::move(_onFinish);
        _onFinish = nullptr;
        _clipState = nullptr;
        if (onFinish) onFinish(std::nullopt);
        return;
    }

    _changeFrameDuration -= static_cast<float>(unscaled);
    if (_changeFrameDuration > static_cast<float>(_smoothUnscaledDelta * 0.5)) return;
    _currentFrame += 1;
    _changeFrameDuration = _cFpsFrameRate;

    const std::string clipName = _clipState->Name();
    if (_currentFrame > _framesCount) {
        // Cleared before the call: the callback may start the next clip right away.
        ClipCallback onFinish = std::move(_onFinish);
        _onFinish = nullptr;
        _clipState = nullptr;
        if (onFinish) onFinish(clipName);
        return;
    }
    SampleAnimFrame();
    if (_onPercentPlayed && _onPercentPlayedValue <= Fraction(_currentFrame)) {
        ClipCallback onPercent = std::move(_onPercentPlayed);
        _onPercentPlayed = nullptr;
        onPercent(clipName);
    }
}

void GentleAnimation::Dispose() {
    _clipState = nullptr;
    _framesCount = 0;
    _currentFrame = 0;
    _changeFrameDuration = 0;
    _onFinish = nullptr;
    _onPercentPlayed = nullptr;
    _onPercentPlayedValue = 0;
}

void GentleAnimation::OnDestroy() { Dispose(); }

}  // namespace Nimbrel::Utils
