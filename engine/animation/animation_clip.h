#pragma once
// An animation clip: a named, timed set of curves, each driving one property of the
// animated object, and of tracks, each moving one part below it (or the object itself)
// by its path. Clips are immutable once built and shared between animations.
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/animated_property.h"
#include "engine/animation/animation_curve.h"
#include "engine/animation/transform_track.h"

namespace eng {

// What playback does at the end of a clip: stop there (the last pose stays), start over,
// or hold the last pose while still counting as playing.
enum class WrapMode { Once, Loop, ClampForever };

// One curve and the property it drives; `floatName` names a `Float` property and is
// empty for every other kind.
struct AnimationCurveBinding {
    AnimatedProperty property;
    std::string floatName;
    AnimationCurve curve;
};

// Built in code or read from a clip file (animation_clip_file.h); played through a
// LegacyAnimation, which holds it in an AnimationState.
class AnimationClip {
public:
    // Throws std::invalid_argument for an empty name or a length that is negative or not
    // finite. A clip may be shorter than its keys: playback only reaches `length`.
    AnimationClip(std::string name, float length, WrapMode wrapMode = WrapMode::Once);

    // The name the clip is played by.
    const std::string& Name() const { return _name; }
    // Seconds.
    float Length() const { return _length; }
    // The wrap mode its states start with.
    WrapMode GetWrapMode() const { return _wrapMode; }
    // The curves in the order they were set.
    const std::vector<AnimationCurveBinding>& Curves() const { return _curves; }
    // The transform tracks in the order they were set.
    const std::vector<TransformTrack>& Tracks() const { return _tracks; }
    // The file it was read from ("content/animations/Kik1.json"), for messages; empty
    // for a clip built in code.
    const std::string& Source() const { return _source; }
    void SetSource(std::string file) { _source = std::move(file); }

    // Adds the curve for `property`, replacing one that drives the same property (and,
    // for `Float`, the same name). Throws std::invalid_argument for a `Float` without a
    // name, or a name on any other property.
    void SetCurve(AnimatedProperty property, AnimationCurve curve, std::string floatName = {});
    // Adds `track`, replacing one of the same path and property. A track and a curve on
    // the same vector of the animated object (path "") both write it; the track wins.
    void SetTrack(TransformTrack track);

private:
    std::string _name;
    float _length;
    WrapMode _wrapMode;
    std::vector<AnimationCurveBinding> _curves;
    std::vector<TransformTrack> _tracks;
    std::string _source;
};

}  // namespace eng
