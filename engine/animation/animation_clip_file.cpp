/*
 * Turns a clip document into an AnimationClip. ReadAnimationClip walks the curves once and sorts
 * each into one of two kinds: a whole-vector track, read by ReadTrack, or a single-value curve,
 * read by ReadKeys. Both kinds are held in local lists until the loop ends, because the clip's
 * constructor wants the length and its default is the latest key time over all of them.
 * AnimationClips::Load reaches the same code through the resource cache, by way of
 * LoadAnimationClipFile.
 */
#include "engine/animation/animation_clip_file.h"

#include <map>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/animation/curve_field.h"
#include "engine/content/content_error.h"
#include "engine/content/field_reader.h"
#include "engine/content/json_file.h"
#include "engine/content/resources.h"
#include "engine/transform.h"

namespace eng {
namespace {

WrapMode ReadWrapMode(const FieldReader& reader) {
    if (!reader.Has("wrapMode")) return WrapMode::Once;
    const auto text = reader.Required<std::string>("wrapMode");
    if (text == "once") return WrapMode::Once;
    if (text == "loop") return WrapMode::Loop;
    if (text == "clampForever") return WrapMode::ClampForever;
    // No return follows, so this relies on Fail throwing. The match is exact, so "Loop" ends here
    // too.
    reader.LocationOf("wrapMode").Fail("unknown wrap mode '" + text + "' (use once, loop or clampForever)");
}

// Key `i` of a curve at `time`, after the key before it at `previous` (for i > 0).
void CheckKeyTime(const ContentLocation& keysAt, std::size_t i, float time, float previous) {
    if (time < 0) keysAt.Index(i).Fail("a key time cannot be negative (found " + std::to_string(time) + ")");
    // Written as a negated comparison so that equal times are refused along with descending ones,
    // and NaN as well.
    if (i > 0 && !(time > previous)) {
        keysAt.Index(i).Fail("time " + std::to_string(time) + " does not come after the previous key's " +
                             std::to_string(previous) + "; give keys in ascending time order");
    }
}

// Keys as any authored curve has them (curve_field.h); a clip's times start at 0.
AnimationCurve ReadKeys(const FieldReader& curve) {
    // The curve reader refuses an empty list, so front() below has a key to return. It also checks
    // the order but accepts negative times, which leaves only the first key to test here.
    AnimationCurve keys = curve.Required<AnimationCurve>("keys");
    CheckKeyTime(curve.LocationOf("keys"), 0, keys.Keys().front().time, 0);  // the rest ascend from it
    return keys;
}

std::optional<TrackProperty> ParseTrackProperty(std::string_view name) {
    // Compares against TrackPropertyName rather than a second list of names, so the two cannot
    // drift apart. A new track property must be added to this loop to be readable.
    for (TrackProperty p : {TrackProperty::LocalPosition, TrackProperty::LocalRotation, TrackProperty::LocalScale}) {
        if (TrackPropertyName(p) == name) return p;
    }
    return std::nullopt;
}

// "" or names joined by single '/': what the animator can follow from the animated object.
bool IsChildPath(std::string_view path) {
    if (path.empty()) return true;
    // "Hips/Spine" passes, while "/Hips", "Hips/" and "Hips//Spine" fail, as each would contain an
    // empty child name.
    return path.front() != '/' && path.back() != '/' && path.find("//") == std::string_view::npos;
}

// A whole-vector curve: keys [time, x, y, z]; rotations are Euler degrees, as the object
// trees write them, turned into quaternions here so that playback slerps.
TransformTrack ReadTrack(const FieldReader& curve, TrackProperty property) {
    const auto path = curve.Optional<std::string>("path", "");
    if (!IsChildPath(path)) {
        curve.LocationOf("path").Fail("'" + path + "' is not a path below the animated object; write child names "
                                      "joined by single '/' (\"Hips/Spine\"), or \"\" for the object itself");
    }
    // Each key arrives as four numbers packed in a vec4: x is the time and y, z, w are the value's
    // x, y, z. So [0.5, 1, 2, 3] is the vector (1, 2, 3) at 0.5 seconds.
    const auto raw = curve.Required<std::vector<glm::vec4>>("keys");
    const ContentLocation keysAt = curve.LocationOf("keys");
    if (raw.empty()) keysAt.Fail("a curve needs at least one [time, x, y, z] key");
    std::vector<TrackKey> keys;
    keys.reserve(raw.size());
    for (std::size_t i = 0; i < raw.size(); ++i) {
        const float time = raw[i].x;
        // Unlike ReadKeys, this has no curve reader to check the order first, so every key is
        // tested against the one before it.
        CheckKeyTime(keysAt, i, time, i > 0 ? raw[i - 1].x : 0);
        TrackKey key;
        key.time = time;
        const glm::vec3 value(raw[i].y, raw[i].z, raw[i].w);
        // Only the member that fits the property is set; the other keeps its default.
        if (property == TrackProperty::LocalRotation) {
            key.rotation = EulerToQuat(value);
        } else {
            key.vector = value;
        }
        keys.push_back(key);
    }
    return TransformTrack(path, property, std::move(keys));
}

}  // namespace

std::shared_ptr<const AnimationClip> ReadAnimationClip(const nlohmann::json& document, const std::string& file,
                                                       std::string name) {
    FieldReader reader(document, file);
    const WrapMode wrapMode = ReadWrapMode(reader);
    const auto curves = reader.Objects("curves");
    if (curves.empty()) reader.LocationOf("curves").Fail("a clip needs at least one curve");

    struct Read {
        AnimatedProperty property;
        std::string floatName;
        AnimationCurve curve;
    };
    // Filled in file order and handed to the clip after the loop, once the length is settled.
    std::vector<Read> read;
    std::vector<TransformTrack> tracks;
    std::map<std::pair<AnimatedProperty, std::string>, std::size_t> seen;  // -> index in "curves"
    std::map<std::pair<std::string, TrackProperty>, std::size_t> seenTracks;
    float lastKey = 0;
    for (std::size_t i = 0; i < curves.size(); ++i) {
        const FieldReader& curve = curves[i];
        const auto propertyName = curve.Required<std::string>("property");
        // Whole-vector names are tried first. The comparison is exact, so "localPosition" is taken
        // here and "localPosition.x" falls through to the single-value curves below.
        if (const auto trackProperty = ParseTrackProperty(propertyName)) {
            TransformTrack track = ReadTrack(curve, *trackProperty);
            curve.RejectUnknownFields();
            // emplace leaves an existing entry alone, so on a duplicate at->second is still the
            // index of the earlier curve. If curves[0] and curves[3] both move "Hips", the error
            // is raised at 3 and names 0.
            auto [at, added] = seenTracks.emplace(std::make_pair(track.Path(), *trackProperty), i);
            if (!added) {
                curve.LocationOf("property")
                    .Fail(propertyName + " of '" + track.Path() + "' is already driven by curves[" +
                          std::to_string(at->second) + "]; keep one curve per property and path");
            }
            lastKey = std::max(lastKey, track.EndTime());
            tracks.push_back(std::move(track));
            continue;
        }
        const auto property = ParseAnimatedProperty(propertyName);
        if (!property) {
            curve.LocationOf("property")
                .Fail("unknown property '" + propertyName + "' (known: " + AnimatedPropertyNames() +
                      ", localPosition, localRotation, localScale)");
        }
        // Single-value curves drive the animated object itself, so a path is refused, even an
        // empty one.
        if (curve.Has("path")) {
            curve.LocationOf("path").Fail("only localPosition, localRotation and localScale curves take a path");
        }
        std::string floatName;
        if (*property == AnimatedProperty::Float) {
            floatName = curve.Required<std::string>("name");
            if (floatName.empty()) curve.LocationOf("name").Fail("a float curve needs a non-empty name");
            if (floatName == "alpha") {
                curve.LocationOf("name").Fail("'alpha' is the alpha property's value; use \"property\": \"alpha\"");
            }
        } else if (curve.Has("name")) {
            curve.LocationOf("name").Fail("only \"property\": \"float\" curves take a name");
        }
        // floatName is empty for every property but Float, so two "alpha" curves collide while
        // floats of different names do not.
        auto [at, added] = seen.emplace(std::make_pair(*property, floatName), i);
        if (!added) {
            curve.LocationOf("property")
                .Fail(propertyName + (floatName.empty() ? "" : " '" + floatName + "'") +
                      " is already driven by curves[" + std::to_string(at->second) + "]; keep one curve per property");
        }
        AnimationCurve keys = ReadKeys(curve);
        curve.RejectUnknownFields();
        // Curves ending at 0.15 and 0.25 leave 0.25 here, which becomes the length when the file
        // gives none.
        lastKey = std::max(lastKey, keys.EndTime());
        read.push_back({*property, std::move(floatName), std::move(keys)});
    }

    // An explicit length may be shorter or longer than the last key. A clip whose only keys are at
    // time 0 gets length 0, which is valid.
    const float length = reader.Optional<float>("length", lastKey);
    if (length < 0) reader.LocationOf("length").Fail("a clip length cannot be negative");
    reader.RejectUnknownFields();

    auto clip = std::make_shared<AnimationClip>(std::move(name), length, wrapMode);
    // Duplicates were refused above, so these calls append and never replace. The clip keeps
    // curves and tracks in separate lists, so the file's order survives only within each kind.
    for (auto& r : read) clip->SetCurve(r.property, std::move(r.curve), std::move(r.floatName));
    for (auto& track : tracks) clip->SetTrack(std::move(track));
    // Must happen before the return, which hands the clip out as const.
    clip->SetSource(file);
    return clip;
}

std::shared_ptr<const AnimationClip> LoadAnimationClipFile(const std::filesystem::path& file) {
    const nlohmann::json document = ReadJsonFile(file);
    // "content/animations/Kik1.json" gives "Kik1".
    const std::string name = file.stem().string();
    if (name.empty()) throw ContentError(file.generic_string(), {}, "a clip file needs a name before \".json\"");
    return ReadAnimationClip(document, file.generic_string(), name);
}

// The name "Kik1" becomes the resource "animations/Kik1", and the loader is registered for ".json"
// files.
std::shared_ptr<const AnimationClip> AnimationClips::Load(const std::string& name) {
    // Registered on first use so nothing at start-up has to remember it; a test that
    // unregisters it gets it back the same way.
    if (!Resources::HasLoader<const AnimationClip>()) {
        Resources::RegisterLoader<const AnimationClip>(".json", [](const std::filesystem::path& file) {
            return LoadAnimationClipFile(file);
        });
    }
    return Resources::Load<const AnimationClip>("animations/" + name);
}

}  // namespace eng
