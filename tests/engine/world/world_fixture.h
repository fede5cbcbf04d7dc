/*
 * Gives a world test its own engine, with console logging switched off, and builders that return
 * the component a test goes on to adjust. A material is built first and handed, with a mesh, to
 * the renderer builder; the camera builder stands alone.
 */
#pragma once
// An engine to hang world objects on, and builders for the usual ones.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/scene_object.h"
#include "engine/world/camera.h"
#include "engine/world/material.h"
#include "engine/world/mesh_renderer.h"

namespace dwtest {

class WorldFixture : public ::testing::Test {
protected:
    // The engine member is constructed before this body runs and destroyed after the destructor's
    // body, so the console is still on while the engine starts and stops.
    WorldFixture() { eng::Log::SetConsoleEnabled(false); }
    ~WorldFixture() override { eng::Log::SetConsoleEnabled(true); }

    // A camera at `position` looking at `target`.
    eng::world::Camera& MakeCamera(glm::vec3 position, glm::vec3 target, float fov = 90) {
        auto& object = eng::SceneObject::Create("Camera");
        object.GetTransform().SetPosition(position);
        // With target equal to position there is no direction to look in, so the rotation stays as
        // created.
        if (target != position) object.GetTransform().LookAt(target);
        auto& camera = object.AddComponent<eng::world::Camera>();
        camera.SetFieldOfView(fov);
        camera.SetClipPlanes(0.5f, 100);
        return camera;
    }

    static std::shared_ptr<eng::world::Material> MakeMaterial(const std::string& name, eng::render::Color color,
                                                              bool lit = false) {
        auto material = std::make_shared<eng::world::Material>(name);
        material->SetColor(color);
        material->SetLit(lit);
        return material;
    }

    eng::world::MeshRenderer& MakeRenderer(const std::string& name, std::shared_ptr<const eng::world::Mesh> mesh,
                                           glm::vec3 position, std::shared_ptr<eng::world::Material> material) {
        auto& object = eng::SceneObject::Create(name);
        object.GetTransform().SetPosition(position);
        auto& renderer = object.AddComponent<eng::world::MeshRenderer>();
        renderer.SetSharedMesh(std::move(mesh));
        renderer.SetSharedMaterial(std::move(material));
        return renderer;
    }

    // Being in the base class, it exists before a derived fixture's constructor calls the
    // builders.
    eng::Engine engine;
};

}  // namespace dwtest
