#pragma once
// The game's music and effect sounds by kind, with their volumes. Authored in
// content/config/sound.json; clips are names of content/audio/<name>.wav.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Nimbrel::HyperCasualTemplate::Managers {

// The effect sounds other parts ask for. The numbers are part of authored content.
enum class SoundType : std::int32_t {
    LevelComplete = 0,
    LevelFailed = 1,
    ButtonClick = 2,
    FlipperClick = 3,
    CollisionSound = 4,
};

enum class MusicType : std::int32_t { Default = 0 };

// "ButtonClick"; a value outside the enumeration gives its number.
std::string SoundTypeName(SoundType type);
std::string MusicTypeName(MusicType type);

// A clip with its volume. An empty clip name means no clip: whoever plays it warns
// that the sound is missing and plays nothing.
class AudioClipSettings {
public:
    AudioClipSettings() = default;
    AudioClipSettings(std::string clip, float volume) : clip(std::move(clip)), volume(volume) {}

    const std::string& Clip() const { return clip; }
    // 0 (silent) .. 1 (full).
    float Volume() const { return volume; }

    std::string clip;
    float volume = 1;
};

class SoundClipSettings : public AudioClipSettings {
public:
    SoundClipSettings() = default;
    SoundClipSettings(SoundType type, std::string clip, float volume)
        : AudioClipSettings(std::move(clip), volume), type(type) {}
    SoundType Type() const { return type; }

    SoundType type = SoundType::LevelComplete;
};

class MusicClipSettings : public AudioClipSettings {
public:
    MusicClipSettings() = default;
    MusicClipSettings(MusicType type, std::string clip, float volume)
        : AudioClipSettings(std::move(clip), volume), type(type) {}
    MusicType Type() const { return type; }

    MusicType type = MusicType::Default;
};

// The background music and the effect sounds. Once loaded every sound type appears at
// most once in `soundClips`.
class SoundConfig {
public:
    const MusicClipSettings& Music() const { return music; }
    const std::vector<SoundClipSettings>& SoundClips() const { return soundClips; }

    // The entry for `type`, or null when none is configured.
    const SoundClipSettings* Find(SoundType type) const {
        for (const auto& entry : soundClips) {
            if (entry.type == type) return &entry;
        }
        return nullptr;
    }

    MusicClipSettings music;
    std::vector<SoundClipSettings> soundClips;
};

}  // namespace Nimbrel::HyperCasualTemplate::Managers
