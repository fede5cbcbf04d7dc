#pragma once
// One part of an articulated figure moving over time: the local position, rotation or
// scale of the object at a path below the animated one, as keys joined smoothly.
#include <string>
#include <string_view>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace eng {

// What a track drives on the object at its path, all relative to that object's parent.
enum class TrackProperty { LocalPosition, LocalRotation, LocalScale };

// "localPosition", "localRotation", "localScale": the names clip files use.
std::string_view TrackPropertyName(TrackProperty property);

// A key of a track. Position and scale keys use `vector`; rotation keys use `rotation`
// (a unit quaternion).
struct TrackKey {
    float time = 0;
    glm::vec3 vector{0};
    glm::quat rotation{1, 0, 0, 0};
};

// Keys in strictly ascending time order. Before the first key the first value holds,
// after the last the last; between keys vectors are lerped and rotations slerped along
// the shorter arc (each rotation key is stored on the same side of the sphere as the one
// before it, so a key pair never turns the long way round).
class TransformTrack {
public:
    // `path` is "" for the animated object itself, else child names joined by '/'
    // ("Hips/Spine/UpperArm.L"). Throws std::invalid_argument for no keys, a value or time
    // that is not finite, times not strictly ascending, or a zero rotation.
    TransformTrack(std::string path, TrackProperty property, std::vector<TrackKey> keys);

    const std::string& Path() const { return _path; }
    TrackProperty Property() const { return _property; }
    const std::vector<TrackKey>& Keys() const { return _keys; }
    float EndTime() const { return _keys.back().time; }

    // The value at `time` seconds: SampleVector for position and scale, SampleRotation
    // for rotation.
    glm::vec3 SampleVector(float time) const;
    glm::quat SampleRotation(float time) const;

private:
    // The keys around `time` and how far along from the first to the second (0 to 1).
    struct Span {
        std::size_t from;
        std::size_t to;
        float along;
    };
    Span Find(float time) const;

    std::string _path;
    TrackProperty _property;
    std::vector<TrackKey> _keys;
};

// The mirror image of a path: every name ending in ".L" ends in ".R" and the other way
// round ("Spine/UpperArm.L" → "Spine/UpperArm.R"); other names stay.
std::string MirrorPath(std::string_view path);

}  // namespace eng
