#pragma once
// The game's audio: opens the output, loads clips and makes channels.
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/audio/audio_channel.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_options.h"
#include "engine/audio/audio_recording.h"
#include "engine/current_instance.h"

namespace eng {

class AudioOutput;

// Opens SDL audio through SDL_mixer. Without an audio device (CI, a server, SDL refusing
// to start audio) or with `AudioOptions::silent`, it runs silently instead: clips still
// load (and bad files still fail), channels keep their state and time, and everything is
// recorded; it never throws for a missing device. The newest device alive is the current
// one. Main thread only.
class AudioDevice {
public:
    // Throws std::invalid_argument naming the bad field of `options`.
    explicit AudioDevice(AudioOptions options = {});
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    // The newest device alive; throws InvalidOperationException when there is none.
    static AudioDevice& Current();
    static AudioDevice* TryCurrent();

    // Whether sound goes through SDL_mixer (also with SDL's dummy driver, which plays
    // to nowhere).
    bool UsesMixer() const { return _mixerDriver.has_value(); }
    // Whether the player hears nothing: the silent mode or SDL's dummy driver.
    bool IsSilent() const;
    // Why the device is silent ("" when it is heard).
    const std::string& SilentReason() const { return _silentReason; }
    // SDL's audio driver when the mixer is used, "" otherwise.
    std::string DriverName() const { return _mixerDriver.value_or(""); }

    // The clip `name` ("button_click" reads <clipDir>/button_click.wav), loaded on first
    // use and shared afterwards. Throws ContentError naming the file when it is missing,
    // not a WAV file or cannot be decoded, and naming the folder when `name` is not a
    // plain relative name. A failure is not cached: fixing the file and asking again works.
    std::shared_ptr<const AudioClip> LoadClip(const std::string& name);
    // A clip from any file, named after the file's stem; not cached. Same errors.
    std::shared_ptr<const AudioClip> LoadClipFile(const std::filesystem::path& file);
    // Drops the cached clips; holders keep theirs.
    void ClearClipCache() { _clips.clear(); }

    // A new channel of `kind` named `name` (as it appears in the recording): one voice for
    // music and looped channels, AudioOptions::oneShotVoices for one-shot channels.
    // Throws std::invalid_argument for an empty name.
    std::unique_ptr<AudioChannel> CreateChannel(AudioChannelKind kind, std::string name);

    // What every channel of this device was asked to do.
    AudioRecording& Recording() { return *_recording; }
    const AudioRecording& Recording() const { return *_recording; }
    // Seconds on the device's clock.
    double Now() const { return _clock(); }

private:
    std::filesystem::path ClipDir() const;
    std::shared_ptr<const AudioClip> Load(const std::filesystem::path& file, std::string name);

    AudioOptions _options;
    std::function<double()> _clock;
    std::shared_ptr<AudioOutput> _output;
    std::shared_ptr<AudioRecording> _recording;
    std::optional<std::string> _mixerDriver;
    std::string _silentReason;
    std::map<std::string, std::shared_ptr<const AudioClip>> _clips;
    CurrentInstance<AudioDevice> _current{*this};  // last member: see engine/current_instance.h
};

}  // namespace eng
