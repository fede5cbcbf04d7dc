// The camera rig's framing (near and far blends, one physics step at a time) and its shake.
#include "gameplay/cameras/camera_controller.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/scene_object.h"
#include "engine/transform.h"
#include "engine/world/camera.h"

namespace {
using Nimbrel::HyperCasualTemplate::CameraController;

constexpr double kFrame = 1.0 / 60;

class CameraControllerTest : public ::testing::Test {
protected:
    CameraControllerTest() {
        eng::Log::SetConsoleEnabled(false);
        rig = &eng::SceneObject::Create("Rig");
        rig->GetTransform().SetLocalPosition({1, 2, 3});
        auto& eye = eng::SceneObject::Create("Eye", rig);
        camera = &eye.AddComponent<eng::world::Camera>();
        camera->SetFieldOfView(50);
        eye.GetTransform().SetLocalEulerAngles({26.5f, 0, 0});
    }
    ~CameraControllerTest() override { eng::Log::SetConsoleEnabled(true); }

    CameraController& MakeController(bool nearAtStart) {
        // Inactive while it is set up, as content builds it.
        rig->SetActive(false);
        auto& controller = rig->AddComponent<CameraController>();
        controller.near = nearAtStart;
        rig->SetActive(true);
        return controller;
    }
    // Frames of exactly one physics step each.
    void Steps(int count) {
        for (int i = 0; i < count; ++i) engine.Frame(engine.GetTime().fixedDeltaTime);
    }

    eng::Engine engine;
    eng::SceneObject* rig = nullptr;
    eng::world::Camera* camera = nullptr;
};

TEST_F(CameraControllerTest, IsTheInstanceAndTakesItsDefaultsFromTheCamera) {
    CameraController& controller = MakeController(false);
    EXPECT_EQ(CameraController::instance, &controller);
    EXPECT_EQ(controller._camera, camera);
    engine.Frame(kFrame);
    EXPECT_EQ(controller.fieldOfViewDefault, 50);
    EXPECT_NEAR(controller.firstRotatePosition, 26.5f, 1e-4f);
    eng::Engine::Current().Destroy(*rig);
    engine.Frame(kFrame);
    EXPECT_EQ(CameraController::instance, nullptr) << "a destroyed controller is no instance";
}

TEST_F(CameraControllerTest, TheFarMoveWaitsForANearOneAndEachBlendRunsOverAboutThreeSeconds) {
    CameraController& controller = MakeController(false);
    Steps(50);
    EXPECT_EQ(camera->FieldOfView(), 50) << "far before any near move: nothing changes";
    EXPECT_FALSE(controller.afterFirstRotate);

    controller.near = true;
    // 0.3 of the blend per second: after 1 s of steps the near move is 0.3 along.
    // The first step after the switch applies blend 0, so 51 steps stand at 50 × 0.02 × 0.3.
    Steps(51);
    EXPECT_NEAR(camera->FieldOfView(), 50 + (65 - 50) * 0.3f, 0.05f);
    EXPECT_NEAR(camera->GetTransform().EulerAngles().x, 26.5f + (20 - 26.5f) * 0.3f, 0.05f);
    Steps(200);
    EXPECT_NEAR(camera->FieldOfView(), 65, 1e-4f) << "held at the end";
    EXPECT_NEAR(camera->GetTransform().EulerAngles().x, 20, 1e-3f);

    controller.near = false;
    Steps(400);
    EXPECT_NEAR(camera->FieldOfView(), 90, 1e-4f);
    EXPECT_NEAR(camera->GetTransform().EulerAngles().x, 26.5f, 1e-3f);
}

TEST_F(CameraControllerTest, SwitchingNearResetsTheOtherBlend) {
    struct Case {
        const char* what;
        bool nearAtStart, switchedTo;
        bool resetsNear, resetsFar;
    };
    for (const Case& c : std::vector<Case>{{"starting near resets the far blend", true, true, false, true},
                                           {"starting far resets the near blend", false, false, true, false},
                                           {"near to far", true, false, true, false},
                                           {"far to near", false, true, false, true}}) {
        SCOPED_TRACE(c.what);
        CameraController& controller = MakeController(c.nearAtStart);
        controller._timer1 = 0.5f;
        controller._timer2 = 0.5f;
        engine.Frame(kFrame / 4);  // Start watches the first value; no physics step yet
        if (c.switchedTo != c.nearAtStart) {
            controller._timer1 = 0.5f;
            controller._timer2 = 0.5f;
            controller.near = c.switchedTo;
            engine.Frame(kFrame / 4);
        }
        EXPECT_EQ(controller._timer1 == 0, c.resetsNear);
        EXPECT_EQ(controller._timer2 == 0, c.resetsFar);
        eng::Engine::Current().Destroy(controller);
        engine.Frame(kFrame / 4);
    }
}

TEST_F(CameraControllerTest, AShakeMovesTheRigTwelveTimesThenPutsItBack) {
    struct Case {
        const char* what;
        float delayBetweenShakes;
    };
    // 0.2 s of frame steps at 60 frames a second is 12 moves; with 0.05 s waits between
    // them (3 frames each) the same 12 moves spread over about 0.6 s.
    for (const Case& c : std::vector<Case>{{"every frame", 0}, {"0.05 s apart", 0.05f}}) {
        SCOPED_TRACE(c.what);
        CameraController& controller = MakeController(false);
        controller._delayBetweenShakes = c.delayBetweenShakes;
        engine.Frame(kFrame);
        const glm::vec3 start = rig->GetTransform().LocalPosition();
        int moves = 0;
        glm::vec3 last = start;
        controller.Shake();  // the first move is made at once
        for (int frame = 0; frame < 60; ++frame) {
            const glm::vec3 now = rig->GetTransform().LocalPosition();
            if (now != last && now != start) ++moves;
            EXPECT_LE(glm::length(now - start), 0.1f + 1e-5f) << "within the shake radius";
            last = now;
            engine.Frame(kFrame);
        }
        EXPECT_EQ(moves, 12);
        EXPECT_EQ(rig->GetTransform().LocalPosition(), start);
        eng::Engine::Current().Destroy(controller);
        engine.Frame(kFrame);
    }
}

}  // namespace
