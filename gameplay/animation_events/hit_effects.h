#pragma once
// What a landed blow shows on a fighter, for the fight systems: a splash, the knock-out
// stars and the ragdoll's fall. Each does nothing on a fighter without the part.
#include "engine/animator/animator.h"
#include "engine/scene_object.h"
#include "gameplay/animation_events/animation_info.h"
#include "gameplay/animation_events/character_effects.h"

namespace Nimbrel::HyperCasualTemplate::HitEffects {

// A splash of the CharacterEffects beside the fighter's animator.
inline void ShowSplash(eng::Animator* anim) {
    if (anim == nullptr) return;
    if (auto* effects = anim->GameObject().GetComponent<CharacterEffects>()) effects->ShowSplashes();
}

// The stars of the CharacterEffects below the fighter's root.
inline void ShowStars(eng::SceneObject& fighter) {
    if (auto* effects = fighter.GetComponentInChildren<CharacterEffects>()) effects->ShowStars();
}

// The ragdoll event of the AnimationInfo beside the fighter's animator.
inline void StartRagdoll(eng::Animator* anim) {
    if (anim == nullptr) return;
    if (auto* info = anim->GameObject().GetComponent<AnimationInfo>()) info->RagdollEvent();
}

}  // namespace Nimbrel::HyperCasualTemplate::HitEffects
