#pragma once
// A channel the game plays sounds on: music, overlapping one-shots or a looped effect.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_channel_kind.h"
#include "engine/audio/audio_event.h"

namespace eng {

class AudioClip;
class AudioOutput;
class AudioRecording;

// A clip, a volume 0..1, a loop flag and a mute flag over one or more voices of the
// device that made it (AudioDevice::CreateChannel). Every request is written to the
// device's recording. Muting keeps the sound going at volume 0, so unmuting picks up
// where the sound is now instead of restarting it. The channel stays usable after its
// device is gone (it keeps the output alive). Main thread only.
class AudioChannel {
public:
    // Stops the channel's sounds and gives its voices back to the device.
    ~AudioChannel();
    AudioChannel(const AudioChannel&) = delete;
    AudioChannel& operator=(const AudioChannel&) = delete;

    // What the channel is for, fixed at creation.
    AudioChannelKind Kind() const { return _kind; }
    // The name it was created with; the recording's events carry it.
    const std::string& Name() const { return _name; }

    // The clip Play starts. On music and looped channels a new clip (another object, null
    // included) stops what is playing; on one-shot channels sounds in flight go on.
    void SetClip(std::shared_ptr<const AudioClip> clip);
    const std::shared_ptr<const AudioClip>& Clip() const { return _clip; }

    // 0 (silent) to 1 (as recorded); applies at once to what is playing. Throws
    // std::invalid_argument naming the channel and the field for anything outside 0..1
    // (NaN included).
    void SetVolume(float volume);
    float Volume() const { return _volume; }

    // Whether Play repeats the clip until Stop; applies from the next Play. Music and
    // looped channels start looping. Throws InvalidOperationException when set on a
    // one-shot channel: use a looped-effect channel for a loop.
    void SetLoop(bool loop);
    bool Loop() const { return _loop; }

    // Silences the channel without stopping it (like a volume of 0); unmuting restores
    // the volume. Sounds started while muted play silently too.
    void SetMute(bool muted);
    bool Muted() const { return _muted; }

    // Starts the clip from its beginning. Music and looped channels restart; a one-shot
    // channel adds the sound over those already playing. Throws InvalidOperationException
    // when the channel has no clip (call SetClip first).
    void Play();
    // One-shot channels only: plays `clip` once at `volumeScale` × Volume(), overlapping
    // whatever plays, without changing Clip(). When every voice is busy the oldest sound
    // makes way. Throws ArgumentNullException for a null clip, std::invalid_argument for a
    // scale outside 0..1, InvalidOperationException on other kinds of channel.
    void PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale = 1.0f);
    // Stops every sound of the channel; nothing happens (nothing is recorded) when none plays.
    void Stop();
    // Whether any sound of the channel is playing, muted or not. A one-shot ends by itself
    // after its clip's duration.
    bool IsPlaying() const;
    // The volume each playing voice is set to on the output now (0 while muted): what the
    // player hears, for the debug overlay and tests.
    std::vector<float> OutputVolumes() const;

private:
    friend class AudioDevice;
    AudioChannel(AudioChannelKind kind, std::string name, std::shared_ptr<AudioOutput> output,
                 std::shared_ptr<AudioRecording> recording, std::function<double()> clock, int voices);

    struct Voice {
        int id = 0;
        float scale = 1;        // the one-shot volume scale it was started with
        double startedAt = 0;   // device clock, to pick the oldest when all are busy
    };
    float Heard(const Voice& voice) const { return _muted ? 0.0f : _volume * voice.scale; }
    void ApplyVolumes();
    void Record(AudioEventKind kind, const AudioClip* clip, float volume) const;
    Voice& PickVoice();

    AudioChannelKind _kind;
    std::string _name;
    std::shared_ptr<AudioOutput> _output;
    std::shared_ptr<AudioRecording> _recording;
    std::function<double()> _clock;
    std::vector<Voice> _voices;
    std::shared_ptr<const AudioClip> _clip;
    float _volume = 1;
    bool _loop;
    bool _muted = false;
};

}  // namespace eng
