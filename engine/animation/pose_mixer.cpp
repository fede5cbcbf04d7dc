#include "engine/animation/pose_mixer.h"

#include <glm/vec3.hpp>

#include "engine/transform.h"

namespace eng {
namespace {

using P = AnimatedProperty;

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

void PoseMixer::Add(const AnimationClip& clip, float time, float weight) {
    if (!(weight > 0)) return;
    for (const auto& binding : clip.Curves()) {
        Sum& sum = _sums[{binding.property, binding.floatName}];
        sum.weighted += binding.curve.Evaluate(time) * weight;
        sum.weight += weight;
    }
}

void PoseMixer::Apply(Transform& transform, std::map<std::string, float, std::less<>>& floats) const {
    glm::vec3 vectors[3] = {transform.LocalPosition(), transform.LocalScale(), glm::vec3(0)};
    bool touched[3] = {false, false, false};
    int eulerAxes = 0;
    bool eulerBlendsWithCurrent = false;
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
}

}  // namespace eng
