// The engine's classes with a current instance, each made several times and destroyed out
// of order (the test itself is in tests/support/current_instance_cases.h).
#include "support/current_instance_cases.h"

#include "engine/async/main_loop.h"
#include "engine/audio/audio_device.h"
#include "engine/engine.h"
#include "engine/haptics/haptics.h"
#include "engine/platform/headless_driver.h"
#include "engine/platform/input_queue.h"
#include "engine/platform/url_opener.h"
#include "engine/quality/quality_settings.h"
#include "engine/tween/tween_runner.h"
#include "engine/ui/ui_system.h"

namespace {

using dwtest::NoSetup;

// A small picture: three drivers are alive at once.
eng::HeadlessConfig SmallScreen() {
    eng::HeadlessConfig config;
    config.width = 32;
    config.height = 48;
    return config;
}

// Passed to Plain as a template argument, so each Haptics of the test is made in record-only mode.
eng::HapticsOptions RecordOnly() {
    eng::HapticsOptions options;
    options.recordOnly = true;
    return options;
}

// Does the same for AudioDevice, whose instances are all made with the silent option.
eng::AudioOptions Silent() {
    eng::AudioOptions options;
    options.silent = true;
    return options;
}

// A class made from its defaults, or from what `Make` returns.
template <class T, auto... Make>
struct Plain {
    using Type = T;
    using Setup = NoSetup;
    // Builds one object in place. With no Make the pack expands to nothing and T is made from its
    // defaults; with RecordOnly the member is initialised as made(RecordOnly()). The unnamed Setup
    // parameter is unused, but keeps the constructor in the same form as in the cases that need
    // one.
    struct Instance {
        explicit Instance(Setup&) : made(Make()...) {}
        Type& Get() { return made; }
        T made;
    };
};

// Cannot use Plain, because the type under test is the base class eng::Driver while the object
// made is a HeadlessDriver. Get returns it as the base.
struct DriverCase {
    using Type = eng::Driver;
    using Setup = NoSetup;
    struct Instance {
        explicit Instance(Setup&) : driver(SmallScreen()) {}
        Type& Get() { return driver; }
        eng::HeadlessDriver driver;
    };
    static constexpr const char* kFix = "create an eng::WindowDriver or eng::HeadlessDriver first";
};

struct EngineCase : Plain<eng::Engine> {
    static constexpr const char* kFix = "create an eng::Engine (the drivers do) first";
};

// The derived cases inherit Type, Setup and Instance from Plain and add only their own advice
// text.
struct MainLoopCase : Plain<eng::async::MainLoop> {
    static constexpr const char* kFix = "create an eng::Engine (or an eng::async::MainLoop in tests)";
};

struct InputQueueCase : Plain<eng::InputQueue> {
    static constexpr const char* kFix = "input exists only while a driver (window or headless) runs";
};

struct QualitySettingsCase : Plain<eng::quality::QualitySettings> {
    static constexpr const char* kFix = "create an eng::quality::QualitySettings at start-up";
};

// The function itself is the template argument, so fresh options are made for each instance.
struct HapticsCase : Plain<eng::Haptics, RecordOnly> {
    static constexpr const char* kFix = "create an eng::Haptics at start-up first";
};

struct AudioDeviceCase : Plain<eng::AudioDevice, Silent> {
    static constexpr const char* kFix = "create an eng::AudioDevice at start-up first";
};

// Written out because the constructor takes two arguments, and Plain can pass only what
// argument-free functions return. The opener is made in RecordOnly mode.
struct UrlOpenerCase {
    using Type = eng::UrlOpener;
    using Setup = NoSetup;
    struct Instance {
        explicit Instance(Setup&) : opener({"store.example"}, eng::UrlOpenMode::RecordOnly) {}
        Type& Get() { return opener; }
        eng::UrlOpener opener;
    };
    static constexpr const char* kFix = "the game's services make one at boot";
};

// UI systems share one driver's input and renderer.
struct UiSystemCase {
    using Type = eng::ui::UiSystem;
    // Holds the driver outside the instances, so that UI systems can be destroyed in any order
    // while the driver they were built on stays alive.
    struct Setup {
        eng::HeadlessDriver driver{SmallScreen()};
    };
    struct Instance {
        explicit Instance(Setup& setup) : ui(setup.driver) {}
        Type& Get() { return ui; }
        eng::ui::UiSystem ui;
    };
    static constexpr const char* kFix = "create an eng::ui::UiSystem for the driver at start-up";
};

// A runner belongs to its loop's per-frame stream and goes with the loop.
struct TweenRunnerCase {
    using Type = eng::detail::TweenRunner;
    using Setup = NoSetup;
    // Has no runner of its own: it makes a loop and asks for the current runner, keeping a plain
    // pointer that must not be used once the loop is gone.
    struct Instance {
        explicit Instance(Setup&) : runner(&Type::Current()) {}
        Type& Get() { return *runner; }
        // Must stay declared before `runner`. Members are initialised in order of declaration, so
        // the new loop exists by the time Current() is called; the other way round, the call would
        // come before this loop was made.
        eng::async::MainLoop loop;
        Type* runner;
    };
    static constexpr const char* kFix = "create an eng::Engine";
};

}  // namespace

namespace dwtest {
using EngineCases = ::testing::Types<DriverCase, EngineCase, MainLoopCase, InputQueueCase, QualitySettingsCase,
                                     HapticsCase, AudioDeviceCase, UrlOpenerCase, UiSystemCase, TweenRunnerCase>;
// Runs the whole CurrentInstanceTest suite once for each type in the list, with "Engine" as the
// prefix of the test names. A new case struct is tested only once it is added to EngineCases.
INSTANTIATE_TYPED_TEST_SUITE_P(Engine, CurrentInstanceTest, EngineCases);
}  // namespace dwtest
