// The small followers: a bar kept above a fighter, and a bar turned the way the camera looks.
#include <gtest/gtest.h>

#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/scene_object.h"
#include "engine/transform.h"
#include "engine/world/camera.h"
#include "gameplay/cameras/folower_with_object.h"
#include "gameplay/cameras/look_at_camera.h"

namespace {
using Nimbrel::HyperCasualTemplate::FolowerWithObject;
using Nimbrel::HyperCasualTemplate::LookAtCamera;

constexpr double kFrameTime = 1.0 / 60;

class FollowersTest : public ::testing::Test {
protected:
    // Errors that a test provokes on purpose stay off the console; the destructor turns it back on
    // for the tests that run after.
    FollowersTest() { eng::Log::SetConsoleEnabled(false); }
    ~FollowersTest() override { eng::Log::SetConsoleEnabled(true); }
    eng::Engine engine;
};

TEST_F(FollowersTest, AFolowerStandsAboveItsTargetInTheirParentsSpaceEveryFrame) {
    auto& level = eng::SceneObject::Create("Level");
    level.GetTransform().SetLocalScale(glm::vec3(2));  // local units: 1.9 up is 3.8 in the world
    auto& fighter = eng::SceneObject::Create("Fighter", &level);
    auto& bar = eng::SceneObject::Create("Bar", &level);
    // Inactive while the component is added, so that it is first enabled with targetPath already
    // set.
    bar.SetActive(false);
    bar.AddComponent<FolowerWithObject>().targetPath = "Fighter";
    bar.SetActive(true);
    // The third position shows that the offset is added to the target's own height: 0.5 gives 2.4,
    // not a fixed 1.9.
    for (glm::vec3 at : std::vector<glm::vec3>{{0, 0, 0}, {3, 0, 7}, {-1, 0.5f, 2}}) {
        fighter.GetTransform().SetLocalPosition(at);
        engine.Frame(kFrameTime);
        EXPECT_EQ(bar.GetTransform().LocalPosition(), at + glm::vec3(0, 1.9f, 0));
    }
}

TEST_F(FollowersTest, AFolowerWhosePathNamesNothingSaysSoAndStaysPut) {
    std::vector<std::string> errors;
    // The lambda writes to a local vector by reference, so the handler is removed before the first
    // ASSERT, which could return early and leave it behind.
    const int handler = eng::Log::AddHandler([&](const std::string& text, const std::string&, eng::LogType type) {
        if (type == eng::LogType::Error) errors.push_back(text);
    });
    auto& level = eng::SceneObject::Create("Level");
    auto& bar = eng::SceneObject::Create("Bar", &level);
    bar.SetActive(false);
    // Misspelt on purpose: no object has this name.
    bar.AddComponent<FolowerWithObject>().targetPath = "Figther";
    bar.SetActive(true);
    engine.Frame(kFrameTime);
    eng::Log::RemoveHandler(handler);
    // Exactly one message, which also keeps errors[0] below in range.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("'Figther'"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("\"target\""), std::string::npos) << errors[0];
    EXPECT_EQ(bar.GetTransform().LocalPosition(), glm::vec3(0));
}

TEST_F(FollowersTest, ABarLooksTheWayTheMainCameraLooksWhereverTheBarIsAndHowItsParentTurns) {
    auto& eye = eng::SceneObject::Create("Camera");
    eye.SetTag(eng::world::Camera::kMainCameraTag);
    eye.AddComponent<eng::world::Camera>();
    auto& fighter = eng::SceneObject::Create("Fighter");
    // With the parent turned half round, a bar that copied the camera's rotation into its local
    // one would face backwards.
    fighter.GetTransform().SetEulerAngles({0, 180, 0});  // facing the camera
    auto& bar = eng::SceneObject::Create("Bar", &fighter);
    bar.GetTransform().SetLocalPosition({0, 2, 0});
    bar.AddComponent<LookAtCamera>();
    // Roll is 0 in each case, so the camera's own right stays horizontal too.
    for (glm::vec3 pitchYaw : std::vector<glm::vec3>{{0, 0, 0}, {24, 0, 0}, {26.5f, -30, 0}, {20, 90, 0}}) {
        eye.GetTransform().SetEulerAngles(pitchYaw);
        engine.Frame(kFrameTime);
        const glm::vec3 barForward = bar.GetTransform().Forward();
        const glm::vec3 cameraForward = eye.GetTransform().Forward();
        // The dot product of two unit vectors is 1 only when they point the same way; 1e-5 allows
        // about a quarter of a degree.
        EXPECT_NEAR(glm::dot(barForward, cameraForward), 1, 1e-5f) << "pitch " << pitchYaw.x << ", yaw " << pitchYaw.y;
        // The forward check can't see a roll about the forward axis, so this one does.
        EXPECT_NEAR(bar.GetTransform().Right().y, 0, 1e-5f) << "kept level: its right stays horizontal";
    }
}

}  // namespace
