#pragma once
// The sound manager: background music, one-shot effects and one looped effect on three
// channels of the audio device, following the player's sound switch.
#include <memory>
#include <string>
#include <vector>

#include "engine/async/task.h"
#include "engine/audio/audio_channel.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_device.h"
#include "engine/component.h"
#include "engine/rx/composite_disposable.h"
#include "contracts/managers/c_data.h"
#include "contracts/managers/c_sound.h"
#include "contracts/managers/configs/sound_config.h"

namespace Nimbrel::HyperCasualTemplate::Managers {

// Lifecycle of the enable routine, in order, every subscription into the bag:
//   1. obtain CSound; 2. await CData; then load the configured clips; 3. subscribe
//   PlaySound; 4. play the music at once if SoundEnabled is true and again at every switch
//   to on; 5. subscribe PlayLoopedSound; 6. subscribe StopLoopedSound; 7. register CSound
//   in App::Common() unless it already is (the handle is dropped, so the contract stays
//   for the process); 8. mute all three channels while SoundEnabled is false.
// OnDisable clears the bag; the channels keep whatever they play. Switching sound off
// mutes without stopping; switching it on unmutes and restarts the music.
// An entry without a clip, or whose clip file is missing or broken, is warned about
// ("[MSound] ButtonClick sound is missing") each time it is asked for, and plays nothing.
class MSound : public eng::Behaviour {
public:
    // The channel names the device's recording shows.
    static constexpr const char* kMusicChannel = "music";
    static constexpr const char* kSoundChannel = "sound";
    static constexpr const char* kLoopedSoundChannel = "looped sound";

    // `device`: opened at boot; clips are loaded from it at every enable, so it must
    // outlive this. The three channels are made on it here.
    explicit MSound(eng::AudioDevice& device, std::shared_ptr<const SoundConfig> settings = nullptr);

    // Authored: the music and the effects by kind. Read at every enable; enabling without
    // it ends the enable routine with InvalidOperationException and registers nothing.
    std::shared_ptr<const SoundConfig> settings;

    // The channels, for the debug overlay and tests.
    const eng::AudioChannel& MusicSource() const { return *musicSource; }
    const eng::AudioChannel& SoundSource() const { return *soundSource; }
    const eng::AudioChannel& LoopedSoundSource() const { return *loopedSoundSource; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    // A configured clip as loaded at enable; `clip` is null when it is missing.
    struct LoadedClip {
        std::shared_ptr<const eng::AudioClip> clip;
        float volume = 1;
    };
    struct LoadedSound {
        SoundType type;
        LoadedClip loaded;
    };

    eng::async::Task<> Enable();
    void LoadClips(const SoundConfig& config);
    // `what` names the entry in warnings: "ButtonClick sound", "Default music".
    LoadedClip Load(const AudioClipSettings& entry, const std::string& what) const;
    // The first loaded entry of `type`, or null when none is configured.
    const LoadedClip* Find(SoundType type) const;
    // Whether `loaded` has its clip; warns "[MSound] <what> is missing" when not.
    bool HasClip(const LoadedClip& loaded, const std::string& what) const;
    bool SoundEnabled() const { return data->SoundEnabled.Value(); }
    void PlaySound(SoundType type);
    void PlayLoopedSound(SoundType type);
    void PlayMusic();
    // The music and the looped effect behave alike: set the clip when it is another one,
    // then start from the beginning if sound is on.
    void StartLooping(eng::AudioChannel& channel, const LoadedClip& loaded);
    void SetMuted(bool muted);

    eng::AudioDevice& _device;
    std::unique_ptr<eng::AudioChannel> musicSource;
    std::unique_ptr<eng::AudioChannel> soundSource;
    std::unique_ptr<eng::AudioChannel> loopedSoundSource;
    std::shared_ptr<CSound> contract;
    std::shared_ptr<CData> data;
    eng::rx::DisposableBag lifetimeDisposables;
    // What `settings` held at the last enable, with its clips loaded.
    std::vector<LoadedSound> _sounds;
    LoadedClip _music;
    MusicType _musicType = MusicType::Default;
};

}  // namespace Nimbrel::HyperCasualTemplate::Managers
