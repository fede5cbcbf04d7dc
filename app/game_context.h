#pragma once
// What the game's start-up and its parts are handed: the engine, the drawing,
// the input and where the game's files are.
#include <filesystem>

namespace eng {
class Driver;
class Engine;
class InputQueue;
namespace render {
class Renderer;
class DebugOverlay;
}  // namespace render
}  // namespace eng

namespace duelwise {

// References into the running driver; valid for as long as the Game that made it.
struct GameContext {
    eng::Driver& driver;
    eng::Engine& engine;
    eng::render::Renderer& renderer;
    eng::render::DebugOverlay& overlay;
    eng::InputQueue& input;
    std::filesystem::path dataDir;     // the player's saves go here
    std::filesystem::path contentDir;  // authored content is read from here
    bool silentAudio = false;          // open no audio output (headless runs, tests)
};

}  // namespace duelwise
