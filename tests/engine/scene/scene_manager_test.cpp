/*
 * Drives scene loading and unloading along the whole path: JSON files are written to a content
 * folder, engine frames advance an operation, and the tests then look at the loaded scenes, the
 * journal and the log. Tests step frames by hand or through RunUntilEnded, so they can inspect an
 * operation between two steps. Probe components write their lifecycle calls to the shared journal,
 * which shows when objects wake and go. A failed operation has ended without being done and
 * carries an error text.
 */
#include "engine/scene/scene_manager.h"

#include <gtest/gtest.h>

#include "engine/scene.h"
#include "engine/scene/scene_test_support.h"

namespace {

using eng::LoadSceneMode;
using scene_test::ContentTest;
using scene_test::Journal;
using scene_test::LogCapture;
using scene_test::Probe;
using Strings = std::vector<std::string>;

// Has the same name as the class under test, so the tests must write eng::SceneManager in full to
// reach the real one. SetUp writes the content files anew for each test, which lets a test
// overwrite them before it loads.
class SceneManager : public ContentTest {
protected:
    void SetUp() override {
        ContentTest::SetUp();
        // The position in this list is the build index: Loading is 0, Game 1 and Arena 2. Tests
        // rely on these numbers, so new names belong at the end.
        content.Write("scenes/scenes.json", R"(["Loading", "Game", "Arena"])");
        content.Write("scenes/Loading.json", R"({"name": "Loading", "objects": [
            {"name": "LoadingRoot", "components": [{"type": "Probe", "fields": {"label": "loading"}}]}]})");
        // Game has three roots, which sets the number of building frames, and an inactive child
        // whose Probe must not wake along with its parent. Level has no components and so leaves
        // no trace in the journal.
        content.Write("scenes/Game.json", R"({"name": "Game", "objects": [
            {"name": "App", "components": [{"type": "Probe", "fields": {"label": "app"}}],
             "children": [{"name": "Systems", "active": false, "components": [{"type": "Probe", "fields": {"label": "systems"}}]}]},
            {"name": "Lights", "components": [{"type": "Probe", "fields": {"label": "lights"}}]},
            {"name": "Level"}]})");
        // Arena has one root and no Probe; tests that need a journal entry or a broken file from
        // it write their own text.
        content.Write("scenes/Arena.json", R"({"name": "Arena", "objects": [{"name": "Ring"}]})");
    }

    // Runs frames until `op` ends (at most `limit`), recording the progress after each.
    std::vector<float> RunUntilEnded(const std::shared_ptr<eng::AsyncOperation>& op, int limit = 20) {
        std::vector<float> progress;
        // The check comes before the frame, so an operation that has already ended runs no frame
        // and gives an empty list. One that is held back stops at limit instead of looping
        // forever.
        for (int i = 0; i < limit && !op->HasEnded(); ++i) {
            engine.Frame(0.016);
            progress.push_back(op->Progress());
        }
        return progress;
    }
    static Strings Names(const std::vector<eng::Scene*>& scenes) {
        Strings names;
        for (auto* s : scenes) names.push_back(s->Name());
        return names;
    }
    Strings LoadedScenes() const {
        Strings names;
        // Covers loaded scenes only. A scene that is still being built is missing here although
        // engine.FindScene already returns it.
        for (int i = 0; i < eng::SceneManager::SceneCount(); ++i) names.push_back(eng::SceneManager::GetSceneAt(i).Name());
        return names;
    }
};

TEST_F(SceneManager, ProgressRisesOneStepPerFrameAndReachesExactlyPointNineBeforeActivation) {
    auto op = eng::SceneManager::LoadSceneAsync("Game", LoadSceneMode::Additive);
    EXPECT_EQ(op->Progress(), 0.0f);
    auto progress = RunUntilEnded(op);
    // Read, three roots built one per frame, then the activation step.
    ASSERT_EQ(progress.size(), 5u);
    // Index 0 follows the read, 1 and 2 the first two roots, 3 the last root and 4 the activation.
    // The fixed points are compared exactly and the steps between them only by order, so their
    // size may change.
    EXPECT_EQ(progress[0], 0.1f);
    EXPECT_LT(progress[0], progress[1]);
    EXPECT_LT(progress[1], progress[2]);
    EXPECT_LT(progress[2], 0.9f);
    EXPECT_EQ(progress[3], 0.9f);
    EXPECT_EQ(progress[4], 1.0f);
    EXPECT_TRUE(op->IsDone());
    EXPECT_TRUE(op->Error().empty());
}

TEST_F(SceneManager, ProgressHoldsAtExactlyPointNineUntilActivationIsAllowed) {
    auto op = eng::SceneManager::LoadSceneAsync("Game", LoadSceneMode::Additive);
    op->SetAllowSceneActivation(false);
    // Four frames bring Game to 0.9, so twelve leave eight in which the operation must neither
    // move nor end.
    for (int i = 0; i < 12; ++i) engine.Frame(0.016);
    EXPECT_EQ(op->Progress(), 0.9f);
    EXPECT_FALSE(op->IsDone());
    EXPECT_FALSE(op->HasEnded());
    // Built but asleep, and not yet among the loaded scenes.
    eng::Scene* game = engine.FindScene("Game");
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->Roots().size(), 3u);
    // Roots stay inactive until activation, which is why no Probe has written to the journal yet.
    EXPECT_FALSE(game->Roots()[0]->ActiveSelf());
    EXPECT_EQ(eng::SceneManager::GetSceneByName("Game"), nullptr);
    EXPECT_EQ(LoadedScenes(), (Strings{"Main"}));
    EXPECT_TRUE(Journal().empty());

    op->SetAllowSceneActivation(true);
    // One frame is enough after the permission, because all three roots are already built.
    engine.Frame(0.016);
    EXPECT_TRUE(op->IsDone());
    EXPECT_EQ(op->Progress(), 1.0f);
    EXPECT_EQ(eng::SceneManager::GetSceneByName("Game"), game);
    EXPECT_TRUE(game->Roots()[0]->ActiveSelf());
    EXPECT_FALSE(game->Roots()[0]->Child(0).ActiveSelf());  // authored inactive stays so
    // Each root gets Awake and then OnEnable before the next root wakes, in the order of the file.
    // systems is absent because its object is inactive.
    EXPECT_EQ(Journal(), (Strings{"Awake app", "OnEnable app", "Awake lights", "OnEnable lights"}));
}

TEST_F(SceneManager, ActivationRunsInTheDocumentedOrder) {
    // Single: unload the others, make the scene active, wake its roots, IsDone, the
    // Loaded change, then Completed.
    eng::SceneManager::LoadScene("Loading", LoadSceneMode::Single);
    // Held weakly, so the reference itself does not keep the old root alive while the callback
    // below looks at it.
    eng::WeakRef<eng::SceneObject> oldRoot(engine.FindScene("Loading")->Roots()[0].get());
    // Drops the entries that Loading made when it woke, so the expected list holds only what the
    // load of Arena causes.
    Journal().clear();
    auto op = eng::SceneManager::LoadSceneAsync("Arena", LoadSceneMode::Single);
    // Replacing the file after the load was requested still takes effect, as the ring entries
    // show: LoadSceneAsync leaves the reading to a later frame.
    content.Write("scenes/Arena.json",
                  R"({"name": "Arena", "objects": [{"name": "Ring", "components": [{"type": "Probe", "fields": {"label": "ring"}}]}]})");
    // Each entry records IsDone at the moment of the call, which shows on which side of the done
    // flag an announcement falls: Unloaded before it, Loaded after it.
    auto changes = eng::SceneManager::SceneChanges().Subscribe([&](const eng::SceneChange& c) {
        Journal().push_back(std::string(c.kind == eng::SceneChange::Kind::Loaded ? "Loaded " : "Unloaded ") + c.name +
                            (op->IsDone() ? " done" : " not done"));
    });
    auto completed = op->Completed().Subscribe([&](eng::AsyncOperation*) {
        Journal().push_back(std::string("Completed, old root ") + (oldRoot->IsDestroying() ? "going" : "staying") +
                            ", active " + engine.ActiveScene().Name());
    });
    RunUntilEnded(op);
    // Ends the subscription while op is still in scope. The callback holds op by reference and
    // must not run once the test body has returned.
    changes.Dispose();
    // The old scene's objects go at the end of that same frame.
    EXPECT_EQ(Journal(), (Strings{"Unloaded Loading not done", "Awake ring", "OnEnable ring", "Loaded Arena done",
                                  "Completed, old root going, active Arena", "OnDisable loading", "OnDestroy loading"}));
}

TEST_F(SceneManager, CompletedFiresOnceAndALateSubscriberGetsItAtOnce) {
    auto op = eng::SceneManager::LoadSceneAsync("Arena", LoadSceneMode::Additive);
    int early = 0;
    eng::AsyncOperation* seen = nullptr;
    bool doneWhenSeen = false;
    auto keep = op->Completed().Subscribe([&](eng::AsyncOperation* o) {
        ++early;
        seen = o;
        // The state is read inside the callback, because a check after the run could not tell
        // whether it was already in place when Completed fired.
        doneWhenSeen = o->IsDone() && o->Progress() == 1.0f && eng::SceneManager::GetSceneByName("Arena") != nullptr;
    });
    RunUntilEnded(op);
    // Further frames after the end must not fire Completed again.
    for (int i = 0; i < 3; ++i) engine.Frame(0.016);
    EXPECT_EQ(early, 1);
    EXPECT_EQ(seen, op.get());
    EXPECT_TRUE(doneWhenSeen);

    int late = 0;
    bool lateCompleted = false;
    // A late subscriber gets the operation and then the completion, both within Subscribe, so no
    // frame is needed before the checks.
    op->Completed().Subscribe([&](eng::AsyncOperation*) { ++late; }, [&] { lateCompleted = true; });
    EXPECT_EQ(late, 1);
    EXPECT_TRUE(lateCompleted);
}

// One row of the failure table: the file to write, the scene to load and the parts that the error
// must contain.
struct FailedLoad {
    const char* label;
    const char* scene;
    const char* write;  // a file to (over)write first, relative to the content root
    const char* text;
    const char* file;  // the file the error names
    // Path of the faulty entry inside the file; empty when the error names the file alone.
    std::string field;
    // Needs to occur somewhere in the error, so the wording around it may change.
    std::string problem;
};

// GoogleTest finds this by argument-dependent lookup and prints the label instead of the bytes of
// the struct when a row fails.
void PrintTo(const FailedLoad& c, std::ostream* os) { *os << c.label; }

class SceneFailedLoads : public SceneManager, public ::testing::WithParamInterface<FailedLoad> {};

TEST_P(SceneFailedLoads, EndNotDoneWithTheFileAndFieldAndLeaveNothingBehind) {
    const auto& c = GetParam();
    // SetUp has already written valid files, so this replaces or adds a single one, and the row's
    // own fault is the one that the load meets.
    content.Write(c.write, c.text);
    LogCapture logged(eng::LogType::Error);
    const auto objectsBefore = ObjectCount();
    auto op = eng::SceneManager::LoadSceneAsync(c.scene, LoadSceneMode::Single);
    int completed = 0;
    auto keep = op->Completed().Subscribe([&](eng::AsyncOperation*) { ++completed; });
    RunUntilEnded(op);
    // Objects go at the end of a frame, so one more frame runs before they are counted.
    engine.Frame(0.016);

    EXPECT_TRUE(op->HasEnded());
    EXPECT_FALSE(op->IsDone());
    EXPECT_EQ(completed, 1);
    // The error starts with the file, followed by the field if there is one. The name_differs row
    // expects the Arena file name and then ": name: ", while a row with no field expects just ": "
    // after the file name.
    const std::string where = content.FileName(c.file) + ": " + (c.field.empty() ? "" : c.field + ": ");
    // Searching from position 0 backwards can match only at the start, so the result is 0 for a
    // prefix and npos otherwise.
    EXPECT_EQ(op->Error().rfind(where, 0), 0u) << op->Error();
    EXPECT_NE(op->Error().find(c.problem), std::string::npos) << op->Error();
    // A failure is logged once, and the logged message contains the same text that the operation
    // carries.
    ASSERT_EQ(logged.messages.size(), 1u);
    EXPECT_NE(logged.messages[0].find(op->Error()), std::string::npos);
    EXPECT_EQ(LoadedScenes(), (Strings{"Main"}));  // Single did not unload anything either
    EXPECT_EQ(ObjectCount(), objectsBefore);
    EXPECT_EQ(engine.Scenes().size(), 1u);
}

// The rows fail at different stages. For not_listed the scene file exists but the list lacks it,
// so the error names scenes.json; for file_missing the list has the name but there is no file. In
// broken_list the entry for Arena is fine, yet the duplicate at [2] rejects the whole list. Labels
// become part of the test names, so they must be unique and use only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    SceneFiles, SceneFailedLoads,
    ::testing::Values(
        FailedLoad{"not_listed", "Dungeon", "scenes/Dungeon.json", R"({"name": "Dungeon"})", "scenes/scenes.json", "",
                   "no scene named 'Dungeon' in the build list (listed: Loading, Game, Arena)"},
        FailedLoad{"file_missing", "Ghost", "scenes/scenes.json", R"(["Ghost"])", "scenes/Ghost.json", "",
                   "file not found"},
        FailedLoad{"bad_component_field", "Arena", "scenes/Arena.json",
                   R"({"name": "Arena", "objects": [{"name": "A"}, {"name": "B", "components": [{"type": "Mover", "fields": {"speed": "x"}}]}]})",
                   "scenes/Arena.json", "objects[1].components[0].fields.speed", "expected a number"},
        FailedLoad{"name_differs", "Arena", "scenes/Arena.json", R"({"name": "Arean", "objects": []})", "scenes/Arena.json",
                   "name", "says 'Arean'"},
        FailedLoad{"unknown_field", "Arena", "scenes/Arena.json", R"({"name": "Arena", "object": []})", "scenes/Arena.json",
                   "object", "did you mean 'objects'?"},
        FailedLoad{"broken_list", "Arena", "scenes/scenes.json", R"(["Loading", "Arena", "Loading"])", "scenes/scenes.json",
                   "[2]", "listed twice"},
        FailedLoad{"list_not_an_array", "Arena", "scenes/scenes.json", R"({"scenes": ["Arena"]})", "scenes/scenes.json",
                   "", "expected an array of scene names"}),
    [](const ::testing::TestParamInfo<FailedLoad>& info) { return std::string(info.param.label); });

TEST_F(SceneManager, AFailureWhileBuildingRemovesWhatWasAlreadyBuilt) {
    content.Write("scenes/Arena.json", R"({"name": "Arena", "objects": [
        {"name": "Ring", "components": [{"type": "Probe", "fields": {"label": "ring"}}]},
        {"name": "Crowd", "components": [{"type": "Fragile"}]}]})");
    auto op = eng::SceneManager::LoadSceneAsync("Arena", LoadSceneMode::Additive);
    engine.Frame(0.016);  // read and validated
    engine.Frame(0.016);  // first root built
    ASSERT_NE(engine.FindScene("Arena"), nullptr);
    // Switched on only after the file has passed validation and Ring exists, so the error arises
    // while the second root is being built and there is something to remove.
    scene_test::Fragile::failing = true;
    RunUntilEnded(op);
    EXPECT_FALSE(op->IsDone());
    EXPECT_NE(op->Error().find("objects[1].components[0].fields.mood"), std::string::npos) << op->Error();
    EXPECT_EQ(engine.FindScene("Arena"), nullptr);
    // Gives the removed objects the end of a frame to go before they are counted.
    engine.Frame(0.016);
    EXPECT_EQ(ObjectCount(), 0u);
    // Ring was never activated, so its Probe neither woke nor heard of its destruction.
    EXPECT_TRUE(Journal().empty());
}

TEST_F(SceneManager, SingleModeUnloadsEveryOtherSceneButKeepsPersistentObjects) {
    eng::SceneManager::LoadScene("Loading", LoadSceneMode::Single);
    eng::SceneManager::LoadScene("Arena", LoadSceneMode::Additive);
    eng::SceneObject& keeper = eng::SceneObject::Create("Keeper");
    // The mark puts the object into the persistent scene, which the Single load below leaves
    // alone.
    keeper.MarkDontDestroyOnLoad();
    eng::WeakRef<eng::SceneObject> loadingRoot(engine.FindScene("Loading")->Roots()[0].get());

    auto op = eng::SceneManager::LoadSceneAsync("Game", LoadSceneMode::Single);
    RunUntilEnded(op);
    EXPECT_EQ(LoadedScenes(), (Strings{"Game"}));
    EXPECT_EQ(&engine.ActiveScene(), eng::SceneManager::GetSceneByName("Game"));
    engine.Frame(0.016);
    EXPECT_FALSE(loadingRoot);
    ASSERT_EQ(engine.PersistentScene().Roots().size(), 1u);
    EXPECT_EQ(engine.PersistentScene().Roots()[0]->Name(), "Keeper");
}

TEST_F(SceneManager, AdditiveModeKeepsTheLoadedScenesAndTheActiveOne) {
    // Loading replaces Main and becomes the active scene. The reference stays usable because the
    // additive load that follows unloads nothing.
    eng::Scene& loading = eng::SceneManager::LoadScene("Loading", LoadSceneMode::Single);
    RunUntilEnded(eng::SceneManager::LoadSceneAsync("Game", LoadSceneMode::Additive));
    EXPECT_EQ(LoadedScenes(), (Strings{"Loading", "Game"}));
    EXPECT_EQ(&engine.ActiveScene(), &loading);
    EXPECT_EQ(eng::SceneManager::GetSceneByName("Game")->BuildIndex(), 1);
    EXPECT_EQ(eng::SceneManager::GetSceneByBuildIndex(0), &loading);
    EXPECT_EQ(eng::SceneManager::SceneCountInBuildSettings(), 3);
    // Two scenes are loaded, so 2 is the first position out of range, even though the build list
    // has three entries.
    EXPECT_THROW(eng::SceneManager::GetSceneAt(2), std::out_of_range);
}

TEST_F(SceneManager, UnloadByNameDestroysTheObjectsAtTheEndOfTheFrameAndThenIsDone) {
    eng::SceneManager::LoadScene("Loading", LoadSceneMode::Single);
    eng::SceneManager::LoadScene("Game", LoadSceneMode::Additive);
    eng::SceneObject& keeper = eng::SceneObject::Create("Keeper");
    keeper.MarkDontDestroyOnLoad();
    eng::WeakRef<eng::SceneObject> app(eng::SceneManager::GetSceneByName("Game")->Roots()[0].get());
    Journal().clear();

    auto op = eng::SceneManager::UnloadSceneAsync("Game");
    // The scene leaves the loaded list within the call, before a frame runs, while its objects
    // live on until the frame ends.
    EXPECT_EQ(LoadedScenes(), (Strings{"Loading"}));
    ASSERT_TRUE(app);  // still reachable until the end of the frame
    EXPECT_TRUE(app->IsDestroying());
    engine.Frame(0.016);
    EXPECT_FALSE(app);
    // The inactive Systems object never woke, so it gets no OnDestroy either.
    EXPECT_EQ(Journal(), (Strings{"OnDisable app", "OnDestroy app", "OnDisable lights", "OnDestroy lights"}));
    // The first frame destroys the objects and the second reports the operation as done, so code
    // that waits for IsDone finds the objects gone.
    EXPECT_FALSE(op->IsDone());
    engine.Frame(0.016);
    EXPECT_TRUE(op->IsDone());
    EXPECT_EQ(op->Progress(), 1.0f);
    ASSERT_EQ(engine.PersistentScene().Roots().size(), 1u);
    EXPECT_EQ(engine.PersistentScene().Roots()[0]->Name(), "Keeper");
}

TEST_F(SceneManager, UnloadByBuildIndexUnloadsThatScene) {
    eng::SceneManager::LoadScene("Loading", LoadSceneMode::Single);
    eng::SceneManager::LoadScene("Game", LoadSceneMode::Additive);
    // The number is a build index, here that of Loading, not a position among the loaded scenes.
    auto op = eng::SceneManager::UnloadSceneAsync(0);
    RunUntilEnded(op);
    EXPECT_TRUE(op->IsDone());
    EXPECT_EQ(LoadedScenes(), (Strings{"Game"}));
    EXPECT_EQ(engine.ActiveScene().Name(), "Game");  // the unloaded one was active
}

TEST_F(SceneManager, UnloadingASceneThatIsNotLoadedFailsAndSaysWhy) {
    eng::SceneManager::LoadScene("Loading", LoadSceneMode::Single);
    LogCapture logged(eng::LogType::Error);
    // Covers a listed name, a valid build index (2 is Arena) and an index outside the list. All
    // three operations start before the loop body first runs, so a later one may have ended by the
    // time it is subscribed to; Completed must reach the subscriber in either case.
    for (auto op : {eng::SceneManager::UnloadSceneAsync("Game"), eng::SceneManager::UnloadSceneAsync(2),
                    eng::SceneManager::UnloadSceneAsync(-1)}) {
        int completed = 0;
        auto keep = op->Completed().Subscribe([&](eng::AsyncOperation*) { ++completed; });
        RunUntilEnded(op);
        EXPECT_FALSE(op->IsDone());
        EXPECT_EQ(completed, 1);
        EXPECT_NE(op->Error().find("no loaded scene"), std::string::npos) << op->Error();
    }
    EXPECT_EQ(logged.messages.size(), 3u);
    EXPECT_EQ(LoadedScenes(), (Strings{"Loading"}));
}

TEST_F(SceneManager, ALoadStillInProgressFailsWhenASingleLoadReplacesItsScene) {
    auto held = eng::SceneManager::LoadSceneAsync("Game", LoadSceneMode::Additive);
    held->SetAllowSceneActivation(false);
    // Game needs four frames to reach 0.9 and then waits for permission, so it is the limit of six
    // that ends this run.
    RunUntilEnded(held, 6);
    ASSERT_EQ(held->Progress(), 0.9f);
    // The Single load also removes the scene that is still waiting, and this ends the held
    // operation within the call: no frame runs before the checks.
    eng::SceneManager::LoadScene("Arena", LoadSceneMode::Single);
    EXPECT_TRUE(held->HasEnded());
    EXPECT_FALSE(held->IsDone());
    EXPECT_NE(held->Error().find("unloaded before it finished loading"), std::string::npos) << held->Error();
    engine.Frame(0.016);
    EXPECT_EQ(LoadedScenes(), (Strings{"Arena"}));
    // Only Ring remains; the waiting roots of Game and the child of App are gone.
    EXPECT_EQ(ObjectCount(), 1u);
}

TEST_F(SceneManager, ALoadWhoseSceneTheEngineUnloadedDirectlyFailsInsteadOfBuildingOn) {
    auto op = eng::SceneManager::LoadSceneAsync("Game", LoadSceneMode::Additive);
    engine.Frame(0.016);
    engine.Frame(0.016);  // the scene exists, one root built
    ASSERT_NE(engine.FindScene("Game"), nullptr);
    // Removes the scene through the engine instead of through eng::SceneManager. The operation has
    // to end with an error rather than build the two remaining roots.
    engine.UnloadScene(*engine.FindScene("Game"));
    RunUntilEnded(op);
    EXPECT_FALSE(op->IsDone());
    EXPECT_NE(op->Error().find("unloaded before it finished loading"), std::string::npos) << op->Error();
    EXPECT_EQ(ObjectCount(), 0u);
    EXPECT_EQ(LoadedScenes(), (Strings{"Main"}));
}

TEST_F(SceneManager, SceneChangesAnnounceEveryLoadAndUnload) {
    Strings seen;
    auto keep = eng::SceneManager::SceneChanges().Subscribe([&](const eng::SceneChange& c) {
        // Writes a change as sign, name, # and build index, and adds the mode only when it is
        // Single, as in "+Loading#0 single".
        seen.push_back(std::string(c.kind == eng::SceneChange::Kind::Loaded ? "+" : "-") + c.name + "#" +
                       std::to_string(c.buildIndex) + (c.mode == LoadSceneMode::Single ? " single" : ""));
    });
    // No mode is passed, and the log shows that the default is Single: Main is unloaded before
    // Loading is announced.
    eng::SceneManager::LoadScene("Loading");
    RunUntilEnded(eng::SceneManager::LoadSceneAsync("Game", LoadSceneMode::Additive));
    RunUntilEnded(eng::SceneManager::UnloadSceneAsync("Loading"));
    // The callback writes to a local vector, so it is detached before that vector goes.
    keep.Dispose();
    EXPECT_EQ(seen, (Strings{"-Main#-1", "+Loading#0 single", "+Game#1", "-Loading#0"}));
}

TEST_F(SceneManager, AListenerThatThrowsIsLoggedAndTheLoadStillSucceeds) {
    LogCapture exceptions(eng::LogType::Exception);
    auto throwing = eng::SceneManager::SceneChanges().Subscribe(
        [](const eng::SceneChange&) { throw std::runtime_error("listener bug"); });
    auto op = eng::SceneManager::LoadSceneAsync("Arena", LoadSceneMode::Additive);
    auto alsoThrowing = op->Completed().Subscribe([](eng::AsyncOperation*) { throw std::runtime_error("late bug"); });
    RunUntilEnded(op);
    throwing.Dispose();
    EXPECT_TRUE(op->IsDone());
    EXPECT_TRUE(op->Error().empty());
    EXPECT_NE(eng::SceneManager::GetSceneByName("Arena"), nullptr);
    // An additive load unloads nothing, so the listener throws once for the Loaded change and the
    // other callback once for Completed, in that order.
    ASSERT_EQ(exceptions.messages.size(), 2u);
    EXPECT_NE(exceptions.messages[0].find("listener bug"), std::string::npos);
    EXPECT_NE(exceptions.messages[1].find("late bug"), std::string::npos);
}

TEST_F(SceneManager, AListenerThatThrowsSomethingOtherThanAStdExceptionCannotUndoTheLoadEither) {
    LogCapture exceptions(eng::LogType::Exception);
    // An int does not derive from std::exception, so a handler for that type alone would let it
    // through.
    auto throwing = eng::SceneManager::SceneChanges().Subscribe([](const eng::SceneChange&) { throw 42; });
    // Listeners run inside this call, so a throw that escaped them would end the test here instead
    // of returning the scene.
    eng::Scene& scene = eng::SceneManager::LoadScene("Arena", LoadSceneMode::Additive);
    auto op = eng::SceneManager::LoadSceneAsync("Game", LoadSceneMode::Additive);
    auto alsoThrowing = op->Completed().Subscribe([](eng::AsyncOperation*) { throw 7; });
    RunUntilEnded(op);
    throwing.Dispose();
    EXPECT_EQ(scene.Name(), "Arena");
    EXPECT_TRUE(op->IsDone());
    EXPECT_TRUE(op->Error().empty());
    EXPECT_EQ(exceptions.messages.size(), 3u) << "the two loads' announcements and the completion";
    for (const auto& message : exceptions.messages) {
        EXPECT_EQ(message, "Unknown exception (not derived from std::exception)");
    }
}

TEST_F(SceneManager, LoadSceneIsSynchronousAndThrowsContentErrorsBeforeBuildingAnything) {
    eng::Scene& game = eng::SceneManager::LoadScene("Game", LoadSceneMode::Single);
    EXPECT_EQ(game.Roots().size(), 3u);
    EXPECT_EQ(Journal(), (Strings{"Awake app", "OnEnable app", "Awake lights", "OnEnable lights"}));
    // The scale has two numbers, and the error has to point at exactly that entry,
    // objects[0].scale.
    content.Write("scenes/Arena.json", R"({"name": "Arena", "objects": [{"name": "Ring", "scale": [1, 1]}]})");
    try {
        // Single would unload Game, but the file is checked before that, so Game must still be
        // loaded after the throw.
        eng::SceneManager::LoadScene("Arena", LoadSceneMode::Single);
        // Reached only when nothing was thrown; FAIL records the failure and returns from the
        // test.
        FAIL() << "no error";
    } catch (const eng::ContentError& e) {
        EXPECT_EQ(e.File(), content.FileName("scenes/Arena.json"));
        EXPECT_EQ(e.Field(), "objects[0].scale");
    }
    EXPECT_EQ(LoadedScenes(), (Strings{"Game"}));
}

TEST_F(SceneManager, AnEngineThatStopsMidLoadEndsTheOperationWithoutCallingBack) {
    std::shared_ptr<eng::AsyncOperation> op;
    int completed = 0;
    {
        // While this second engine exists, the static eng::SceneManager calls work on it; once it
        // is gone they reach the fixture's engine again, whose scenes the last check reads.
        eng::Engine inner;
        op = eng::SceneManager::LoadSceneAsync("Game", LoadSceneMode::Additive);
        op->Completed().Subscribe([&](eng::AsyncOperation*) { ++completed; });
        inner.Frame(0.016);
        // Two frames read the file and build one of three roots, so the engine goes away in the
        // middle of the load.
        inner.Frame(0.016);
    }
    // The shared pointer keeps the operation alive past its engine. It still ends with an error,
    // so code that polls HasEnded does not wait forever, but Completed stays silent.
    EXPECT_TRUE(op->HasEnded());
    EXPECT_FALSE(op->IsDone());
    EXPECT_FALSE(op->Error().empty());
    EXPECT_EQ(completed, 0);
    // The outer engine's view is untouched by the lost load.
    EXPECT_EQ(LoadedScenes(), (Strings{"Main"}));
}

}  // namespace
