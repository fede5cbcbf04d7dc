#include "app/run_main.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <ostream>

#include "app/boot.h"
#include "app/game.h"
#include "app/game_services.h"
#include "app/launch_paths.h"
#include "app/log_listener.h"
#include "app/options.h"
#include "app/startup_watch.h"
#include "engine/content/content_error.h"
#include "engine/platform/headless_driver.h"
#include "engine/platform/input_script.h"
#include "engine/platform/platform.h"
#include "engine/platform/window_driver.h"
#include "engine/random.h"

namespace duelwise {
namespace {
// The simulated frame of a headless run, and of a window run with --fixed-step.
constexpr double kFixedFrameTime = 1.0 / 60;
// The layout every screen is made for; scripted reference positions are measured on it.
constexpr float kLayoutWidth = 1080, kLayoutHeight = 1920;
static_assert(kLayoutWidth / kLayoutHeight == Game::kWidestAspect);
}  // namespace

int RunMain(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    std::string error;
    const auto options = ParseOptions(args, error);
    if (!options) {
        err << "duelwise: " << error << "\n";
        return kExitBadUsage;
    }
    if (options->help) {
        out << UsageText();
        return kExitOk;
    }
    const auto paths = CheckLaunchPaths(*options, DW_CONTENT_DIR, error);
    if (!paths) {
        err << "duelwise: " << error << "\n";
        return kExitBadUsage;
    }
    // Read before anything starts: a mistake in it is a bad command line, told at once.
    std::optional<eng::InputScript> script;
    if (!options->inputScript.empty()) {
        try {
            script = eng::ReadInputScript(options->inputScript, {kLayoutWidth, kLayoutHeight});
        } catch (const eng::ContentError& e) {
            err << "duelwise: option --input-script: " << e.what() << "\n";
            return kExitBadUsage;
        }
    }

    std::FILE* logFile = nullptr;
    if (!options->logFile.empty()) {
        // Appended to: a log file named by mistake loses nothing of what it held.
        logFile = std::fopen(options->logFile.c_str(), "a");
        if (logFile == nullptr) {
            err << "duelwise: option --log-file: cannot open '" << options->logFile
                << "' for writing: " << std::strerror(errno) << "\n";
            return kExitBadUsage;
        }
    }

    LogListener log(options->logLevel, err, logFile, options->logFile);
    int code = kExitOk;
    try {
        eng::Platform::SetUserDataDir(paths->dataDir);
        const auto dataDir = eng::Platform::UserDataDir();
        if (options->seed) eng::Random::InitState(*options->seed);

        std::unique_ptr<eng::Driver> driver;
        if (options->headless) {
            eng::HeadlessConfig config;
            config.frameTime = kFixedFrameTime;  // the same simulated time on every machine, whatever the preset
            driver = std::make_unique<eng::HeadlessDriver>(config);
        } else {
            eng::WindowConfig config;
            if (options->fixedStep) config.frameTime = kFixedFrameTime;
            driver = std::make_unique<eng::WindowDriver>(config);
        }
        driver->Overlay().SetVisible(options->debugOverlay);  // players see the game, not the counters
        std::optional<eng::InputScriptPlayer> player;
        if (script) player.emplace(*driver, std::move(*script), glm::vec2{kLayoutWidth, kLayoutHeight});
        bool startupFailed = false;
        {
            Game game(*driver, {dataDir, paths->contentDir, options->headless});
            if (options->scene.empty()) {
                game.Boot(BootStartup);
            } else {
                game.Boot([&](GameContext& context) { BootScene(context, options->scene); });
            }
            game.UseQualitySettings(GameServices::Current().Quality());
            // A window shows the failure until the player closes it; a run without one has
            // nobody to show it to, so it stops in the frame that shows it.
            const bool stopOnFailure = options->headless || options->frames.has_value();
            StartupWatch watch([&] {
                if (stopOnFailure) driver->RequestQuit();
            });
            game.Run(options->frames);
            startupFailed = watch.Failed();
        }
        if (startupFailed) {
            log.Say("the game could not start: " + (log.FirstError().empty()
                                                        ? std::string("the loading screen shows that it failed")
                                                        : log.FirstError()));
            code = kExitFatal;
        }
        if (!paths->screenshot.empty()) driver->SaveScreenshot(paths->screenshot);
    } catch (const std::exception& e) {
        log.Say(e.what());
        code = kExitFatal;
    }
    if (!log.Finish() && code == kExitOk) code = kExitFatal;
    return code;
}

}  // namespace duelwise
