#pragma once
// Inside the audio layer: the output through SDL_mixer. SDL_mixer is one per process, so
// every device that opens it shares this one output and its voices.
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_output.h"

namespace eng {

class SdlSession;

// SDL audio opened at 44.1 kHz stereo; voices are SDL_mixer channels, grown as channels
// ask for them. It closes SDL_mixer when the last device, channel and clip using it are gone.
class MixerOutput final : public AudioOutput, public std::enable_shared_from_this<MixerOutput> {
public:
    // The open output, opening it when none is; null with `why` set when SDL has no audio
    // device or SDL_mixer cannot open it.
    static std::shared_ptr<MixerOutput> Acquire(std::string& why);
    ~MixerOutput() override;
    MixerOutput(const MixerOutput&) = delete;
    MixerOutput& operator=(const MixerOutput&) = delete;

    // SDL's audio driver ("pulseaudio", "alsa", "dummy").
    const std::string& DriverName() const { return _driver; }

    bool Audible() const override { return _driver != "dummy" && _driver != "disk"; }
    std::shared_ptr<void> Decode(const std::filesystem::path& file, const std::string& bytes) override;
    std::vector<int> AllocateVoices(int count) override;
    void ReleaseVoices(const std::vector<int>& voices) override;
    void Start(int voice, const AudioClip& clip, bool loop, float volume) override;
    void SetVolume(int voice, float volume) override;
    void Halt(int voice) override;
    bool IsPlaying(int voice) const override;
    float VoiceVolume(int voice) const override;

private:
    struct Token {};

public:
    MixerOutput(Token, std::unique_ptr<SdlSession> session, std::string driver);

private:
    std::unique_ptr<SdlSession> _session;
    std::string _driver;
    std::vector<bool> _used;  // by SDL_mixer channel number
};

}  // namespace eng
