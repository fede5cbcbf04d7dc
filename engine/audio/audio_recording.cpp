/*
 * Keeps a bounded first-in, first-out log of audio events and counts those pushed out; the filters
 * scan it front to back and return copies.
 */
#include "engine/audio/audio_recording.h"

#include <stdexcept>

namespace eng {

AudioRecording::AudioRecording(std::size_t capacity) : _capacity(capacity) {
    // Add relies on this: with capacity 0 it would call pop_front on an empty deque, which is
    // undefined.
    if (capacity == 0) {
        throw std::invalid_argument("AudioOptions.recordCapacity: 0 keeps nothing; use at least 1 (default 1024)");
    }
}

void AudioRecording::Add(AudioEvent event) {
    // With capacity 2, adding A, B and C leaves B and C, with _dropped at 1.
    if (_events.size() == _capacity) {
        _events.pop_front();
        ++_dropped;
    }
    _events.push_back(std::move(event));
}

std::vector<AudioEvent> AudioRecording::OfKind(AudioEventKind kind) const {
    std::vector<AudioEvent> out;
    for (const auto& e : _events)
        if (e.kind == kind) out.push_back(e);
    return out;
}

std::vector<AudioEvent> AudioRecording::OfChannel(const std::string& channel) const {
    std::vector<AudioEvent> out;
    for (const auto& e : _events)
        if (e.channel == channel) out.push_back(e);
    return out;
}

void AudioRecording::Clear() {
    _events.clear();
    _dropped = 0;
}

}  // namespace eng
