#pragma once
// What a channel is for; it decides the channel's voices and whether it loops.
#include <cstdint>
#include <string>

namespace eng {

// Music: one voice, loops by default. OneShot: a pool of voices, so sounds started on it
// overlap instead of cutting each other off; never loops. LoopedEffect: one voice, loops
// by default (a motor's hum, a ticking countdown).
enum class AudioChannelKind : std::int32_t { Music = 0, OneShot = 1, LoopedEffect = 2 };

// "Music", "OneShot", "LoopedEffect", or "AudioChannelKind(<n>)" for other values.
std::string AudioChannelKindName(AudioChannelKind kind);

}  // namespace eng
