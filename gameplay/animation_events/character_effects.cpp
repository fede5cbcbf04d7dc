/*
 * Switches a fighter's effect objects on; only the stars are switched off here, at each enable.
 */
#include "gameplay/animation_events/character_effects.h"

#include "engine/random.h"
#include "engine/scene_object.h"

namespace Nimbrel::HyperCasualTemplate {

void CharacterEffects::Awake() { links.Resolve(GameObject(), "CharacterEffects"); }

void CharacterEffects::OnEnable() {
    if (stars != nullptr) stars->SetActive(false);
}

void CharacterEffects::ShowStars() {
    if (stars != nullptr) stars->SetActive(true);
}

void CharacterEffects::ShowSplashes() {
    if (splashes.empty()) return;
    // Relies on Range leaving out its upper bound: with 3 splashes the index must be 0, 1 or 2.
    eng::SceneObject* splash =
        splashes[static_cast<std::size_t>(eng::Random::Range(0, static_cast<int>(splashes.size())))];
    if (splash != nullptr) splash->SetActive(true);
}

}  // namespace Nimbrel::HyperCasualTemplate
