/*
 * Gives the audio enums readable names for messages and logs, falling back to the number for
 * values that have none.
 */
#include <string>

#include "engine/audio/audio_channel_kind.h"
#include "engine/audio/audio_event.h"

namespace eng {

std::string AudioChannelKindName(AudioChannelKind kind) {
    // There is no default case, so compilers that check enum switches can point out a new kind
    // without a name.
    switch (kind) {
        case AudioChannelKind::Music: return "Music";
        case AudioChannelKind::OneShot: return "OneShot";
        case AudioChannelKind::LoopedEffect: return "LoopedEffect";
    }
    // Other values come from casts of stored numbers; the number helps find them.
    return "AudioChannelKind(" + std::to_string(static_cast<std::int32_t>(kind)) + ")";
}

std::string AudioEventKindName(AudioEventKind kind) {
    switch (kind) {
        case AudioEventKind::Play: return "Play";
        case AudioEventKind::Stop: return "Stop";
        case AudioEventKind::Mute: return "Mute";
        case AudioEventKind::Unmute: return "Unmute";
        case AudioEventKind::SetClip: return "SetClip";
        case AudioEventKind::SetVolume: return "SetVolume";
    }
    // A value of 9, for example, matches no case and gives "AudioEventKind(9)".
    return "AudioEventKind(" + std::to_string(static_cast<std::int32_t>(kind)) + ")";
}

}  // namespace eng
