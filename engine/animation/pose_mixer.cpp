/*
 * Blends any number of clip poses in two phases. Add samples a clip and accumulates weighted sums,
 * keyed by property for curves and by path and property for tracks; Apply then turns each sum into
 * a mean, blends it with the present value when the weights fall short of 1, and writes it out.
 * Apply changes nothing in the mixer, so a mixer serves one frame's pose and is built anew for the
 * next. The sums hold plain pointers to clips, so the clips must outlive the call to Apply.
 */
#include "engine/animation/pose_mixer.h"

#include <algorithm>

#include <glm/common.hpp>
#include <glm/vec3.hpp>

#include "engine/log.h"
#include "engine/scene_object.h"
#include "engine/transform.h"
#include "engine/ui/object_path.h"

namespace eng {
namespace {

using P = AnimatedProperty;

// `weighted` is already a sum of value × weight. One pose of value 20 at weight 0.25 over a
// current 10 gives 10 × 0.75 + 5 = 12.5. Two poses of 10 and 20 at weight 1 each give 30 / 2 = 15,
// and the current value drops out.
float Mix(float current, float weighted, float weight) {
    if (weight >= 1) return weighted / weight;
    return current * (1 - weight) + weighted;
}

// The vector a transform property belongs to and its axis, or axis -1 for the floats.
struct Slot {
    int vector;  // 0 position, 1 scale, 2 Euler angles
    int axis;
};
Slot SlotOf(P property) {
    switch (property) {
        case P::LocalPositionX: return {0, 0};
        case P::LocalPositionY: return {0, 1};
        case P::LocalPositionZ: return {0, 2};
        case P::LocalScaleX: return {1, 0};
        case P::LocalScaleY: return {1, 1};
        case P::LocalScaleZ: return {1, 2};
        case P::LocalEulerAnglesX: return {2, 0};
        case P::LocalEulerAnglesY: return {2, 1};
        case P::LocalEulerAnglesZ: return {2, 2};
        case P::Alpha:
        case P::Float: break;
    }
    return {-1, -1};
}

}  // namespace

void PoseMixer::Add(const AnimationClip& clip, float time, float weight, bool mirror) {
    // Written as a negation so that a NaN weight is turned away as well. Every stored sum
    // therefore has a weight above 0, which Apply relies on when it divides.
    if (!(weight > 0)) return;
    for (const auto& binding : clip.Curves()) {
        Sum& sum = _sums[{binding.property, binding.floatName}];
        sum.weighted += binding.curve.Evaluate(time) * weight;
        sum.weight += weight;
    }
    for (const auto& track : clip.Tracks()) {
        TrackSum& sum = _tracks[{mirror ? MirrorPath(track.Path()) : track.Path(), track.Property()}];
        if (sum.clip == nullptr) sum.clip = &clip;
        if (track.Property() == TrackProperty::LocalRotation) {
            glm::quat q = track.SampleRotation(time);
            if (mirror) q = glm::quat(q.w, q.x, -q.y, -q.z);
            // The first pose is taken as it is, later ones by their share of the total so far.
            // After weights 0.5 and 0.25, the second pose is slerped in by 0.25 / 0.75, one third.
            // With three or more poses the result depends on the order of the Add calls.
            sum.rotation = sum.weight > 0 ? glm::slerp(sum.rotation, q, weight / (sum.weight + weight)) : q;
        } else {
            glm::vec3 v = track.SampleVector(time);
            if (mirror && track.Property() == TrackProperty::LocalPosition) v.x = -v.x;
            sum.weighted += v * weight;
        }
        sum.weight += weight;
    }
}

void PoseMixer::Apply(Transform& transform, std::map<std::string, float, std::less<>>& floats,
                      const MissingPath& missing) const {
    // Position and scale start from the present values, so an axis that no curve drives is written
    // back unchanged. The Euler entry is a placeholder until it is known whether the angles must
    // be read.
    glm::vec3 vectors[3] = {transform.LocalPosition(), transform.LocalScale(), glm::vec3(0)};
    bool touched[3] = {false, false, false};
    int eulerAxes = 0;
    bool eulerBlendsWithCurrent = false;
    // A clip that turns only Z still needs the present X and Y, because the three angles are set
    // together further down.
    for (const auto& [key, sum] : _sums) {
        if (SlotOf(key.first).vector != 2) continue;
        ++eulerAxes;
        if (sum.weight < 1) eulerBlendsWithCurrent = true;
    }
    // Reading Euler angles back from the rotation may give an equivalent but different
    // triple; when all three axes are fully animated there is nothing to read.
    if (eulerAxes > 0 && (eulerAxes < 3 || eulerBlendsWithCurrent)) vectors[2] = transform.LocalEulerAngles();

    for (const auto& [key, sum] : _sums) {
        const auto [property, floatName] = key;
        const Slot slot = SlotOf(property);
        if (slot.vector >= 0) {
            float& component = vectors[slot.vector][slot.axis];
            component = Mix(component, sum.weighted, sum.weight);
            touched[slot.vector] = true;
            continue;
        }
        const std::string name = property == P::Alpha ? std::string("alpha") : floatName;
        auto it = floats.find(name);
        const float current = it != floats.end() ? it->second : (property == P::Alpha ? 1.0f : 0.0f);
        floats[name] = Mix(current, sum.weighted, sum.weight);
    }
    if (touched[0]) transform.SetLocalPosition(vectors[0]);
    if (touched[1]) transform.SetLocalScale(vectors[1]);
    if (touched[2]) transform.SetLocalEulerAngles(vectors[2]);

    // Tracks follow the curves, so a track that addresses the same object blends from the values
    // the curves have just written.
    for (const auto& [key, sum] : _tracks) {
        const auto& [path, property] = key;
        SceneObject* part = ui::FindByPath(transform.Owner(), path);
        if (part == nullptr) {
            if (missing) missing(path, *sum.clip);
            continue;
        }
        Transform& target = part->GetTransform();
        // Weights adding up to more than 1 must not overshoot the mean: with a sum of 2, the
        // division by sum.weight yields the mean and w stays at 1, which replaces the present
        // value entirely.
        const float w = std::min(sum.weight, 1.0f);
        switch (property) {
            case TrackProperty::LocalPosition:
                target.SetLocalPosition(glm::mix(target.LocalPosition(), sum.weighted / sum.weight, w));
                break;
            case TrackProperty::LocalScale:
                target.SetLocalScale(glm::mix(target.LocalScale(), sum.weighted / sum.weight, w));
                break;
            case TrackProperty::LocalRotation:
                target.SetLocalRotation(w >= 1 ? sum.rotation : glm::slerp(target.LocalRotation(), sum.rotation, w));
                break;
        }
    }
}

void MissingPartReport::operator()(const std::string& owner, const Object* context, const std::string& path,
                                   const AnimationClip& clip, const std::string& below) {
    // insert reports false for a pair already in the set, which ends the call before any text is
    // built. The key uses the clip's name, so two clips of the same name share one report per
    // path.
    if (!_reported.insert(clip.Name() + "\n" + path).second) return;
    const std::string file = clip.Source().empty() ? "" : " (" + clip.Source() + ")";
    Log::Error(owner + ": clip '" + clip.Name() + "'" + file + " animates '" + path + "', which names no object below '" +
                   below + "'; fix the path in the clip or the part's name in the model",
               context);
}

}  // namespace eng
