/*
 * Checks when App::Systems() starts and stops pointing at the systems object: it is set once an
 * App is active and reads null after the App's object or the systems object is destroyed. The
 * fixture builds the engine before the objects and leaves attaching the App to each test, so each
 * one picks its own moment.
 */
#include "core/app.h"

#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/scene_object.h"

namespace {

using Nimbrel::HyperCasualTemplate::App;

class AppTest : public ::testing::Test {
protected:
    eng::Engine engine;
    eng::SceneObject& root = eng::SceneObject::Create("App");
    eng::SceneObject& systems = eng::SceneObject::Create("Systems", &root);
};

TEST_F(AppTest, AnAppPublishesItsSystemsRootWhenItIsCreated) {
    root.AddComponent<App>(&systems);
    EXPECT_EQ(App::Systems(), &systems);
}

TEST_F(AppTest, AnAppOnAnInactiveObjectPublishesWhenTheObjectFirstBecomesActive) {
    root.SetActive(false);
    auto& app = root.AddComponent<App>();
    app.systems = &systems;  // authored after creation, before activation
    EXPECT_NE(App::Systems(), &systems);
    root.SetActive(true);
    EXPECT_EQ(App::Systems(), &systems);
}

TEST_F(AppTest, TheSystemsRootIsWithdrawnWithItsApp) {
    root.AddComponent<App>(&systems);
    engine.Destroy(root);
    engine.Frame(1.0 / 60);
    EXPECT_EQ(App::Systems(), nullptr);
}

TEST_F(AppTest, TheSystemsRootReadsNullOnceThatObjectIsDestroyed) {
    root.AddComponent<App>(&systems);
    // Only the child goes here; the App stays on its root, so the pointer must not depend on the
    // App's own end to be cleared.
    engine.Destroy(systems);
    engine.Frame(1.0 / 60);
    EXPECT_EQ(App::Systems(), nullptr);
}

}  // namespace
