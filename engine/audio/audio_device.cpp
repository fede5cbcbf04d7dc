/*
 * Picks one output when the device opens, the mixer if it can be had and a silent one otherwise,
 * and hands it to each new channel together with the device's one recording and one clock. Event
 * times from different channels can therefore be compared. Clips are decoded by that same output,
 * after their bytes are read and their WAV header is parsed, so a bad header is reported in silent
 * mode too.
 */
#include "engine/audio/audio_device.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <vector>

#include "engine/audio/audio_output.h"
#include "engine/audio/mixer_output.h"
#include "engine/audio/silent_output.h"
#include "engine/content/content.h"
#include "engine/content/content_error.h"
#include "engine/exceptions.h"
#include "engine/log.h"
#include "engine/steady_clock.h"

namespace eng {
namespace {

// The constructor's error text spells out 64 separately; change both together.
constexpr int kMaxOneShotVoices = 64;

std::string ReadWhole(const std::filesystem::path& file) {
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) {
        throw ContentError(file.generic_string(), {}, "the clip file does not exist; add it or fix the clip's name");
    }
    if (!std::filesystem::is_regular_file(file, ec)) {
        throw ContentError(file.generic_string(), {}, "is not a file; a clip must be a .wav file");
    }
    std::ifstream in(file, std::ios::binary);
    std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // A file that failed to open yields an empty string above, and this check tells it apart from
    // a file that is really empty, which goes on to ReadWavFormat.
    if (in.bad() || !in.is_open()) throw ContentError(file.generic_string(), {}, "cannot be read; check its permissions");
    return bytes;
}

}  // namespace

AudioDevice::AudioDevice(AudioOptions options) : _options(std::move(options)) {
    if (_options.oneShotVoices < 1 || _options.oneShotVoices > kMaxOneShotVoices) {
        throw std::invalid_argument("AudioOptions.oneShotVoices: " + std::to_string(_options.oneShotVoices) +
                                    " is outside 1..64; 8 lets a burst of taps overlap");
    }
    _recording = std::make_shared<AudioRecording>(_options.recordCapacity);
    // Set before the output is chosen, because SilentOutput is built on it.
    _clock = _options.clock ? _options.clock : SteadyClockFromNow();

    if (_options.silent) {
        _silentReason = "the silent option is set";
    } else {
        std::string why;
        if (auto mixer = MixerOutput::Acquire(why)) {
            _mixerDriver = mixer->DriverName();
            // The mixer is kept even when nobody can hear it, so UsesMixer and IsSilent are then
            // both true.
            if (!mixer->Audible()) _silentReason = "SDL's '" + mixer->DriverName() + "' audio driver plays to nowhere";
            _output = std::move(mixer);
        } else {
            _silentReason = "no audio device: " + why;
            Log::Warning("Audio: " + _silentReason + "; the game runs without sound");
        }
    }
    // Both the silent option and a failed Acquire end up here, so _output is set from now on.
    if (!_output) _output = std::make_shared<SilentOutput>(_clock);
}

// The last member, _current, is destroyed first, so the device stops being the current one before
// its other members go.
AudioDevice::~AudioDevice() = default;

AudioDevice& AudioDevice::Current() {
    return CurrentInstance<AudioDevice>::Get("No audio device is open: create an eng::AudioDevice at start-up first");
}

AudioDevice* AudioDevice::TryCurrent() { return CurrentInstance<AudioDevice>::TryGet(); }

bool AudioDevice::IsSilent() const { return !_output->Audible(); }

std::filesystem::path AudioDevice::ClipDir() const {
    return _options.clipDir.empty() ? Content::Path("audio") : _options.clipDir;
}

std::shared_ptr<const AudioClip> AudioDevice::LoadClip(const std::string& name) {
    // Looking up before checking the name is fine, since only names that passed the check are ever
    // stored.
    if (auto hit = _clips.find(name); hit != _clips.end()) return hit->second;
    if (!Content::IsPlainName(name)) {
        throw ContentError(ClipDir().generic_string(), {},
                           "clip name '" + name + "' is not a plain relative name (no leading '/', '.', '..' or '\\' "
                           "parts, no extension needed)");
    }
    // Named as asked, so the recording shows the names the game's settings use.
    auto clip = Load(ClipDir() / (name + ".wav"), name);
    // Reached only if Load did not throw, which is why failures are not cached. The cache shares
    // ownership, so a clip stays loaded until ClearClipCache or the device's end, even with no
    // other holder.
    _clips.emplace(name, clip);
    return clip;
}

std::shared_ptr<const AudioClip> AudioDevice::LoadClipFile(const std::filesystem::path& file) {
    return Load(file, file.stem().string());
}

std::shared_ptr<const AudioClip> AudioDevice::Load(const std::filesystem::path& file, std::string name) {
    const std::string bytes = ReadWhole(file);
    const WavFormat format = ReadWavFormat(bytes, file.generic_string());
    auto samples = _output->Decode(file, bytes);
    // The constructor is private and open to this class as a friend; std::make_shared could not
    // call it.
    return std::shared_ptr<const AudioClip>(new AudioClip(std::move(name), file, format, std::move(samples)));
}

std::unique_ptr<AudioChannel> AudioDevice::CreateChannel(AudioChannelKind kind, std::string name) {
    if (name.empty()) {
        throw std::invalid_argument("AudioDevice::CreateChannel name: empty; name the channel after its use (\"music\")");
    }
    const int voices = kind == AudioChannelKind::OneShot ? _options.oneShotVoices : 1;
    // The channel shares ownership of the output and recording, which lets it outlive the device.
    return std::unique_ptr<AudioChannel>(new AudioChannel(kind, std::move(name), _output, _recording, _clock, voices));
}

}  // namespace eng
