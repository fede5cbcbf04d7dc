#include "gameplay/characters/fighter_states.h"

#include "engine/animator/animator.h"
#include "engine/random.h"

namespace Nimbrel::HyperCasualTemplate::FighterStates {

void PlayRandom(eng::Animator* anim, std::span<const std::string_view> states, float fadeSeconds) {
    if (anim == nullptr || states.empty()) return;
    const int drawn = eng::Random::Range(0, static_cast<int>(states.size()));
    // Our animator has no separate playback mode to stop: a cross-fade replaces what plays.
    anim->CrossFade(states[static_cast<std::size_t>(drawn)], fadeSeconds);
}

void Stop(eng::Animator* anim) {
    if (anim != nullptr) anim->SetEnabled(false);
}

}  // namespace Nimbrel::HyperCasualTemplate::FighterStates
