/*
 * Turns the requests made of a channel into calls on the voices it borrowed from the shared
 * output. What a voice is set to comes from the channel volume, that voice's own scale and the
 * mute flag, worked out again whenever one of them changes or a sound starts. Bad arguments and
 * unsuitable channel kinds are refused before any state is touched, so a refused request leaves
 * neither a change nor an event.
 */
#include "engine/audio/audio_channel.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <stdexcept>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_output.h"
#include "engine/audio/audio_recording.h"
#include "engine/exceptions.h"

namespace eng {
namespace {

bool InUnitRange(float value) { return std::isfinite(value) && value >= 0.0f && value <= 1.0f; }

// Stream formatting drops trailing zeros: 1.5f reads "1.5", where std::to_string would give
// "1.500000".
std::string Describe(float value) {
    std::ostringstream text;
    text << value;
    return text.str();
}

}  // namespace

AudioChannel::AudioChannel(AudioChannelKind kind, std::string name, std::shared_ptr<AudioOutput> output,
                           std::shared_ptr<AudioRecording> recording, std::function<double()> clock, int voices)
    : _kind(kind),
      _name(std::move(name)),
      _output(std::move(output)),
      _recording(std::move(recording)),
      _clock(std::move(clock)),
      _loop(kind != AudioChannelKind::OneShot) {
    for (int id : _output->AllocateVoices(voices)) _voices.push_back(Voice{.id = id});
}

// The voices go straight back to the output without passing through Stop, so a channel destroyed
// while playing records no Stop event.
AudioChannel::~AudioChannel() {
    std::vector<int> ids;
    for (const auto& v : _voices) ids.push_back(v.id);
    _output->ReleaseVoices(ids);
}

void AudioChannel::SetClip(std::shared_ptr<const AudioClip> clip) {
    // Compares objects, not contents: the same file loaded twice through LoadClipFile counts as a
    // new clip.
    if (clip == _clip) return;
    // Must come before the assignment, so that the Stop event still names the clip that was
    // playing.
    if (_kind != AudioChannelKind::OneShot) Stop();
    _clip = std::move(clip);
    Record(AudioEventKind::SetClip, _clip.get(), _volume);
}

void AudioChannel::SetVolume(float volume) {
    if (!InUnitRange(volume)) {
        throw std::invalid_argument("AudioChannel '" + _name + "' volume: " + Describe(volume) +
                                    " is outside 0..1; pass 0 (silent) to 1 (as recorded)");
    }
    if (volume == _volume) return;
    _volume = volume;
    ApplyVolumes();
    Record(AudioEventKind::SetVolume, _clip.get(), _volume);
}

void AudioChannel::SetLoop(bool loop) {
    if (loop && _kind == AudioChannelKind::OneShot) {
        throw InvalidOperationException("AudioChannel '" + _name +
                                        "' is a one-shot channel, whose sounds never loop; play loops on a "
                                        "LoopedEffect (or Music) channel");
    }
    // Only the next Start reads the flag, and no event is recorded here; the next event shows it.
    _loop = loop;
}

void AudioChannel::SetMute(bool muted) {
    if (muted == _muted) return;
    _muted = muted;
    // Needs the new flag already stored, because Heard reads it for each voice.
    ApplyVolumes();
    Record(muted ? AudioEventKind::Mute : AudioEventKind::Unmute, _clip.get(), _volume);
}

void AudioChannel::Play() {
    if (!_clip) {
        throw InvalidOperationException("AudioChannel '" + _name + "' has no clip to play; call SetClip(clip) first");
    }
    if (_kind == AudioChannelKind::OneShot) {
        PlayOneShot(_clip, 1.0f);
        // PlayOneShot has already recorded the Play, so going on would record it twice.
        return;
    }
    // The device gives music and looped channels exactly one voice, so the first is the only one.
    auto& voice = _voices.front();
    voice.scale = 1;
    voice.startedAt = _clock();
    // Halt first so a restart is heard from the beginning even on outputs that would
    // otherwise keep the old position.
    _output->Halt(voice.id);
    _output->Start(voice.id, *_clip, _loop, Heard(voice));
    Record(AudioEventKind::Play, _clip.get(), _volume);
}

void AudioChannel::PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale) {
    if (_kind != AudioChannelKind::OneShot) {
        throw InvalidOperationException("AudioChannel '" + _name + "' is a " + AudioChannelKindName(_kind) +
                                        " channel; PlayOneShot overlaps sounds and needs a OneShot channel (use "
                                        "SetClip and Play here)");
    }
    if (!clip) throw ArgumentNullException("clip");
    if (!InUnitRange(volumeScale)) {
        throw std::invalid_argument("AudioChannel '" + _name + "' PlayOneShot volumeScale: " +
                                    Describe(volumeScale) + " is outside 0..1; pass 0 (silent) to 1 (full)");
    }
    auto& voice = PickVoice();
    // Kept with the voice so that later volume or mute changes apply the same scale to this sound.
    voice.scale = volumeScale;
    voice.startedAt = _clock();
    _output->Start(voice.id, *clip, false, Heard(voice));
    // At volume 0.5 and scale 0.5 the event says 0.25, even when muted and the voice itself starts
    // at 0.
    Record(AudioEventKind::Play, clip.get(), _volume * volumeScale);
}

void AudioChannel::Stop() {
    if (!IsPlaying()) return;
    for (const auto& v : _voices) _output->Halt(v.id);
    // One event covers all the voices, and it names the channel's set clip, which may differ from
    // what PlayOneShot started.
    Record(AudioEventKind::Stop, _clip.get(), _volume);
}

bool AudioChannel::IsPlaying() const {
    return std::any_of(_voices.begin(), _voices.end(), [this](const Voice& v) { return _output->IsPlaying(v.id); });
}

// Idle voices are skipped, so an index in the result does not identify a voice.
std::vector<float> AudioChannel::OutputVolumes() const {
    std::vector<float> out;
    for (const auto& v : _voices)
        if (_output->IsPlaying(v.id)) out.push_back(_output->VoiceVolume(v.id));
    return out;
}

void AudioChannel::ApplyVolumes() {
    for (const auto& v : _voices) _output->SetVolume(v.id, Heard(v));
}

void AudioChannel::Record(AudioEventKind kind, const AudioClip* clip, float volume) const {
    _recording->Add(AudioEvent{.kind = kind,
                               .channel = _name,
                               .channelKind = _kind,
                               .clip = clip != nullptr ? clip->Name() : std::string(),
                               .volume = volume,
                               .muted = _muted,
                               .loop = _kind == AudioChannelKind::OneShot ? false : _loop,
                               .time = _clock()});
}

// Takes the first idle voice, else the one with the smallest start time: with voices started at 3,
// 1 and 2 seconds, all busy, the second is reused. Needs at least one voice, which the device's
// 1..64 check provides.
AudioChannel::Voice& AudioChannel::PickVoice() {
    for (auto& v : _voices)
        if (!_output->IsPlaying(v.id)) return v;
    // Every voice is busy: the oldest sound is the one the player will miss least.
    return *std::min_element(_voices.begin(), _voices.end(),
                             [](const Voice& a, const Voice& b) { return a.startedAt < b.startedAt; });
}

}  // namespace eng
