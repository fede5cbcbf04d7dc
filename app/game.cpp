#include "app/game.h"

#include "engine/exceptions.h"
#include "engine/platform/driver.h"
#include "engine/render/renderer.h"

namespace duelwise {

Game::Game(eng::Driver& driver, GamePaths paths)
    : _context{driver,          driver.GetEngine(), driver.GetRenderer(), driver.Overlay(),
               driver.Input(),  std::move(paths.dataDir), std::move(paths.contentDir), paths.silentAudio} {
    driver.SetDrawHook([](eng::render::Renderer& renderer) { renderer.Clear(kBackground); });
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
