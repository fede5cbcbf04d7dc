#pragma once
// Animation clips from content files: content/animations/<name>.json. The clip takes
// its name from the file name.
//
//   {
//     "length": 0.25,                 // seconds; optional, defaults to the last key's time
//     "wrapMode": "once",             // optional: "once" (default), "loop", "clampForever"
//     "curves": [
//       { "property": "localScale.x", "keys": [[0, 0.8], [0.25, 1]] },
//       { "property": "alpha",        "keys": [[0, 0], [0.15, 1]] },
//       { "property": "float", "name": "glow", "keys": [[0, 0], [0.25, 1]] }
//     ]
//   }
//
// Properties: localPosition.x/y/z, localScale.x/y/z, localEulerAngles.x/y/z (degrees),
// alpha, float (with "name"). Keys are [time, value] pairs in ascending time order,
// joined by straight lines. The whole-vector properties localPosition, localRotation
// (Euler degrees, slerped) and localScale take a "path" to a part below the animated
// object and keys [time, x, y, z] (content/animations/README.md). Every mistake is a
// ContentError naming the file and field.
#include <filesystem>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/animation/animation_clip.h"

namespace eng {

// Builds the clip `name` from a parsed clip document; `file` names it in errors.
// Throws ContentError for any field that is missing, unknown, mistyped or out of order.
std::shared_ptr<const AnimationClip> ReadAnimationClip(const nlohmann::json& document, const std::string& file,
                                                       std::string name);

// Reads and checks one clip file (uncached); the clip is named after the file's stem.
std::shared_ptr<const AnimationClip> LoadAnimationClipFile(const std::filesystem::path& file);

// The game's clips by name, through the resource cache.
class AnimationClips {
public:
    // The clip content/animations/<name>.json, read on first use and shared afterwards.
    // Throws ContentError naming the file when it is missing or wrong.
    static std::shared_ptr<const AnimationClip> Load(const std::string& name);
};

}  // namespace eng
