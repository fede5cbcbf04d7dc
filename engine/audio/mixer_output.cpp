/*
 * Plays clips through SDL_mixer, whose device is opened once and shared. Acquire hands out the
 * live output or opens SDL audio, then the mixer, and remembers the result only weakly. Decode
 * turns file bytes into a Mix_Chunk, AllocateVoices reserves mixer channels, and Start plays the
 * chunk on one of them. A voice is the mixer's channel number and also the index into _used, which
 * records the reserved ones.
 */
#include "engine/audio/mixer_output.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_clip.h"
#include "engine/audio/sdl_wav_decode.h"
#include "engine/content/content_error.h"
#include "engine/exceptions.h"
#include "engine/log.h"
#include "engine/platform/platform_error.h"
#include "engine/platform/sdl_session.h"

namespace eng {
namespace {

constexpr int kFrequency = 44100;
constexpr int kOutputChannels = 2;
// About 23 ms at 44.1 kHz: short enough that a tap's click feels immediate, long enough
// not to starve on a slow phone.
constexpr int kChunkFrames = 1024;

// Weak, so this pointer does not keep the device open: once the last owner is gone, lock() yields
// null and Acquire opens it afresh.
std::weak_ptr<MixerOutput>& Shared() {
    static std::weak_ptr<MixerOutput> shared;
    return shared;
}

// Clamps, then scales to the mixer's 0 to 128 range: 0.5 gives 64 and 1.7 gives 128.
int ToMixerVolume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

}  // namespace

std::shared_ptr<MixerOutput> MixerOutput::Acquire(std::string& why) {
    if (auto open = Shared().lock()) return open;
    std::unique_ptr<SdlSession> session;
    try {
        session = std::make_unique<SdlSession>(SDL_INIT_AUDIO);
    } catch (const PlatformError& e) {
        why = e.what();
        return nullptr;
    }
    if (Mix_OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, kOutputChannels, kChunkFrames) != 0) {
        why = std::string("SDL_mixer cannot open the audio device: ") + Mix_GetError();
        return nullptr;
    }
    const char* driver = SDL_GetCurrentAudioDriver();
    auto output = std::make_shared<MixerOutput>(Token{}, std::move(session), driver != nullptr ? driver : "");
    Shared() = output;
    return output;
}

MixerOutput::MixerOutput(Token, std::unique_ptr<SdlSession> session, std::string driver)
    : _session(std::move(session)), _driver(std::move(driver)) {
    // Passing -1 changes nothing and returns how many channels the mixer has now, so _used starts
    // with one free slot for each.
    _used.assign(static_cast<std::size_t>(std::max(0, Mix_AllocateChannels(-1))), false);
}

MixerOutput::~MixerOutput() {
    // Runs before _session is destroyed, since members go after the destructor body, so the
    // session is still held while the mixer closes.
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
}

std::shared_ptr<void> MixerOutput::Decode(const std::filesystem::path& file, const std::string& bytes) {
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    Mix_Chunk* chunk = rw != nullptr ? Mix_LoadWAV_RW(rw, 1) : nullptr;
    if (chunk == nullptr) {
        // SDL_mixer's message is terse; the plain decoder says which part is wrong.
        CheckSdlCanDecodeWav(file, bytes);
        throw ContentError(file.generic_string(), {}, std::string("SDL_mixer cannot load it: ") + Mix_GetError());
    }
    // The deleter holds the output, so the chunk is freed before SDL_mixer closes.
    return std::shared_ptr<void>(chunk, [keep = shared_from_this()](void* c) {
        Mix_FreeChunk(static_cast<Mix_Chunk*>(c));
    });
}

std::vector<int> MixerOutput::AllocateVoices(int count) {
    std::vector<int> out;
    for (std::size_t i = 0; i < _used.size() && static_cast<int>(out.size()) < count; ++i) {
        if (!_used[i]) out.push_back(static_cast<int>(i));
    }
    // With 8 channels of which 6 are used, asking for 4 finds 2 free ones and grows the mixer to
    // 10, adding 8 and 9.
    const int missing = count - static_cast<int>(out.size());
    if (missing > 0) {
        const int first = static_cast<int>(_used.size());
        const int allocated = Mix_AllocateChannels(first + missing);
        if (allocated < first + missing) {
            throw PlatformError("SDL_mixer gave " + std::to_string(allocated) + " channels of the " +
                                std::to_string(first + missing) + " asked for: " + Mix_GetError());
        }
        _used.resize(static_cast<std::size_t>(allocated), false);
        for (int i = first; i < first + missing; ++i) out.push_back(i);
    }
    // Marked only after any growth succeeded, so a throw above reserves nothing. The volume is
    // reset because a channel keeps its previous user's setting.
    for (int v : out) {
        _used[static_cast<std::size_t>(v)] = true;
        Mix_Volume(v, MIX_MAX_VOLUME);
    }
    return out;
}

void MixerOutput::ReleaseVoices(const std::vector<int>& voices) {
    for (int v : voices) {
        // Also keeps -1 from reaching Mix_HaltChannel, where it means every channel.
        if (v < 0 || v >= static_cast<int>(_used.size())) continue;
        Mix_HaltChannel(v);
        _used[static_cast<std::size_t>(v)] = false;
    }
}

void MixerOutput::Start(int voice, const AudioClip& clip, bool loop, float volume) {
    if (!clip.HasSamples()) {
        throw InvalidOperationException("Clip '" + clip.Name() +
                                        "' was loaded by a silent AudioDevice and has no samples; load it "
                                        "from the device whose channels play it");
    }
    // Volume first: the mixer thread may mix the first samples before the next call returns.
    Mix_Volume(voice, ToMixerVolume(volume));
    // The last argument counts repeats: -1 goes on until halted, 0 plays the clip once.
    if (Mix_PlayChannel(voice, static_cast<Mix_Chunk*>(clip._samples.get()), loop ? -1 : 0) == -1) {
        // A busy or broken device loses this sound only; the game goes on.
        Log::Warning("Audio: cannot play '" + clip.Name() + "': " + Mix_GetError());
    }
}

void MixerOutput::SetVolume(int voice, float volume) { Mix_Volume(voice, ToMixerVolume(volume)); }

void MixerOutput::Halt(int voice) { Mix_HaltChannel(voice); }

bool MixerOutput::IsPlaying(int voice) const { return Mix_Playing(voice) != 0; }

float MixerOutput::VoiceVolume(int voice) const {
    // A volume of -1 only queries. Levels are whole steps of 1/128, so 0.3 is set as 38 and reads
    // back as about 0.297.
    return static_cast<float>(Mix_Volume(voice, -1)) / static_cast<float>(MIX_MAX_VOLUME);
}

}  // namespace eng
