/*
 * Connects the game to the driver: the constructor assembles the frame's passes and installs the
 * draw hook, Boot runs the start-up once, and Run hands the loop to the driver. The hook captures
 * this object, so the destructor must take it off again. Quality settings swap in a hook that
 * wraps the same drawing and attach a pacing object that the Game owns.
 */
#include "app/game.h"

#include "app/game_services.h"
#include "engine/devconsole/dev_console.h"
#include "screens/developer_console_page.h"

#include "engine/exceptions.h"
#include "engine/platform/driver.h"
#include "engine/quality/driver_frame_pacing.h"
#include "engine/quality/quality_settings.h"
#include "engine/render/renderer.h"
#include "engine/world/standard_passes.h"

namespace duelwise {

Game::Game(eng::Driver& driver, GamePaths paths)
    : _context{driver,         driver.GetEngine(),       driver.GetRenderer(),        driver.Overlay(),
               driver.Input(), std::move(paths.dataDir), std::move(paths.contentDir), paths.silentAudio} {
    driver.GetRenderer().SetWidestAspect(kWidestAspect);
    _ui = std::make_unique<eng::ui::UiSystem>(driver);
    _world = std::make_unique<eng::world::WorldPass>();
    // The passes are built from the world and UI objects, so both must be created first.
    _passes = eng::world::StandardPasses(kBackground, *_world, *_ui);
    _worldPointer = std::make_unique<eng::physics::WorldPointer>(*_ui);
    _console = eng::devconsole::CreateDevConsole(driver.Input(), driver.GetRenderer());
    if (_console) {
        _passes.Add(eng::render::kDevConsolePass, "Developer console",
                    [console = _console.get()](eng::render::Renderer& r) { console->Draw(r); });
    }
    driver.SetDrawHook(DrawFrame());
}

Game::~Game() {
    // The hook holds `this`; left in place, the driver's next frame would draw through a destroyed
    // Game.
    _context.driver.SetDrawHook(nullptr);
    // The pass holds a raw console pointer, and `_console` is declared after `_passes`, so the
    // console is destroyed first.
    _passes.Remove("Developer console");
    ReleaseQualitySettings();
}

eng::quality::DrawFunction Game::DrawFrame() {
    return [this](eng::render::Renderer& renderer) { _passes.Draw(renderer); };
}

void Game::UseQualitySettings(eng::quality::QualitySettings& settings) {
    auto pacing = eng::quality::MakeFramePacing(_context.driver);  // throws before anything changes
    // The old pacing must be detached before `_pacing` is overwritten below, or the earlier
    // settings would keep a pointer to a deleted object.
    ReleaseQualitySettings();
    _quality = &settings;
    // The weak pointer tells later whether the settings still exist; `_quality` alone cannot, and
    // must not be dereferenced once this has expired.
    _qualityAlive = settings.Lifetime();
    _pacing = std::move(pacing);
    settings.SetFramePacing(_pacing.get());
    _context.driver.SetDrawHook(eng::quality::DrawAtRenderScale(DrawFrame(), settings));
}

void Game::ReleaseQualitySettings() {
    // Settings already gone hold no pointer of ours; a pacing someone else attached since is theirs to keep.
    if (!_qualityAlive.expired() && _quality->FramePacing() == _pacing.get()) _quality->SetFramePacing(nullptr);
    _quality = nullptr;
    _qualityAlive.reset();
    _pacing.reset();
}

void Game::Boot(const std::function<void(GameContext&)>& startup) {
    if (!startup) throw eng::ArgumentNullException("startup");
    if (_booted) throw eng::InvalidOperationException("Game::Boot was already called: the start-up runs once per game");
    // Set before the call, so a start-up that throws cannot be tried again on the same Game.
    _booted = true;
    startup(_context);
    using Nimbrel::HyperCasualTemplate::Gui::DeveloperOptions;
    // `startup` may be any function, including one that opens no services; the developer options
    // then stay unattached.
    if (auto* services = GameServices::TryCurrent()) {
        _developerOptions = DeveloperOptions::Current().Attach(&services->Store(), _console.get());
    }
    if (_console) _consolePage = std::make_unique<Nimbrel::HyperCasualTemplate::Gui::DeveloperConsolePage>(*_console);
}

std::int64_t Game::Run(std::optional<std::int64_t> frames) {
    if (!_booted) throw eng::InvalidOperationException("Game::Run before Boot: call Boot(BootStartup) first");
    return _context.driver.Run(frames);
}

}  // namespace duelwise
