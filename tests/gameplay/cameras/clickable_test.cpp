// A click on a world object the UI leaves alone executes the object's OnClick once.
#include "gameplay/cameras/clickable.h"

#include <gtest/gtest.h>

#include "../../engine/ui/ui_fixture.h"
#include "engine/physics/collider.h"
#include "engine/physics/world_pointer.h"
#include "engine/world/camera.h"

namespace {
using eng::PointerPhase;
using Nimbrel::HyperCasualTemplate::Clickable;

// 200 × 300 pixels: a camera 10 before a 2-unit box at the origin (the level's shortcut
// target), which shows around the middle of the view.
class ClickableTest : public dwtest::UiFixture {
protected:
    ClickableTest() : pointer(ui) {
        auto& eye = eng::SceneObject::Create("Camera");
        eye.SetTag(eng::world::Camera::kMainCameraTag);
        eye.GetTransform().SetPosition({0, 0, -10});
        eye.AddComponent<eng::world::Camera>();
        auto& target = eng::SceneObject::Create("WinTarget");
        target.AddComponent<eng::physics::BoxCollider>().SetSize({2, 2, 2});
        clickable = &target.AddComponent<Clickable>();
        subscription = clickable->OnClick.Subscribe([this](const eng::rx::Unit&) { ++clicks; });
    }
    ~ClickableTest() override { subscription.Dispose(); }

    eng::physics::WorldPointer pointer;
    Clickable* clickable = nullptr;
    eng::rx::Disposable subscription;
    int clicks = 0;
};

TEST_F(ClickableTest, OnlyAPressAndReleaseOverTheObjectIsAClick) {
    struct Case {
        const char* what;
        glm::vec2 down, up;
        int clicks;
    };
    const Case cases[] = {{"on the object", {100, 150}, {100, 150}, 1},
                          {"beside it", {5, 5}, {5, 5}, 0},
                          {"pressed on it, released off it", {100, 150}, {5, 5}, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        clicks = 0;
        Pointer(PointerPhase::Down, c.down.x, c.down.y);
        Pointer(PointerPhase::Up, c.up.x, c.up.y);
        driver.Step();
        EXPECT_EQ(clicks, c.clicks);
    }
}

TEST_F(ClickableTest, ADisabledClickableExecutesNothing) {
    clickable->SetEnabled(false);
    Tap(100, 150);
    EXPECT_EQ(clicks, 0);
}

}  // namespace
