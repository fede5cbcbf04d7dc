/*
 * Checks how the task that waits for the eleven manager contracts counts, finishes, fails and is
 * freed. Tests start a task, register contracts through the shared helper, and read the task's
 * progress and the two counters that its events raise in the fixture. The contracts go into global
 * containers, so their withdrawal when the fixture ends is what lets the next test begin with none
 * registered. Counting happens inside the registration call itself; frames are run only to show
 * that time alone changes nothing.
 */
#include "startup/register_managers_task.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "engine/engine.h"
#include "manager_contracts.h"
#include "utils/manager_failure.h"

namespace {

using duelwise_test::ManagerContracts;
using Nimbrel::HyperCasualTemplate::Initialization::ILoadingTask;
using Nimbrel::HyperCasualTemplate::Initialization::RegisterManagersTask;

constexpr double kFrameTime = 1.0 / 60;

class RegisterManagersTaskTest : public ::testing::Test {
protected:
    // The handlers capture this fixture, so a task made here must not report after the fixture has
    // gone; the tests keep it in a local variable. Both events are watched so that a test can tell
    // success from failure and notice a second report.
    std::shared_ptr<RegisterManagersTask> MakeWatched() {
        auto task = std::make_shared<RegisterManagersTask>();
        task->Complete().Add([this](const std::shared_ptr<ILoadingTask>&) { ++completions; });
        task->Error().Add([this](const std::shared_ptr<ILoadingTask>&) { ++errors; });
        return task;
    }

    eng::Engine engine;
    ManagerContracts managers;  // after the engine: withdrawn before it goes
    int completions = 0;
    int errors = 0;
};

TEST_F(RegisterManagersTaskTest, ProgressCountsEleventhsAsTheContractsAppearFrameByFrameAndCompletesOnce) {
    auto task = MakeWatched();
    task->Start();
    EXPECT_FLOAT_EQ(task->Progress(), 0.0f);

    // For i = 4 the progress stands at 4/11 after the frame and at 5/11 as soon as Register
    // returns. Completion may show only at i = 10, where i + 1 equals kCount.
    for (int i = 0; i < ManagerContracts::kCount; ++i) {
        SCOPED_TRACE("contract " + std::to_string(i));
        engine.Frame(kFrameTime);
        EXPECT_FLOAT_EQ(task->Progress(), static_cast<float>(i) / 11) << "nothing counted before it appears";
        managers.Register(i);
        EXPECT_EQ(task->progress, i + 1) << "counted inside the registration";
        EXPECT_FLOAT_EQ(task->Progress(), static_cast<float>(i + 1) / 11);
        EXPECT_EQ(completions, i + 1 == ManagerContracts::kCount ? 1 : 0);
    }
    // A routine still running after the end would show itself here by reporting a second time.
    for (int i = 0; i < 3; ++i) engine.Frame(kFrameTime);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(errors, 0);
}

TEST_F(RegisterManagersTaskTest, ContractsAreAwaitedInOrderSoOneThatAppearsEarlyCountsWhenItsTurnComes) {
    auto task = MakeWatched();
    task->Start();
    managers.Register(10);  // CGame first
    managers.Register(6);   // CData before CConfig
    // The wait stands at contract 0, so neither 10 nor 6 has had its turn.
    EXPECT_EQ(task->progress, 0);

    for (int i = 0; i <= 4; ++i) managers.Register(i);
    EXPECT_EQ(task->progress, 5);
    // The count is 5 before this call. Contract 5 makes it 6, then the wait finds contract 6
    // already there and reaches 7 before Register returns.
    managers.Register(5);  // CConfig: CData is already there and counts at once
    EXPECT_EQ(task->progress, 7);
    // These three bring the count to 10; the wait then meets the early contract 10 and completes
    // within the last of these calls.
    for (int i = 7; i <= 9; ++i) managers.Register(i);
    EXPECT_EQ(task->progress, 11) << "CGame, registered first, counts last";
    EXPECT_EQ(completions, 1);
}

TEST_F(RegisterManagersTaskTest, EachContractCountsOnlyInTheContainerItsManagerUses) {
    auto task = MakeWatched();
    task->Start();
    // The module contract in the game's container and the game's contract in the modules'.
    managers.Add(Nimbrel::HyperCasualTemplate::App::Common(),
                 std::make_shared<Corvane::Common::Modules::Input::CInput>());
    managers.Add(Corvane::Common::Modules::Modules::All(),
                 std::make_shared<Nimbrel::HyperCasualTemplate::Managers::CConfig>());
    // CInput is the contract awaited first, so the count would be 1 here if the container did not
    // matter.
    EXPECT_EQ(task->progress, 0);
    managers.Register(0);
    EXPECT_EQ(task->progress, 1);
}

TEST_F(RegisterManagersTaskTest, WithEveryContractAlreadyRegisteredItCompletesInsideStart) {
    managers.RegisterAll();
    auto task = MakeWatched();
    // The handlers have to be attached before this call, because Complete is raised while it runs.
    task->Start();
    EXPECT_EQ(completions, 1);
    EXPECT_FLOAT_EQ(task->Progress(), 1.0f);
}

TEST_F(RegisterManagersTaskTest, StopDoesNotEndTheWaitAndAnotherStartDoesNotDoubleIt) {
    auto task = MakeWatched();
    task->Start();
    managers.Register(0);
    task->Stop();
    // A second wait running beside the first would complete as well, which the single completion
    // at the end of the test rules out.
    task->Start();
    EXPECT_EQ(task->progress, 1) << "the wait in progress is kept";

    for (int i = 1; i < ManagerContracts::kCount; ++i) managers.Register(i);
    EXPECT_EQ(completions, 1);
}

TEST_F(RegisterManagersTaskTest, ATaskDestroyedWhileWaitingIsFreedAndNeverResumes) {
    std::weak_ptr<RegisterManagersTask> watch;
    {
        // This local pointer is the only shared owner. Leaving the scope drops it while the wait
        // stands at contract 2, and the weak pointer then shows whether anything else held the
        // task.
        auto task = MakeWatched();
        watch = task;
        task->Start();
        managers.Register(0);
        managers.Register(1);
    }
    EXPECT_TRUE(watch.expired()) << "the waiting routine must not keep the task alive";

    // Without the cancellation these registrations would resume the routine into the freed task.
    for (int i = 2; i < ManagerContracts::kCount; ++i) managers.Register(i);
    engine.Frame(kFrameTime);
    EXPECT_EQ(completions, 0);
}

TEST_F(RegisterManagersTaskTest, AHandlerMayDropTheLastOwnerOfTheTaskWhenItCompletes) {
    managers.RegisterAll();
    auto task = std::make_shared<RegisterManagersTask>();
    std::weak_ptr<RegisterManagersTask> watch = task;
    // The handler gets the address of the local pointer, not a copy. A copy stored in the task's
    // own event would be one more owner, and the task would never be freed.
    auto* owner = &task;
    task->Complete().Add([owner](const std::shared_ptr<ILoadingTask>&) { owner->reset(); });
    task->Start();  // completes inside Start; the handler drops the only owner
    EXPECT_TRUE(watch.expired());
}

TEST_F(RegisterManagersTaskTest, ATaskNotOwnedByASharedPointerIsRefusedWithTheFix) {
    // The events hand out a shared pointer to the task, which an object on the stack cannot
    // supply, so Start has to refuse before any waiting begins.
    RegisterManagersTask task;
    try {
        task.Start();
        ADD_FAILURE() << "no exception";
    } catch (const eng::InvalidOperationException& e) {
        EXPECT_NE(std::string(e.what()).find("std::make_shared"), std::string::npos) << e.what();
    }
}

TEST_F(RegisterManagersTaskTest, ItShowsTheManagersTextWithWeightOneAndCodeRMT) {
    RegisterManagersTask task;
    EXPECT_EQ(task.Weight(), 1);
    EXPECT_EQ(task.ErrorCode(), "RMT");
    EXPECT_EQ(task.LoadingText(), std::optional<std::string>("STR_REGISTER_MANAGERS"));
    EXPECT_EQ(task.ErrorMsg(), std::nullopt);
    EXPECT_FALSE(task.SendLoadingEvent());
}

}  // namespace

TEST_F(RegisterManagersTaskTest, AManagerThatCannotStartFailsTheWaitOnceNamingItAndItsReason) {
    auto task = MakeWatched();
    task->Start();
    for (int i = 0; i < 6; ++i) managers.Register(i);  // up to CConfig; CData is next
    // The report names no task: whichever one is waiting takes it as its own failure. Error is
    // raised inside this call, and the message joins the manager's name and the reason.
    Nimbrel::Utils::ReportManagerFailure("MData", "the store cannot be read");
    EXPECT_EQ(errors, 1);
    EXPECT_EQ(task->ErrorMsg(), std::optional<std::string>("MData could not start: the store cannot be read"));

    // The wait is over: later contracts and reports change nothing.
    for (int i = 6; i < ManagerContracts::kCount; ++i) managers.Register(i);
    Nimbrel::Utils::ReportManagerFailure("MData", "again");
    engine.Frame(kFrameTime);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(errors, 1);
    // Contracts 0 to 5 were counted before the failure; the five registered after it leave the
    // count alone.
    EXPECT_EQ(task->progress, 6);
}

TEST_F(RegisterManagersTaskTest, AReportBeforeStartOrAfterCompletionIsNotAFailureOfTheWait) {
    auto task = MakeWatched();
    Nimbrel::Utils::ReportManagerFailure("MSound", "not started yet");  // not listening before Start
    task->Start();
    EXPECT_EQ(task->ErrorMsg(), std::nullopt);
    for (int i = 0; i < ManagerContracts::kCount; ++i) managers.Register(i);
    EXPECT_EQ(completions, 1);
    // The wait ended with contract 10, so the task no longer takes reports although it is still
    // alive.
    Nimbrel::Utils::ReportManagerFailure("MGame", "too late");
    EXPECT_EQ(errors, 0);
    EXPECT_EQ(task->ErrorMsg(), std::nullopt);
}
