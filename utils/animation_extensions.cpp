/*
 * Resolves a clip position to its state in one lookup, then plays or queries that clip through the
 * state's name.
 */
#include "utils/animation_extensions.h"

namespace Nimbrel::Utils::AnimationExtensions {

eng::AnimationState* GetClipByIndex(const eng::LegacyAnimation* animation, int index) {
    return animation != nullptr ? animation->StateAt(index) : nullptr;
}

void PlayClipByIndex(eng::LegacyAnimation* animation, int index) {
    PlayClipByIndex(animation, index, eng::PlayMode::StopSameLayer);
}

void PlayClipByIndex(eng::LegacyAnimation* animation, int index, eng::PlayMode mode) {
    // A found state also implies a non-null `animation`, so the call needs no check of its own.
    if (auto* state = GetClipByIndex(animation, index)) animation->Play(state->Name(), mode);
}

bool IsPlayingByIndex(const eng::LegacyAnimation* animation, int index) {
    const auto* state = GetClipByIndex(animation, index);
    return state != nullptr && animation->IsPlaying(state->Name());
}

}  // namespace Nimbrel::Utils::AnimationExtensions
