#pragma once
// The animator states a fighter's moves draw from, and the one way they are played.
#include <array>
#include <span>
#include <string_view>

namespace eng {
class Animator;
}

namespace Nimbrel::HyperCasualTemplate::FighterStates {

inline constexpr std::array<std::string_view, 6> kAttack = {"Kik1", "Kik2", "Kik3", "Kik4", "Kik5", "Kik6"};
inline constexpr std::array<std::string_view, 3> kIdle = {"Idle1", "Idle2", "Idle3"};
inline constexpr std::array<std::string_view, 2> kRun = {"Run1", "Run2"};
inline constexpr std::array<std::string_view, 3> kDamage = {"Damage1", "Damage2", "Damage3"};
inline constexpr std::array<std::string_view, 4> kEnemyVictory = {"Win1", "Win2", "Win3", "Win4"};
inline constexpr std::array<std::string_view, 3> kPlayerVictory = {"Win1", "Win2", "Win3"};

inline constexpr float kIdleFade = 0.1f;
inline constexpr float kMoveFade = 0.2f;

// Cross-fades `anim` over `fadeSeconds` to one of `states` drawn uniformly (eng::Random).
// Null `anim`: nothing. A state the controller lacks is reported by the animator.
void PlayRandom(eng::Animator* anim, std::span<const std::string_view> states, float fadeSeconds);

// Disables `anim`, so the ragdoll moves the parts from here on. Null: nothing.
void Stop(eng::Animator* anim);

}  // namespace Nimbrel::HyperCasualTemplate::FighterStates
