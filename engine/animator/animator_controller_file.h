#pragma once
// Animator controllers from content files: content/animators/<name>.json; the format is
// written down in content/animators/README.md. Every mistake is a ContentError naming
// the file and the field ("states[2].transitions[0].to: no state named 'Kik7' …").
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/animation/animation_clip.h"
#include "engine/animator/animator_controller.h"

namespace eng {

// Finds a clip by the name a state gives; throws ContentError when it cannot.
using AnimatorClipSource = std::function<std::shared_ptr<const AnimationClip>(const std::string& clipName)>;

// Builds the controller `name` from a parsed controller document; `file` names it in
// errors. Clips come from `clips`, by default the game's clip files (AnimationClips::Load).
// Throws ContentError for any field that is missing, unknown, mistyped or inconsistent.
std::shared_ptr<const AnimatorController> ReadAnimatorController(const nlohmann::json& document,
                                                                 const std::string& file, std::string name,
                                                                 const AnimatorClipSource& clips = {});

// Reads and checks one controller file (uncached); the controller is named after the file's stem.
std::shared_ptr<const AnimatorController> LoadAnimatorControllerFile(const std::filesystem::path& file);

// The game's controllers by name, through the resource cache.
class AnimatorControllers {
public:
    // The controller content/animators/<name>.json, read on first use and shared
    // afterwards. Throws ContentError naming the file when it is missing or wrong.
    static std::shared_ptr<const AnimatorController> Load(const std::string& name);
};

}  // namespace eng
