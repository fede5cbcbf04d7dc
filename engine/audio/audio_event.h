#pragma once
// One thing a channel was told to do, as the recording keeps it.
#include <cstdint>
#include <string>

#include "engine/audio/audio_channel_kind.h"

namespace eng {

// The requests the recording keeps. Play and Stop are only recorded when they change
// something audible: Stop on a silent channel, a mute that is already on, a volume equal
// to the current one record nothing.
enum class AudioEventKind : std::int32_t { Play = 0, Stop = 1, Mute = 2, Unmute = 3, SetClip = 4, SetVolume = 5 };

// "Play", "Stop", … or "AudioEventKind(<n>)" for other values.
std::string AudioEventKindName(AudioEventKind kind);

// A recorded request. `volume` is what the sound was asked to play at (channel volume ×
// one-shot scale), before mute; `muted` says whether the channel was muted at the time,
// so a muted Play is heard at 0. `clip` is empty when the channel has none.
struct AudioEvent {
    AudioEventKind kind = AudioEventKind::Play;
    std::string channel;
    AudioChannelKind channelKind = AudioChannelKind::Music;
    std::string clip;
    float volume = 0;
    bool muted = false;
    bool loop = false;
    double time = 0;  // seconds on the device's clock
};

}  // namespace eng
