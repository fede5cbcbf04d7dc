#pragma once
// An engine with objects to tween, stepped in frames of binary-exact lengths so the
// expected values are exact.
#include <gtest/gtest.h>

#include <memory>

#include "engine/component.h"
#include "engine/engine.h"
#include "engine/scene_object.h"
#include "engine/support/probe.h"
#include "engine/tween/tweens.h"

namespace tweentest {

// An opacity that counts its writes in a counter that outlives it, so a test can tell
// whether anything wrote to it after it was destroyed.
class Fader : public eng::Component, public eng::IAlphaTarget {
public:
    float Alpha() const override { return alpha; }
    void SetAlpha(float value) override {
        alpha = value;
        ++*writes;
    }
    float alpha = 0;
    std::shared_ptr<int> writes = std::make_shared<int>(0);
};

class TweenTest : public ::testing::Test {
protected:
    TweenTest() { dwtest::NoPhysicsSteps(engine); }

    // Runs `count` frames of `seconds` each.
    void Frames(int count, double seconds = 0.25) {
        for (int i = 0; i < count; ++i) engine.Frame(seconds);
    }
    Fader& MakeFader(const char* name = "Panel") { return eng::SceneObject::Create(name).AddComponent<Fader>(); }

    dwtest::Journal journal;  // before the engine, whose shutdown still writes into it
    eng::Engine engine;
};

}  // namespace tweentest
