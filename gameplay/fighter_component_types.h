#pragma once
// Content names of the fighters' components and the fighters' layers.

namespace Nimbrel::HyperCasualTemplate {

// Registers CharactersInfo, PlayerInfo, PlayerLook, AnimationInfo, CharacterEffects, RagdollStarter,
// RigidbodyParams and Disabler for content files, and names the layers "Player" and
// "Enemy" that the spawn points tell fighters apart by. A second call changes nothing.
//   {"type": "CharactersInfo", "fields": {"anim": "Fighter", "canvasBar": "Bar",
//     "lineHpBar": "Bar/Fill", "ExplosionHead": "…/HatSlot/LooseCap", "SimpleHead": ["…/HatSlot/Cap"],
//     "HeadCollider": "Fighter/Hips/Spine/Head", "isPlayer": false}}
//   {"type": "AnimationInfo", "fields": {"playerOrEnemy": "Enemy", "_delta": -1, "tPos": "", "rb": []}}
//   {"type": "CharacterEffects", "fields": {"stars": "Stars", "splashes": ["Splash1", "Splash2"]}}
//   {"type": "Disabler", "fields": {"delay": 3}}
// Paths are below the component's object; a path that names nothing is reported, with the
// file and field, when the template is instantiated.
void RegisterFighterComponentTypes();

}  // namespace Nimbrel::HyperCasualTemplate
