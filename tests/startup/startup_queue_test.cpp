// The start-up as the loading screen runs it: one task at a time, stopping at the first
// error: load the game scene, then wait for the eleven manager contracts.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/scene/scene_manager.h"
#include "manager_contracts.h"
#include "startup/loading_queue.h"
#include "startup/register_managers_task.h"
#include "startup/scene_loading_task.h"
#include "temp_scene_content.h"

namespace {

using duelwise_test::ManagerContracts;
using duelwise_test::TempSceneContent;
using Nimbrel::Common::TaskQueueMode;
using namespace Nimbrel::HyperCasualTemplate::Initialization;

constexpr double kFrameStep = 1.0 / 60;

// Joins the two real tasks in one queue and records what the queue raises as names, so the tests
// can compare plain lists of strings.
class StartupQueueTest : public ::testing::Test {
protected:
    // Call it once per test and before Start: a second call would add more handlers and record
    // each event twice. The scene task is added first, so the managers' task gets its turn only
    // when the scene is done.
    void Build(const std::string& sceneName) {
        sceneTask = std::make_shared<SceneLoadingTask>(sceneName);
        managersTask = std::make_shared<RegisterManagersTask>();
        queue.TaskDone().Add([this](const std::shared_ptr<ILoadingTask>& task) { done.push_back(NameOf(task)); });
        queue.Add(sceneTask);
        queue.Add(managersTask);
        queue.Complete().Add([this](const std::shared_ptr<ILoadingTask>& task) { completed.push_back(NameOf(task)); });
        queue.Error().Add([this](const std::shared_ptr<ILoadingTask>& task) { failed.push_back(NameOf(task)); });
    }
    // The queue raises Complete with null when it has run dry, so null needs a name of its own.
    // Tasks are told apart by identity, not by type.
    std::string NameOf(const std::shared_ptr<ILoadingTask>& task) const {
        if (!task) return "null";
        return task == sceneTask ? "scene" : task == managersTask ? "managers" : "other";
    }
    // The queue's views as the loading screen reads them each frame.
    struct View {
        std::int32_t weight;
        float progress;
        std::optional<std::string> text;
    };
    View Look() const { return {queue.Weight(), queue.ProgressCurrentTasks(), queue.LoadingText()}; }

    TempSceneContent content;
    eng::Engine engine;
    ManagerContracts managers;
    // Declared after the engine and the contracts, so the queue is destroyed while both still
    // exist.
    LoadingQueue queue{1, TaskQueueMode::StopOnError};
    std::shared_ptr<SceneLoadingTask> sceneTask;
    std::shared_ptr<RegisterManagersTask> managersTask;
    std::vector<std::string> done, completed, failed;
};

TEST_F(StartupQueueTest, TheGameSceneLoadsThenTheContractsArriveAndTheQueueCompletesWithNullOnce) {
    Build("Game");
    // Each of the two tasks weighs 1. The weight covers unfinished tasks, so it falls from 2 to 1
    // and then to 0 in this test.
    EXPECT_EQ(queue.Weight(), 2);
    queue.Start();

    auto view = Look();
    EXPECT_EQ(view.weight, 2);
    EXPECT_EQ(view.text, std::optional<std::string>("STR_LOADING_SCENE"));
    for (int i = 0; i < 30 && done.empty(); ++i) engine.Frame(kFrameStep);
    ASSERT_EQ(done, (std::vector<std::string>{"scene"}));
    EXPECT_NE(eng::SceneManager::GetSceneByName("Game"), nullptr);

    // No frame has run since the scene was done, yet the view already shows the managers' task.
    view = Look();
    EXPECT_EQ(view.weight, 1) << "only the managers' task is left";
    EXPECT_FLOAT_EQ(view.progress, 0.0f);
    EXPECT_EQ(view.text, std::optional<std::string>("STR_REGISTER_MANAGERS"));

    for (int i = 0; i < ManagerContracts::kCount; ++i) {
        engine.Frame(kFrameStep);
        managers.Register(i);
        // The last registration is left out because it finishes the queue, and the progress is
        // then -1, not 11/11.
        if (i + 1 < ManagerContracts::kCount) {
            EXPECT_FLOAT_EQ(queue.ProgressCurrentTasks(), static_cast<float>(i + 1) / 11.0f);
        }
    }

    EXPECT_EQ(done, (std::vector<std::string>{"scene", "managers"}));
    EXPECT_EQ(completed, (std::vector<std::string>{"null"}));
    EXPECT_TRUE(failed.empty());
    view = Look();
    EXPECT_EQ(view.weight, 0);
    // With nothing running the progress is -1 rather than 0, which tells a finished queue from a
    // task that has just begun.
    EXPECT_FLOAT_EQ(view.progress, -1.0f);
    EXPECT_EQ(view.text, std::nullopt);
    EXPECT_FALSE(queue.IsRunning());

    for (int i = 0; i < 3; ++i) engine.Frame(kFrameStep);
    EXPECT_EQ(completed.size(), 1u);
}

TEST_F(StartupQueueTest, AGameSceneThatCannotLoadStopsTheQueueWithItsErrorAndTheManagersTaskNeverStarts) {
    Build("Nope");
    queue.Start();
    for (int i = 0; i < 30 && failed.empty(); ++i) engine.Frame(kFrameStep);

    EXPECT_EQ(failed, (std::vector<std::string>{"scene"}));
    EXPECT_EQ(sceneTask->ErrorMsg(), std::optional<std::string>("Can't load scene: Nope"));
    EXPECT_TRUE(completed.empty());
    EXPECT_TRUE(done.empty());
    EXPECT_EQ(queue.QueuedTasks(), 1) << "the managers' task is still counted as queued";
    EXPECT_FALSE(queue.IsRunning());

    // These registrations would complete a wait that was running, so a progress of 0 afterwards
    // shows that the task is not listening.
    managers.RegisterAll();
    EXPECT_EQ(managersTask->progress, 0) << "it never started";
    EXPECT_TRUE(completed.empty());
}

TEST_F(StartupQueueTest, ManagersThatRegisteredWhileTheSceneLoadedLetTheQueueFinishInTheSameFrame) {
    Build("Game");
    queue.Start();
    engine.Frame(kFrameStep);
    // One frame is not enough to finish the scene, so the contracts are there before the managers'
    // task starts. That task then completes inside its own Start, and the queue runs dry without
    // needing another frame.
    managers.RegisterAll();  // the managers of a scene that registers quickly
    for (int i = 0; i < 30 && completed.empty(); ++i) engine.Frame(kFrameStep);

    EXPECT_EQ(done, (std::vector<std::string>{"scene", "managers"}));
    EXPECT_EQ(completed, (std::vector<std::string>{"null"}));
}

}  // namespace
