/*
 * Checks how the debug tools react to being enabled, to log messages and to being destroyed. The
 * fixture prepares a tools object and three target objects, and a helper adds the component, sets
 * its switches and activates the object, which is what enables it. From then on the tools listen
 * to the log, and an exception turns on the crash signal, or the console when there is no signal.
 * Teardown destroys the tools and compares the number of log handlers with the count taken at the
 * start.
 */
#include "core/misc/debug_tools.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/engine.h"
#include "engine/support/log_capture.h"
#include "engine/log.h"
#include "engine/scene_object.h"

namespace {

using Corvane::Common::Misc::DebugTools;

class DebugToolsTest : public ::testing::Test {
protected:
    void SetUp() override {
        handlersBefore = eng::Log::HandlerCount();
        // All three start hidden, so a root that is active later was shown by the tools.
        for (auto* o : {&crashImage, &consoleRoot, &fpsRoot}) o->SetActive(false);
        crashImage.SetActive(true);  // authored visible: enabling must hide it
        // The object must be inactive while the component is added, or the tools would be enabled
        // before Enable has set their fields.
        toolsObject.SetActive(false);
    }
    void TearDown() override {
        // The weak reference is empty when the test has already destroyed the tools object, and
        // then there is nothing left to destroy.
        if (auto* tools = toolsRef.Get()) engine.Destroy(*tools);
        // Destruction completes with a frame, so the handler count is compared only after one has
        // run.
        engine.Frame(1.0 / 60);
        EXPECT_EQ(eng::Log::HandlerCount(), handlersBefore);  // destroyed tools leave no handler behind
    }

    // Adds the tools with the given switches and enables them by activating their object.
    DebugTools& Enable(bool force, bool console, bool fps, bool withCrashImage = true) {
        auto& tools = toolsObject.AddComponent<DebugTools>();
        tools.forceExecutionInNonDevEnvironment = force;
        tools.console = console;
        tools.fps = fps;
        // Left out, the field stays unset, which is the case where the console has to stand in for
        // the signal.
        if (withCrashImage) tools.crashSignalImage = &crashImage;
        tools.consoleRootObj = &consoleRoot;
        tools.fpsRootObj = &fpsRoot;
        toolsObject.SetActive(true);
        return tools;
    }

    std::size_t handlersBefore = 0;
    // Members are constructed in the order they are declared, so the engine has to stay above the
    // scene objects created below it.
    eng::Engine engine;
    eng::SceneObject& toolsObject = eng::SceneObject::Create("DebugTools");
    eng::WeakRef<eng::SceneObject> toolsRef{&toolsObject};  // a test may destroy the object itself
    eng::SceneObject& crashImage = eng::SceneObject::Create("CrashSignal");
    eng::SceneObject& consoleRoot = eng::SceneObject::Create("Console");
    eng::SceneObject& fpsRoot = eng::SceneObject::Create("Fps");
};

TEST_F(DebugToolsTest, WithoutTheForceSwitchItDeactivatesItsObjectAndDoesNothingElse) {
    // Console and fps are both asked for, yet both stay hidden and the crash signal stays visible:
    // without the force switch none of the other settings is applied.
    auto& tools = Enable(false, true, true);
    EXPECT_FALSE(toolsObject.ActiveSelf());
    EXPECT_FALSE(tools.Listening());
    EXPECT_TRUE(crashImage.ActiveSelf());
    EXPECT_FALSE(consoleRoot.ActiveSelf());
    EXPECT_FALSE(fpsRoot.ActiveSelf());
}

TEST_F(DebugToolsTest, EnabledItHidesTheCrashSignalAndShowsTheRootsItIsAskedFor) {
    struct Case {
        bool console, fps;
    };
    for (const Case& c : {Case{false, false}, Case{true, false}, Case{false, true}, Case{true, true}}) {
        // Each case starts from the opposite of what enabling should do, so a state left by the
        // previous case cannot pass for a result.
        crashImage.SetActive(true);
        consoleRoot.SetActive(false);
        fpsRoot.SetActive(false);
        auto& tools = Enable(true, c.console, c.fps);
        EXPECT_TRUE(tools.Listening());
        EXPECT_FALSE(crashImage.ActiveSelf());
        EXPECT_EQ(consoleRoot.ActiveSelf(), c.console) << c.console << c.fps;
        EXPECT_EQ(fpsRoot.ActiveSelf(), c.fps) << c.console << c.fps;
        toolsObject.SetActive(false);
        // All cases share one object. The old component has to be gone, frame included, before the
        // next case adds its own, or activation would enable both.
        engine.Destroy(tools);
        engine.Frame(1.0 / 60);
    }
}

TEST_F(DebugToolsTest, AnExceptionShowsTheCrashSignalAndOtherMessagesDoNot) {
    Enable(true, false, false);
    eng::Log::Error("an error");
    eng::Log::Warning("a warning");
    // Checked before the exception, since errors and warnings must not have shown the signal by
    // then.
    EXPECT_FALSE(crashImage.ActiveSelf());
    eng::Log::Exception(std::runtime_error("boom"));
    EXPECT_TRUE(crashImage.ActiveSelf());
    // The console is only a fallback and stays hidden while a crash signal is available.
    EXPECT_FALSE(consoleRoot.ActiveSelf());
}

TEST_F(DebugToolsTest, WithoutACrashSignalAnExceptionShowsTheConsole) {
    Enable(true, false, false, false);
    EXPECT_FALSE(consoleRoot.ActiveSelf());
    eng::Log::Exception(std::runtime_error("boom"));
    EXPECT_TRUE(consoleRoot.ActiveSelf());
}

TEST_F(DebugToolsTest, DisabledOrDestroyedItStopsListening) {
    auto& tools = Enable(true, false, false);
    tools.SetEnabled(false);
    EXPECT_FALSE(tools.Listening());
    eng::Log::Exception(std::runtime_error("boom"));
    // Enabling had hidden the signal, and with the tools disabled the exception no longer brings
    // it back.
    EXPECT_FALSE(crashImage.ActiveSelf());

    tools.SetEnabled(true);
    // Exactly one more than at the start: enabling a second time does not pile up handlers.
    EXPECT_EQ(eng::Log::HandlerCount(), handlersBefore + 1);
    // Destroys the whole object and not just the component, while the tools are still listening.
    engine.Destroy(toolsObject);
    engine.Frame(1.0 / 60);
    EXPECT_EQ(eng::Log::HandlerCount(), handlersBefore);
}

TEST_F(DebugToolsTest, ACrashSignalDestroyedMeanwhileFallsBackToTheConsole) {
    Enable(true, false, false);
    // The tools still refer to the image when it is destroyed. A reference that has become empty
    // must act like one that was never set.
    engine.Destroy(crashImage);
    engine.Frame(1.0 / 60);
    eng::Log::Exception(std::runtime_error("boom"));
    EXPECT_TRUE(consoleRoot.ActiveSelf());
}

// Content names the objects by path below the tools, before the children exist.
TEST_F(DebugToolsTest, ObjectsNamedByPathAreFoundWhenEnabledAndAMissingOneIsReported) {
    dwtest::LogCapture log;
    auto& tools = toolsObject.AddComponent<DebugTools>();
    tools.forceExecutionInNonDevEnvironment = true;
    // Both roots are asked for although only the console exists, so the missing one has to be
    // reported without stopping the other.
    tools.console = tools.fps = true;
    tools.crashSignalImagePath = "Crash";
    tools.consoleRootObjPath = "Panels/Console";
    tools.fpsRootObjPath = "Panels/Fps";
    tools.pathsWrittenAt = "scenes/Game.json: objects[0].components[0].fields";
    // The children are created after the paths are set and before activation, because the paths
    // are looked up when the tools are enabled. Crash is left active so that hiding it can be
    // seen.
    auto& crash = eng::SceneObject::Create("Crash", &toolsObject);
    auto& console = eng::SceneObject::Create("Console", &eng::SceneObject::Create("Panels", &toolsObject));
    console.SetActive(false);
    toolsObject.SetActive(true);
    EXPECT_EQ(tools.crashSignalImage.Get(), &crash);
    EXPECT_FALSE(crash.ActiveSelf());
    EXPECT_EQ(tools.consoleRootObj.Get(), &console);
    EXPECT_TRUE(console.ActiveSelf());
    EXPECT_EQ(tools.fpsRootObj.Get(), nullptr);
    const auto errors = log.OfType(eng::LogType::Error);
    // A single error, for the fps root; the two paths that were found report nothing. The text
    // names the field, the path and the place given in pathsWrittenAt, so the entry can be found
    // in the content.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].condition,
              "DebugTools on 'DebugTools': fpsRootObj 'Panels/Fps' names no object below it "
              "(scenes/Game.json: objects[0].components[0].fields); it is left out");
}

}  // namespace
