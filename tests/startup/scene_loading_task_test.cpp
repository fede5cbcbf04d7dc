/*
 * Checks the task that loads a scene beside the open ones and reports how that ended. The fixture
 * supplies temporary scene content, an engine and a log handler. Tests start a task, step frames
 * by hand under a limit until it raises Complete or Error, then look at the scene manager, the
 * sampled progress and the collected error lines. Others stop, drop or restart the task part of
 * the way through to see that nothing is reported twice or to a freed object.
 */
#include "startup/scene_loading_task.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "engine/scene/async_operation.h"
#include "engine/scene/scene_manager.h"
#include "temp_scene_content.h"

namespace {

using duelwise_test::TempSceneContent;
using Nimbrel::HyperCasualTemplate::Initialization::ILoadingTask;
using Nimbrel::HyperCasualTemplate::Initialization::SceneLoadingTask;

constexpr double kFrame = 1.0 / 60;
// Upper bound for the loops that wait for an outcome, half a second of frames at 1/60 each. A task
// that never reports then fails a check instead of hanging the test.
constexpr int kEnoughFrames = 30;

class SceneLoadingTaskTest : public ::testing::Test {
protected:
    // Keeps the text of errors and exceptions only, so the failure tests can look for the engine's
    // own reason without ordinary log lines in the way.
    SceneLoadingTaskTest() {
        logHandler = eng::Log::AddHandler([this](const std::string& text, const std::string&, eng::LogType type) {
            if (type == eng::LogType::Error || type == eng::LogType::Exception) errorLog.push_back(text);
        });
    }
    // The handler captures this fixture, so it has to come off here: the destructor body runs
    // before the members are destroyed, and a line logged while the engine goes down would
    // otherwise reach an errorLog that no longer exists.
    ~SceneLoadingTaskTest() override { eng::Log::RemoveHandler(logHandler); }

    std::shared_ptr<SceneLoadingTask> MakeWatched(const std::string& scene) {
        auto task = std::make_shared<SceneLoadingTask>(scene);
        task->Complete().Add([this](const std::shared_ptr<ILoadingTask>&) { ++completions; });
        task->Error().Add([this](const std::shared_ptr<ILoadingTask>&) { ++errors; });
        return task;
    }
    // Runs frames until the task reports again (or the limit), sampling its progress after each.
    void RunUntilReported(const SceneLoadingTask& task) {
        // Measured against the reports already made, so the helper works for a second run too:
        // after one error, before is 1 and the loop ends when the sum reaches 2.
        const int before = completions + errors;
        for (int i = 0; i < kEnoughFrames && completions + errors == before; ++i) {
            engine.Frame(kFrame);
            progress.push_back(task.Progress());
        }
    }
    bool ErrorLogMentions(const std::string& text) const {
        for (const auto& line : errorLog) {
            if (line.find(text) != std::string::npos) return true;
        }
        return false;
    }

    // Declared ahead of the engine so that the content is in place when the engine is built and
    // outlasts it.
    TempSceneContent content;
    eng::Engine engine;
    int completions = 0;
    int errors = 0;
    std::vector<float> progress;
    std::vector<std::string> errorLog;
    int logHandler = 0;
};

TEST_F(SceneLoadingTaskTest, ItLoadsTheSceneNextToTheOthersHoldingItBackAtNinetyPercentUntilAllowed) {
    auto task = MakeWatched("Game");
    EXPECT_FLOAT_EQ(task->Progress(), 0.0f) << "before the load has begun";
    task->Start();
    ASSERT_NE(task->AsyncLoader(), nullptr);
    EXPECT_FALSE(task->AsyncLoader()->AllowSceneActivation()) << "activation is held back from the start";

    bool heldBelowNinety = true;
    for (int i = 0; i < kEnoughFrames && completions == 0; ++i) {
        engine.Frame(kFrame);
        const float p = task->Progress();
        // Activation allowed while progress is still under 0.9 means the scene was let go too
        // soon. The flag remembers one such frame among all those sampled.
        if (p < 0.9f && task->AsyncLoader()->AllowSceneActivation()) heldBelowNinety = false;
        progress.push_back(p);
    }

    EXPECT_TRUE(heldBelowNinety) << "activation was allowed before the load reached 0.9";
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(errors, 0);
    EXPECT_EQ(task->ErrorMsg(), std::nullopt);
    // The search compares floats exactly, so some frame must end with the load resting at 0.9f
    // itself; a jump from below straight to 1 would fail here.
    EXPECT_NE(std::find(progress.begin(), progress.end(), 0.9f), progress.end()) << "passes exactly 0.9";
    EXPECT_FLOAT_EQ(progress.back(), 1.0f);
    // Sorted samples mean that progress never went backwards from one frame to the next.
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    EXPECT_NE(eng::SceneManager::GetSceneByName("Game"), nullptr);
    // A load that replaced the open scenes would have closed Main.
    EXPECT_NE(eng::SceneManager::GetSceneByName("Main"), nullptr) << "loaded additively";

    for (int i = 0; i < 5; ++i) engine.Frame(kFrame);
    EXPECT_EQ(completions, 1) << "reports once";
}

TEST_F(SceneLoadingTaskTest, ASceneThatCannotBeLoadedFailsWithItsNameAndTheEngineLogSaysWhy) {
    struct Case {
        const char* scene;
        const char* logged;  // what the engine's error names
    };
    // The two cases fail at different places, as the logged names show: for Nope the engine's
    // error names scenes.json, for Broken the scene's own file.
    for (const Case c : {Case{"Nope", "scenes.json"}, Case{"Broken", "Broken.json"}}) {
        SCOPED_TRACE(c.scene);
        // The counters and the log belong to the fixture and outlast a case, so the second case
        // would otherwise start with the first one's error.
        completions = errors = 0;
        errorLog.clear();
        auto task = MakeWatched(c.scene);
        task->Start();
        RunUntilReported(*task);

        EXPECT_EQ(errors, 1);
        EXPECT_EQ(completions, 0);
        EXPECT_EQ(task->ErrorMsg(), std::optional<std::string>(std::string("Can't load scene: ") + c.scene));
        EXPECT_TRUE(ErrorLogMentions(c.logged)) << "no error log line names " << c.logged;
        EXPECT_EQ(eng::SceneManager::GetSceneByName(c.scene), nullptr);

        for (int i = 0; i < 5; ++i) engine.Frame(kFrame);
        EXPECT_EQ(errors, 1) << "reports once";
    }
}

TEST_F(SceneLoadingTaskTest, AStoppedTaskReportsNothingAndItsSceneNeverActivates) {
    auto task = MakeWatched("Game");
    task->Start();
    engine.Frame(kFrame);
    task->Stop();
    // Other tests see the same load finish within this many frames, so silence here is the effect
    // of Stop.
    for (int i = 0; i < kEnoughFrames; ++i) engine.Frame(kFrame);

    EXPECT_EQ(completions + errors, 0);
    EXPECT_EQ(eng::SceneManager::GetSceneByName("Game"), nullptr) << "nobody allowed the held-back load";
}

TEST_F(SceneLoadingTaskTest, ATaskDestroyedWhileLoadingIsFreedAndNothingCallsIntoIt) {
    std::weak_ptr<SceneLoadingTask> watch;
    {
        auto task = MakeWatched("Game");
        watch = task;
        task->Start();
        engine.Frame(kFrame);
    }
    EXPECT_TRUE(watch.expired()) << "the routine must not keep the task alive";
    for (int i = 0; i < kEnoughFrames; ++i) engine.Frame(kFrame);
    EXPECT_EQ(completions + errors, 0);
}

TEST_F(SceneLoadingTaskTest, AHandlerMayDropTheLastOwnerOfTheTaskWhenItReports) {
    for (const char* scene : {"Game", "Nope"}) {
        SCOPED_TRACE(scene);
        auto task = std::make_shared<SceneLoadingTask>(scene);
        std::weak_ptr<SceneLoadingTask> watch = task;
        auto* owner = &task;
        auto drop = [owner](const std::shared_ptr<ILoadingTask>&) { owner->reset(); };
        task->Complete().Add(drop);
        task->Error().Add(drop);
        task->Start();
        // RunUntilReported cannot serve here: it reads the task's progress after each frame, and
        // by then the handler may have destroyed the task. The weak pointer can be asked at any
        // time. Game ends through Complete and Nope through Error, so both paths are covered.
        for (int i = 0; i < kEnoughFrames && !watch.expired(); ++i) engine.Frame(kFrame);
        EXPECT_TRUE(watch.expired());
        engine.Frame(kFrame);  // the routine's next step must not touch the freed task
    }
}

TEST_F(SceneLoadingTaskTest, StartingATaskThatIsAlreadyLoadingIsRefused) {
    auto task = MakeWatched("Game");
    task->Start();
    // RegisterManagersTask accepts a repeated Start and keeps its wait; this task throws instead,
    // and the load already under way must not notice.
    EXPECT_THROW(task->Start(), eng::InvalidOperationException);
    RunUntilReported(*task);
    EXPECT_EQ(completions, 1) << "the first load goes on undisturbed";
}

TEST_F(SceneLoadingTaskTest, ATaskStartedAgainAfterAFailureTriesAfreshAndClearsItsMessage) {
    auto task = MakeWatched("Game");
    // The two versions of this file differ only in the colour key, which is what makes the first
    // load fail.
    content.Write("scenes/Game.json", R"({"name": "Game", "objects": [{"name": "App", "colour": 1}]})");
    eng::Content::SetRoot(content.Root());  // drops the cached scene list, like a new content root would
    task->Start();
    RunUntilReported(*task);
    ASSERT_EQ(errors, 1);

    content.Write("scenes/Game.json", R"({"name": "Game", "objects": [{"name": "App"}]})");
    task->Start();
    // No frame has run since Start, so Start itself must have cleared the old message.
    EXPECT_EQ(task->ErrorMsg(), std::nullopt);
    RunUntilReported(*task);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(errors, 1);
}

TEST_F(SceneLoadingTaskTest, ItShowsTheSceneTextWithWeightOneAndCodeSLT) {
    SceneLoadingTask task("Game");
    EXPECT_EQ(task.Weight(), 1);
    EXPECT_EQ(task.ErrorCode(), "SLT");
    EXPECT_EQ(task.LoadingText(), std::optional<std::string>("STR_LOADING_SCENE"));
    EXPECT_EQ(task.ErrorMsg(), std::nullopt);
    EXPECT_FALSE(task.SendLoadingEvent());
    EXPECT_EQ(task.SceneName(), "Game");
}

}  // namespace
