#include "engine/animation/animation_clip_file.h"

#include <map>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/content/content_error.h"
#include "engine/content/field_reader.h"
#include "engine/content/json_file.h"
#include "engine/content/resources.h"

namespace eng {
namespace {

WrapMode ReadWrapMode(const FieldReader& reader) {
    if (!reader.Has("wrapMode")) return WrapMode::Once;
    const auto text = reader.Required<std::string>("wrapMode");
    if (text == "once") return WrapMode::Once;
    if (text == "loop") return WrapMode::Loop;
    if (text == "clampForever") return WrapMode::ClampForever;
    reader.LocationOf("wrapMode").Fail("unknown wrap mode '" + text + "' (use once, loop or clampForever)");
}

AnimationCurve ReadKeys(const FieldReader& curve) {
    const auto pairs = curve.Required<std::vector<glm::vec2>>("keys");
    const ContentLocation keysAt = curve.LocationOf("keys");
    if (pairs.empty()) keysAt.Fail("a curve needs at least one [time, value] key");
    std::vector<Keyframe> keys;
    keys.reserve(pairs.size());
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        const float time = pairs[i].x;
        if (time < 0) keysAt.Index(i).Fail("a key time cannot be negative (found " + std::to_string(time) + ")");
        if (i > 0 && !(time > pairs[i - 1].x)) {
            keysAt.Index(i).Fail("time " + std::to_string(time) + " does not come after the previous key's " +
                                 std::to_string(pairs[i - 1].x) + "; give keys in ascending time order");
        }
        keys.push_back({time, pairs[i].y});
    }
    return AnimationCurve(std::move(keys));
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
    std::vector<Read> read;
    std::map<std::pair<AnimatedProperty, std::string>, std::size_t> seen;  // -> index in "curves"
    float lastKey = 0;
    for (std::size_t i = 0; i < curves.size(); ++i) {
        const FieldReader& curve = curves[i];
        const auto propertyName = curve.Required<std::string>("property");
        const auto property = ParseAnimatedProperty(propertyName);
        if (!property) {
            curve.LocationOf("property")
                .Fail("unknown property '" + propertyName + "' (known: " + AnimatedPropertyNames() + ")");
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
        auto [at, added] = seen.emplace(std::make_pair(*property, floatName), i);
        if (!added) {
            curve.LocationOf("property")
                .Fail(propertyName + (floatName.empty() ? "" : " '" + floatName + "'") +
                      " is already driven by curves[" + std::to_string(at->second) + "]; keep one curve per property");
        }
        AnimationCurve keys = ReadKeys(curve);
        curve.RejectUnknownFields();
        lastKey = std::max(lastKey, keys.EndTime());
        read.push_back({*property, std::move(floatName), std::move(keys)});
    }

    const float length = reader.Optional<float>("length", lastKey);
    if (length < 0) reader.LocationOf("length").Fail("a clip length cannot be negative");
    reader.RejectUnknownFields();

    auto clip = std::make_shared<AnimationClip>(std::move(name), length, wrapMode);
    for (auto& r : read) clip->SetCurve(r.property, std::move(r.curve), std::move(r.floatName));
    return clip;
}

std::shared_ptr<const AnimationClip> LoadAnimationClipFile(const std::filesystem::path& file) {
    const nlohmann::json document = ReadJsonFile(file);
    const std::string name = file.stem().string();
    if (name.empty()) throw ContentError(file.generic_string(), {}, "a clip file needs a name before \".json\"");
    return ReadAnimationClip(document, file.generic_string(), name);
}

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
