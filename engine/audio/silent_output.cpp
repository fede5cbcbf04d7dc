/*
 * Simulates playback by time alone: Start notes the clock reading and the clip's length, and
 * IsPlaying compares them with the clock later, so no timer or callback is involved. A voice is an
 * index into _voices. AllocateVoices marks slots used, and Start, SetVolume, Halt and the queries
 * reach them through At, which throws for a slot not in use.
 */
#include "engine/audio/silent_output.h"

#include "engine/audio/audio_clip.h"
#include "engine/audio/sdl_wav_decode.h"
#include "engine/exceptions.h"

namespace eng {

SilentOutput::SilentOutput(std::function<double()> clock) : _clock(std::move(clock)) {}

std::shared_ptr<void> SilentOutput::Decode(const std::filesystem::path& file, const std::string& bytes) {
    CheckSdlCanDecodeWav(file, bytes);
    // Null is the normal result here, since Start needs only the clip's duration.
    return nullptr;
}

std::vector<int> SilentOutput::AllocateVoices(int count) {
    std::vector<int> out;
    for (int i = 0; i < static_cast<int>(_voices.size()) && static_cast<int>(out.size()) < count; ++i) {
        if (!_voices[i].used) out.push_back(i);
    }
    while (static_cast<int>(out.size()) < count) {
        out.push_back(static_cast<int>(_voices.size()));
        _voices.emplace_back();
    }
    // Overwrites the whole slot, so a reused voice begins halted at volume 1.
    for (int v : out) _voices[v] = Voice{.used = true};
    return out;
}

void SilentOutput::ReleaseVoices(const std::vector<int>& voices) {
    // Called from channel destructors, so it must not throw: unknown voices are ignored.
    for (int v : voices)
        if (v >= 0 && v < static_cast<int>(_voices.size())) _voices[v] = Voice{};
}

void SilentOutput::Start(int voice, const AudioClip& clip, bool loop, float volume) {
    auto& v = At(voice);
    v.started = true;
    v.loop = loop;
    v.startedAt = _clock();
    v.duration = clip.Duration();
    v.volume = volume;
}

void SilentOutput::SetVolume(int voice, float volume) { At(voice).volume = volume; }

void SilentOutput::Halt(int voice) { At(voice).started = false; }

bool SilentOutput::IsPlaying(int voice) const {
    const auto& v = At(voice);
    // A one-shot of 1.5 s started at 10.0 still plays at 11.4 and has ended at 11.5.
    return v.started && (v.loop || _clock() < v.startedAt + v.duration);
}

float SilentOutput::VoiceVolume(int voice) const { return At(voice).volume; }

SilentOutput::Voice& SilentOutput::At(int voice) {
    // Goes through the const overload so the range check exists once; the const cast off here was
    // only added on this line.
    return const_cast<Voice&>(static_cast<const SilentOutput&>(*this).At(voice));
}

const SilentOutput::Voice& SilentOutput::At(int voice) const {
    if (voice < 0 || voice >= static_cast<int>(_voices.size()) || !_voices[voice].used) {
        throw InvalidOperationException("SilentOutput: voice " + std::to_string(voice) +
                                        " is not allocated; channels use only the voices they were given");
    }
    return _voices[voice];
}

}  // namespace eng
