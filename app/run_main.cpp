#include "app/run_main.h"

#include <memory>
#include <ostream>

#include "app/boot.h"
#include "app/game.h"
#include "app/launch_paths.h"
#include "app/game_services.h"
#include "app/options.h"
#include "engine/platform/headless_driver.h"
#include "engine/platform/platform.h"
#include "engine/platform/window_driver.h"
#include "engine/random.h"

namespace duelwise {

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

    try {
        eng::Platform::SetUserDataDir(paths->dataDir);
        const auto dataDir = eng::Platform::UserDataDir();
        if (options->seed) eng::Random::InitState(*options->seed);

        std::unique_ptr<eng::Driver> driver;
        if (options->headless) {
            eng::HeadlessConfig config;
            config.frameTime = 1.0 / 60;  // the same simulated time on every machine, whatever the preset
            driver = std::make_unique<eng::HeadlessDriver>(config);
        } else {
            driver = std::make_unique<eng::WindowDriver>();
        }
        driver->Overlay().SetVisible(options->debugOverlay);  // players see the game, not the counters
        {
            Game game(*driver, {dataDir, paths->contentDir, options->headless});
            game.Boot(BootStartup);
            game.UseQualitySettings(GameServices::Current().Quality());
            game.Run(options->frames);
        }
        if (!paths->screenshot.empty()) driver->SaveScreenshot(paths->screenshot);
    } catch (const std::exception& e) {
        err << "duelwise: " << e.what() << "\n";
        return kExitFatal;
    }
    return kExitOk;
}

}  // namespace duelwise
