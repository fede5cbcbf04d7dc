/*
 * Plays clips on one object by keeping a list of named states and turning the enabled ones into a
 * single pose. Play and Stop only change times, weights and enabled flags; the object moves when
 * Update or Sample gathers the enabled states into a PoseMixer and ApplyMix writes the result.
 * Update also moves the times on and stops finished states, while Sample leaves them as they are.
 * Floats driven by clips collect in _floats, and later mixes start from the values kept there.
 */
#include "engine/animation/legacy_animation.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/pose_mixer.h"
#include "engine/engine.h"
#include "engine/exceptions.h"
#include "engine/log.h"
#include "engine/scene_object.h"

namespace eng {

AnimationState& LegacyAnimation::AddClip(std::shared_ptr<const AnimationClip> clip, std::string name) {
    if (!clip) throw ArgumentNullException("clip");
    if (name.empty()) name = clip->Name();
    if (auto* existing = GetState(name)) {
        existing->_clip = std::move(clip);
        return *existing;
    }
    // Each state is its own heap object, so references handed out earlier stay valid when the
    // vector grows.
    _states.push_back(std::make_unique<AnimationState>(std::move(name), std::move(clip)));
    return *_states.back();
}

AnimationState* LegacyAnimation::GetState(std::string_view name) const {
    for (const auto& state : _states) {
        if (state->Name() == name) return state.get();
    }
    return nullptr;
}

AnimationState* LegacyAnimation::StateAt(int index) const {
    if (index < 0 || index >= GetClipCount()) return nullptr;
    return _states[static_cast<std::size_t>(index)].get();
}

bool LegacyAnimation::Play(std::string_view name, PlayMode mode) {
    AnimationState* state = GetState(name);
    if (state == nullptr) {
        Log::Error("LegacyAnimation on '" + GameObject().Name() + "' has no clip named '" + std::string(name) +
                       "': add it with AddClip (or list it in the component's \"clips\")",
                   this);
        return false;
    }
    for (const auto& other : _states) {
        if (other.get() == state) continue;
        if (mode == PlayMode::StopAll || other->Layer() == state->Layer()) StopState(*other);
    }
    // A state that is already running keeps its time, so calling Play every frame does not restart
    // it. A disabled one starts at 0 even if its time was set by hand.
    if (!state->Enabled()) state->SetTime(0);
    state->SetEnabled(true);
    state->SetWeight(1);
    return true;
}

void LegacyAnimation::StopState(AnimationState& state) {
    state.SetEnabled(false);
    state.SetTime(0);
}

void LegacyAnimation::Stop() {
    for (const auto& state : _states) StopState(*state);
}

void LegacyAnimation::Stop(std::string_view name) {
    if (auto* state = GetState(name)) StopState(*state);
}

bool LegacyAnimation::IsPlaying(std::string_view name) const {
    const auto* state = GetState(name);
    return state != nullptr && state->Enabled();
}

bool LegacyAnimation::IsPlaying() const {
    return std::any_of(_states.begin(), _states.end(), [](const auto& s) { return s->Enabled(); });
}

void LegacyAnimation::Sample() {
    PoseMixer mixer;
    for (const auto& state : _states) {
        if (state->Enabled()) mixer.Add(state->Clip(), state->Time(), state->Weight());
    }
    ApplyMix(mixer);
}

void LegacyAnimation::Update() {
    const float dt = static_cast<float>(Engine::Current().GetTime().deltaTime);
    PoseMixer mixer;
    for (const auto& state : _states) {
        if (!state->Enabled()) continue;
        const float length = state->Length();
        float time = state->Time() + dt * state->Speed();
        switch (state->GetWrapMode()) {
            case WrapMode::Once:
                // The last pose is mixed here because StopState rewinds the time, and `continue`
                // skips the SetTime below, which would undo that rewind. With length 1, time 0.95
                // and a step of 0.1, the pose is taken at 1.0.
                if (time >= length || time < 0) {
                    mixer.Add(state->Clip(), std::clamp(time, 0.0f, length), state->Weight());
                    StopState(*state);
                    continue;
                }
                break;
            case WrapMode::Loop:
                // floor makes this work for negative speeds too: with length 2, a time of 4.5
                // becomes 0.5 and -0.5 becomes 1.5. A clip of length 0 stays at 0, which avoids
                // dividing by zero.
                time = length > 0 ? time - length * std::floor(time / length) : 0.0f;
                break;
            case WrapMode::ClampForever:
                time = std::clamp(time, 0.0f, length);
                break;
        }
        state->SetTime(time);
        mixer.Add(state->Clip(), time, state->Weight());
    }
    ApplyMix(mixer);
}

void LegacyAnimation::ApplyMix(const PoseMixer& mixer) {
    if (mixer.Empty()) return;
    mixer.Apply(GetTransform(), _floats, [this](const std::string& path, const AnimationClip& clip) {
        _missingParts("LegacyAnimation on '" + GameObject().Name() + "'", this, path, clip, GameObject().Name());
    });
}

std::optional<float> LegacyAnimation::FloatValue(std::string_view name) const {
    auto it = _floats.find(name);
    if (it == _floats.end()) return std::nullopt;
    return it->second;
}

void LegacyAnimation::CopyFrom(const LegacyAnimation& other) {
    if (&other == this) return;
    _states.clear();
    for (const auto& state : other._states) {
        // Only the clip is shared; the state is new, so playing the copy does not move the
        // original's time.
        auto copy = std::make_unique<AnimationState>(state->Name(), state->SharedClip());
        copy->CopySettingsFrom(*state);
        _states.push_back(std::move(copy));
    }
    _floats = other._floats;
}

}  // namespace eng
