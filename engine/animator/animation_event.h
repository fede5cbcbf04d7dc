#pragma once
// A call a clip makes at a moment of its timeline: "AttackEvent" at the hit frame.
#include <string>

namespace eng {

// Authored in a controller file for one clip; every state playing that clip raises it
// each time its playback passes `time`. The three arguments are optional and default to
// empty / 0; the receiver decides which it reads.
struct AnimationEvent {
    std::string functionName;
    float time = 0;  // seconds from the clip's start
    std::string clipName;
    std::string stringParameter;
    int intParameter = 0;
    float floatParameter = 0;
};

}  // namespace eng
