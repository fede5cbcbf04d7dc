#include "app/game.h"

#include "engine/exceptions.h"
#include "engine/platform/driver.h"
#include "engine/render/renderer.h"

namespace duelwise {

Game::Game(eng::Driver& driver, GamePaths paths)
    : _context{driver,          driver.GetEngine(), driver.GetRenderer(), driver.Overlay(),
               driver.Input(),  std::move(paths.dataDir), std::move(paths.contentDir), paths.silentAudio} {
    _ui = std::make_unique<eng::ui::UiSystem>(driver);
    driver.SetDrawHook([this](eng::render::Renderer& renderer) {
        renderer.Clear(kBackground);
        _ui->Draw(renderer);
    });
}

Game::~Game() { _context.driver.SetDrawHook(nullptr); }

void Game::Boot(const std::function<void(GameContext&)>& startup) {
    if (!startup) throw eng::ArgumentNullException("startup");
    if (_booted) throw eng::InvalidOperationException("Game::Boot was already called: the start-up runs once per game");
    _booted = true;
    startup(_context);
}

std::int64_t Game::Run(std::optional<std::int64_t> frames) {
    if (!_booted) throw eng::InvalidOperationException("Game::Run before Boot: call Boot(BootStartup) first");
    return _context.driver.Run(frames);
}

}  // namespace duelwise
