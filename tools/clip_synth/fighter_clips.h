#pragma once
// The fighters' clips as poses at key times: each part's turn from its rest pose, in Euler
// degrees, for the articulated fighter figure (Hips, Spine, Head, arms and legs, ".L" and
// ".R"). Only rotations: positions differ between fighter builds, turns do not.
#include <map>
#include <string>
#include <vector>

namespace clips {

struct Turn {
    float x = 0, y = 0, z = 0;  // degrees about the part's own axes, as object trees write them
};

// One key: the parts it turns; every part it leaves out is at rest at that time.
struct Pose {
    float time = 0;
    std::map<std::string, Turn> parts;
};

struct Event {
    float time = 0;
    std::string function;
};

struct Clip {
    std::string name;  // also the state that plays it
    float length = 0;
    bool loop = false;
    std::vector<Pose> poses;  // in time order, the first at 0, the last at `length`
    std::vector<Event> events;
};

// Every part a clip moves; each clip writes a track for each, so a cross-fade between any
// two clips leaves no part where the old clip put it.
const std::vector<std::string>& Parts();

// "Kik1"–"Kik6", "Idle1"–"Idle3", "Run1", "Run2", "Damage1"–"Damage3", "Win1"–"Win4".
std::vector<Clip> FighterClips();

}  // namespace clips
