#pragma once
// The log of what the game asked the audio layer to do, kept in every mode so tests
// and the debug overlay can read it whether or not anything was heard.
#include <cstddef>
#include <deque>
#include <vector>

#include "engine/audio/audio_event.h"

namespace eng {

// The newest `capacity` events in the order they happened; older ones are dropped so a
// long session does not grow without bound. Main thread only.
class AudioRecording {
public:
    // Throws std::invalid_argument when `capacity` is 0 (nothing could be kept).
    explicit AudioRecording(std::size_t capacity);

    // Appends an event, dropping the oldest when full.
    void Add(AudioEvent event);
    // The kept events, oldest first.
    const std::deque<AudioEvent>& Events() const { return _events; }
    // The kept events of one kind, oldest first.
    std::vector<AudioEvent> OfKind(AudioEventKind kind) const;
    // The kept events of one channel, oldest first.
    std::vector<AudioEvent> OfChannel(const std::string& channel) const;
    // Events dropped because the recording was full, since the last Clear.
    std::size_t Dropped() const { return _dropped; }
    std::size_t Capacity() const { return _capacity; }
    // Forgets every event and the dropped count.
    void Clear();

private:
    std::size_t _capacity;
    std::size_t _dropped = 0;
    std::deque<AudioEvent> _events;
};

}  // namespace eng
