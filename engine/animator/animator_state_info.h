#pragma once
// A snapshot of what an animator is playing, for game code to ask about.
#include <cstdint>
#include <string>
#include <string_view>

namespace eng {

// Taken by Animator::GetCurrentAnimatorStateInfo / GetNextAnimatorStateInfo; it does
// not follow later frames. An empty info (no state) has empty names and hashes 0.
struct AnimatorStateInfo {
    std::string name;      // the short name, "Kik1"
    std::string fullPath;  // layer and name, "Base Layer.Kik1"
    std::int32_t shortNameHash = 0;  // AnimatorHash(name)
    std::int32_t fullPathHash = 0;   // AnimatorHash(fullPath)
    // Time in the state over its clip's length: the whole part counts the passes done
    // (loops), the fraction is the way through the current one. A state that does not
    // loop keeps counting past 1 while it holds its last pose.
    float normalizedTime = 0;
    float length = 0;  // the clip's length in seconds
    float speed = 1;   // the state's own speed
    float speedMultiplier = 1;  // its speed parameter's value (1 without one)
    bool loop = false;

    // Whether this is the state `nameOrPath`, by short name or full path.
    bool IsName(std::string_view nameOrPath) const { return nameOrPath == name || nameOrPath == fullPath; }
};

}  // namespace eng
