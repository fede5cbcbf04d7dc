#pragma once
// How an AudioDevice opens; the defaults suit the game.
#include <cstddef>
#include <filesystem>
#include <functional>

namespace eng {

// Settings of AudioDevice.
struct AudioOptions {
    // Open no output at all: nothing is heard, the recording still fills (tests, --mute).
    bool silent = false;
    // Where LoadClip(name) reads <name>.wav; empty means <content root>/audio.
    std::filesystem::path clipDir;
    // How many sounds one one-shot channel overlaps before the oldest makes way (1..64).
    int oneShotVoices = 8;
    // Recorded events kept; older ones are dropped (at least 1).
    std::size_t recordCapacity = 1024;
    // Seconds for event times and for when a silent one-shot ends; empty means a steady
    // clock started when the device opens. Tests pass a hand-driven clock.
    std::function<double()> clock;
};

}  // namespace eng
