#pragma once
// An animator on an object, with clips made in code and controllers written inline as
// the JSON a controller file holds; frames are binary-exact so times compare exactly.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/animator/animator.h"
#include "engine/animator/animator_controller_file.h"
#include "engine/content/content_error.h"
#include "engine/engine.h"
#include "engine/scene_object.h"
#include "engine/support/probe.h"

namespace animatortest {

// A clip of `length` seconds moving local x in a straight line from `from` to `to`.
inline std::shared_ptr<eng::AnimationClip> MoveX(std::string name, float length, float from, float to) {
    auto clip = std::make_shared<eng::AnimationClip>(std::move(name), length);
    clip->SetCurve(eng::AnimatedProperty::LocalPositionX, eng::AnimationCurve({{0, from}, {length, to}}));
    return clip;
}

// Clips by name, standing in for content/animations; an unknown name fails like a missing file.
class ClipShelf {
public:
    void Put(std::shared_ptr<eng::AnimationClip> clip) { _clips[clip->Name()] = std::move(clip); }
    eng::AnimatorClipSource Source() const {
        return [this](const std::string& name) -> std::shared_ptr<const eng::AnimationClip> {
            auto it = _clips.find(name);
            if (it == _clips.end()) throw eng::ContentError("animations/" + name + ".json", "", "file not found");
            return it->second;
        };
    }

private:
    std::map<std::string, std::shared_ptr<eng::AnimationClip>> _clips;
};

class AnimatorTest : public ::testing::Test {
protected:
    AnimatorTest() {
        dwtest::NoPhysicsSteps(engine);
        // Idle and Run hold x still at 0 and 20, Kick at 10: a fade's weight reads off x.
        shelf.Put(MoveX("Idle", 1, 0, 0));
        shelf.Put(MoveX("Kick", 1, 10, 10));
        shelf.Put(MoveX("Run", 0.5f, 20, 20));
        shelf.Put(MoveX("Slide", 1, 0, 10));
    }

    // Reads `json` as the controller "Test" and gives it to the animator.
    std::shared_ptr<const eng::AnimatorController> Use(const std::string& json) {
        auto controller = eng::ReadAnimatorController(nlohmann::json::parse(json), "animators/Test.json", "Test",
                                                      shelf.Source());
        animator.SetController(controller);
        return controller;
    }
    void Frames(int count, double seconds = 0.25) {
        for (int i = 0; i < count; ++i) engine.Frame(seconds);
    }
    float X() const { return object.GetTransform().LocalPosition().x; }
    std::string Current() const { return animator.GetCurrentAnimatorStateInfo(0).name; }
    float Normalized() const { return animator.GetCurrentAnimatorStateInfo(0).normalizedTime; }

    dwtest::Journal journal;  // before the engine, whose shutdown still writes into it
    eng::Engine engine;
    ClipShelf shelf;
    eng::SceneObject& object = eng::SceneObject::Create("Fighter");
    eng::Animator& animator = object.AddComponent<eng::Animator>();
};

}  // namespace animatortest
