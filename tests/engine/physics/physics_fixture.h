#pragma once
// An engine with a physics world, stepped one fixed step per frame, and builders for bodies.
#include <gtest/gtest.h>

#include <string>

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene_object.h"
#include "engine/transform.h"

namespace dwtest {

class PhysicsFixture : public ::testing::Test {
protected:
    PhysicsFixture() { eng::Log::SetConsoleEnabled(false); }
    ~PhysicsFixture() override { eng::Log::SetConsoleEnabled(true); }

    // One frame of exactly one fixed step.
    void Step(int steps = 1) {
        for (int i = 0; i < steps; ++i) engine.Frame(engine.GetTime().fixedDeltaTime);
    }

    eng::physics::BoxCollider& MakeBox(const std::string& name, glm::vec3 position, glm::vec3 size) {
        auto& object = eng::SceneObject::Create(name);
        object.GetTransform().SetPosition(position);
        auto& box = object.AddComponent<eng::physics::BoxCollider>();
        box.SetSize(size);
        return box;
    }

    // A ball with a dynamic body.
    eng::physics::Rigidbody& MakeBall(const std::string& name, glm::vec3 position, float radius, float mass = 1) {
        auto& object = eng::SceneObject::Create(name);
        object.GetTransform().SetPosition(position);
        object.AddComponent<eng::physics::SphereCollider>().SetRadius(radius);
        auto& body = object.AddComponent<eng::physics::Rigidbody>();
        body.SetMass(mass);
        return body;
    }

    // Height after `n` steps of free fall from rest at `y0`, as the solver integrates it:
    // the velocity first (v_k = k·g·dt), then the position with the new velocity.
    static float FallenHeight(float y0, int n) {
        const float dt = 0.02f;
        return y0 - 9.81f * dt * dt * static_cast<float>(n * (n + 1)) / 2;
    }

    eng::Engine engine;
};

}  // namespace dwtest
