#pragma once
// Inside the audio layer: where channels send their sound. Voices are the output's
// playback slots; a channel owns a few and starts clips on them. Two outputs exist: the
// SDL_mixer one and a silent one that only keeps time.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace eng {

class AudioClip;

// An audio output with numbered voices. Main thread only.
class AudioOutput {
public:
    virtual ~AudioOutput() = default;

    // Whether this output is heard at all (false for the silent output and SDL's dummy driver).
    virtual bool Audible() const = 0;
    // Decodes a WAV file's bytes into samples this output plays (null for outputs that need
    // none). Throws ContentError naming `file` when the decoder rejects the data.
    virtual std::shared_ptr<void> Decode(const std::filesystem::path& file, const std::string& bytes) = 0;

    // Reserves `count` voices for one channel; ReleaseVoices stops and frees them.
    virtual std::vector<int> AllocateVoices(int count) = 0;
    virtual void ReleaseVoices(const std::vector<int>& voices) = 0;

    // Starts `clip` from its beginning on `voice` at `volume` (0..1), replacing whatever
    // the voice played. Throws InvalidOperationException when the clip has no samples this
    // output can play.
    virtual void Start(int voice, const AudioClip& clip, bool loop, float volume) = 0;
    virtual void SetVolume(int voice, float volume) = 0;
    virtual void Halt(int voice) = 0;
    virtual bool IsPlaying(int voice) const = 0;
    // The volume the voice plays at now, 0..1.
    virtual float VoiceVolume(int voice) const = 0;
};

}  // namespace eng
