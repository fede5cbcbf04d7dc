#pragma once
// Inside the audio layer: the output used when nothing can (or should) be heard. It
// keeps the time each voice started so IsPlaying answers as a real device would.
#include <functional>
#include <vector>

#include "engine/audio/audio_output.h"

namespace eng {

// Plays nothing; a one-shot voice counts as playing for its clip's duration on `clock`,
// a looping voice until halted. Clips are still decoded, so a bad file fails here as it
// would on a device.
class SilentOutput final : public AudioOutput {
public:
    explicit SilentOutput(std::function<double()> clock);

    bool Audible() const override { return false; }
    std::shared_ptr<void> Decode(const std::filesystem::path& file, const std::string& bytes) override;
    std::vector<int> AllocateVoices(int count) override;
    void ReleaseVoices(const std::vector<int>& voices) override;
    void Start(int voice, const AudioClip& clip, bool loop, float volume) override;
    void SetVolume(int voice, float volume) override;
    void Halt(int voice) override;
    bool IsPlaying(int voice) const override;
    float VoiceVolume(int voice) const override;

private:
    struct Voice {
        bool used = false;
        bool started = false;
        bool loop = false;
        double startedAt = 0;
        double duration = 0;
        float volume = 1;
    };
    Voice& At(int voice);
    const Voice& At(int voice) const;

    std::function<double()> _clock;
    std::vector<Voice> _voices;
};

}  // namespace eng
