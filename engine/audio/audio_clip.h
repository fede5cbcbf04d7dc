#pragma once
// A sound loaded once and played on any channel of the device that loaded it.
#include <filesystem>
#include <memory>
#include <string>

#include "engine/audio/wav_format.h"

namespace eng {

class AudioDevice;
class MixerOutput;

// A decoded WAV clip. Made by AudioDevice::LoadClip, shared by whoever plays it; it keeps
// its samples (and the mixer they were converted for) alive while any holder has it.
// Immutable, so sharing across channels is safe.
class AudioClip {
public:
    // The name it was loaded by ("button_click"), or the file's stem for LoadClipFile.
    const std::string& Name() const { return _name; }
    // The file it was read from, as opened.
    const std::filesystem::path& File() const { return _file; }
    // The file's header: rate, channels, bits.
    const WavFormat& Format() const { return _format; }
    // Seconds one play lasts.
    double Duration() const { return _format.Duration(); }
    // Whether it carries samples for the mixer; a clip loaded by a silent device does not
    // and can only be played on silent devices.
    bool HasSamples() const { return _samples != nullptr; }

private:
    friend class AudioDevice;
    friend class MixerOutput;
    AudioClip(std::string name, std::filesystem::path file, WavFormat format, std::shared_ptr<void> samples)
        : _name(std::move(name)), _file(std::move(file)), _format(format), _samples(std::move(samples)) {}

    std::string _name;
    std::filesystem::path _file;
    WavFormat _format;
    std::shared_ptr<void> _samples;  // the mixer's chunk; its deleter frees it through the mixer
};

}  // namespace eng
