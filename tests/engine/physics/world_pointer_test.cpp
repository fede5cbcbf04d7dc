// Taps that the UI leaves go into the world: to the click handlers of the collider hit.
#include "engine/physics/world_pointer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../ui/ui_fixture.h"
#include "engine/physics/collider.h"
#include "engine/physics/world_click_handler.h"
#include "engine/world/camera.h"

namespace {
using eng::PointerPhase;
using Log = std::vector<std::string>;

// Writes each event as "object:event" into a log that several recorders can share, so one
// comparison checks who was called, for what and in which order.
class Recorder : public eng::physics::WorldClickHandler {
public:
    // Not owned. It has to be set right after AddComponent, before the first tap, because the
    // handlers use it without a check.
    Log* log = nullptr;
    // Copies of the click events, so that a test can look at the hit and the pointer after the tap
    // is over.
    std::vector<eng::physics::WorldPointerEventData> clicks;
    void OnWorldPointerDown(const eng::physics::WorldPointerEventData&) override { log->push_back(Name() + ":down"); }
    void OnWorldPointerClick(const eng::physics::WorldPointerEventData& e) override {
        log->push_back(Name() + ":click");
        clicks.push_back(e);
    }

private:
    std::string Name() const { return GameObject().Name(); }
};

class WorldPointerTest : public dwtest::UiFixture {
protected:
    // 200 × 300 pixels: a camera 10 before a 2-unit box at the origin, looking at it.
    explicit WorldPointerTest(eng::HeadlessConfig config = Screen(200, 300)) : UiFixture(config), pointer(ui) {
        // The pointer member is already constructed at this point, so it has to find the camera
        // when it is used, not when it is built.
        auto& cameraObject = eng::SceneObject::Create("Camera");
        cameraObject.SetTag(eng::world::Camera::kMainCameraTag);
        cameraObject.GetTransform().SetPosition({0, 0, -10});
        cameraObject.AddComponent<eng::world::Camera>();
        auto& box = eng::SceneObject::Create("Box");
        // The box reaches from z = −1 to 1, which puts its near face 9 in front of the camera.
        box.AddComponent<eng::physics::BoxCollider>().SetSize({2, 2, 2});
        recorder = &box.AddComponent<Recorder>();
        recorder->log = &log;
    }

    eng::physics::WorldPointer pointer;
    Recorder* recorder = nullptr;
    Log log;
};

TEST_F(WorldPointerTest, ATapOnAColliderReachesItsHandlersWithTheHit) {
    // The middle of the 200 × 300 screen, so the ray runs straight along +z and meets the near
    // face head on.
    Tap(100, 150);
    EXPECT_EQ(log, (Log{"Box:down", "Box:click"}));
    ASSERT_EQ(recorder->clicks.size(), 1u);
    const auto& hit = recorder->clicks[0].hit;
    EXPECT_NEAR(hit.point.z, -1, 1e-4f) << "the box's near face";
    EXPECT_NEAR(hit.normal.z, -1, 1e-4f);
    EXPECT_EQ(recorder->clicks[0].pointer.position, glm::vec2(100, 150));
}

TEST_F(WorldPointerTest, AClickTellsWhereThePointerWentDown) {
    Pointer(PointerPhase::Down, 98, 148);
    // Both events are queued before one driver step, so press and release are handled in the same
    // frame. The two places differ by 4 pixels each way, yet both lie on the box, so it is still a
    // click.
    Pointer(PointerPhase::Up, 102, 152);
    driver.Step();
    ASSERT_EQ(recorder->clicks.size(), 1u);
    EXPECT_EQ(recorder->clicks[0].pointer.pressPosition, glm::vec2(98, 148));
    EXPECT_EQ(recorder->clicks[0].pointer.position, glm::vec2(102, 152));
}

TEST_F(WorldPointerTest, ATapBesideTheColliderOrReleasedOffItIsNoClick) {
    Tap(5, 5);
    EXPECT_TRUE(log.empty());
    Pointer(PointerPhase::Down, 100, 150);
    // Pressed on the box but released in the corner: the down has already been delivered, and the
    // click must not follow.
    Pointer(PointerPhase::Up, 5, 5);
    driver.Step();
    EXPECT_EQ(log, (Log{"Box:down"}));
}

TEST_F(WorldPointerTest, AHandlerOnAParentTakesTheTapsOfItsChildrensColliders) {
    auto& parent = eng::SceneObject::Create("Parent");
    auto& child = eng::SceneObject::Create("Child", &parent);
    // In front of the box: the sphere's nearest point is at z = −3.5 and the box's face at −1. The
    // sphere therefore takes the hit, and Box must not appear in the log.
    child.GetTransform().SetPosition({0, 0, -3});
    child.AddComponent<eng::physics::SphereCollider>().SetRadius(0.5f);
    parent.AddComponent<Recorder>().log = &log;
    Tap(100, 150);
    EXPECT_EQ(log, (Log{"Parent:down", "Parent:click"}));
}

TEST_F(WorldPointerTest, AUiElementOverTheColliderTakesTheTapInstead) {
    // The box shows at about y 121…179; the panel covers its upper part.
    auto& canvas = MakeCanvas("Canvas");
    // Covers y from 100 to 140, so the tap at 130 lands on the panel in front of the box, while
    // the one at 165 meets only the box.
    MakeImage(canvas, "Panel", 50, 100, 100, 40, {255, 255, 255, 255});
    Tap(100, 130);
    EXPECT_TRUE(log.empty());
    Tap(100, 165);
    EXPECT_EQ(log, (Log{"Box:down", "Box:click"})) << "below the panel the box is tapped";
}

// A landscape output: the game's view is the 9:16 middle, and the camera draws into it.
class PillarboxedWorldPointerTest : public WorldPointerTest {
protected:
    // At a height of 320, an aspect of 9:16 gives a view 180 wide. It is centred in the 900 pixels
    // and so spans x from 360 to 540.
    PillarboxedWorldPointerTest() : WorldPointerTest(Screen(900, 320)) { driver.GetRenderer().SetWidestAspect(9.0f / 16); }
};

TEST_F(PillarboxedWorldPointerTest, TheRayGoesThroughTheTapsPlaceInTheView) {
    const eng::render::GameView view = driver.GetRenderer().View();
    ASSERT_EQ(view.rect.w, 180);
    // The view's centre is the box; the output's left quarter is a bar.
    Tap(450, 160);
    EXPECT_EQ(log, (Log{"Box:down", "Box:click"}));
    log.clear();
    // x = 100 is left of the view's edge at 360. The log was cleared first, so anything in it now
    // would come from this tap.
    Tap(100, 160);
    EXPECT_TRUE(log.empty());
    // Takes a place in output pixels, not in the view's own. x = 450 is the view's centre, so the
    // ray must point straight ahead.
    const auto ray = pointer.RayThrough({450, 160});
    ASSERT_TRUE(ray);
    EXPECT_NEAR(ray->direction.x, 0, 1e-5f);
    EXPECT_NEAR(ray->direction.z, 1, 1e-5f);
}

}  // namespace
