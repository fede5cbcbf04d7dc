#pragma once
// Addressing the clips of a LegacyAnimation by position (the animation's clip order)
// instead of by name. Every function takes a null animation as "no clips".
#include "engine/animation/animation_state.h"
#include "engine/animation/legacy_animation.h"

namespace Nimbrel::Utils::AnimationExtensions {

// The state at zero-based `index`, or null when `index` is negative or not below the
// number of clips.
eng::AnimationState* GetClipByIndex(const eng::LegacyAnimation* animation, int index);
// Plays the clip at `index` by its name (PlayMode::StopSameLayer / `mode`); does nothing
// when there is no clip there.
void PlayClipByIndex(eng::LegacyAnimation* animation, int index);
void PlayClipByIndex(eng::LegacyAnimation* animation, int index, eng::PlayMode mode);
// Whether the clip at `index` plays; false when there is no clip there.
bool IsPlayingByIndex(const eng::LegacyAnimation* animation, int index);

}  // namespace Nimbrel::Utils::AnimationExtensions
