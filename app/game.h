#pragma once
// The game on top of a driver: its per-frame drawing and the place where the
// start-up (the loading queue) plugs in.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

#include "app/game_context.h"
#include "engine/physics/world_pointer.h"
#include "engine/quality/frame_pacing.h"
#include "engine/quality/scaled_drawing.h"
#include "engine/render/color.h"
#include "engine/render/render_passes.h"
#include "engine/ui/ui_system.h"
#include "engine/world/world_pass.h"
#include "screens/developer_options.h"

namespace eng::quality {
class QualitySettings;
}
namespace eng::devconsole {
class DevConsole;
}
namespace Nimbrel::HyperCasualTemplate::Gui {
class DeveloperConsolePage;
}

namespace duelwise {

// Where the game's files are, already checked by the caller.
struct GamePaths {
    std::filesystem::path dataDir;
    std::filesystem::path contentDir;
    bool silentAudio = false;  // headless runs and tests open no audio output
};

// Owns nothing of the engine; draws the background every frame and runs the
// start-up once. Make it after the driver and drop it before the driver goes; the
// quality settings it is given may go before or after it (see UseQualitySettings).
class Game {
public:
    // Drawn under everything else, every frame; in a window wider than the game, the
    // bars either side of its view. The deep indigo of the loading screen's sky and of the
    // fade layer, so the bars read as the game's own frame around every screen.
    static constexpr eng::render::Color kBackground{0x24, 0x13, 0x4F, 255};
    // The game's screens are laid out on a 1080 × 1920 portrait phone: a wider window
    // shows them at that shape, full height and centred (render::FitGameView).
    static constexpr float kWidestAspect = 1080.0f / 1920.0f;

    Game(eng::Driver& driver, GamePaths paths);
    ~Game();
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    // Runs `startup` once, before the first frame, with the game's context: the
    // seam where the start-up queue is installed. Then the developer options act on the
    // store the start-up opened, and the developer console (when built) gets its page. Throws ArgumentNullException
    // for an empty function and InvalidOperationException on a second call;
    // whatever `startup` throws goes to the caller (a failed start-up is fatal).
    void Boot(const std::function<void(GameContext&)>& startup);
    bool Booted() const { return _booted; }

    // Runs frames until the player quits or `frames` have run; returns how many ran.
    // Throws InvalidOperationException before Boot.
    std::int64_t Run(std::optional<std::int64_t> frames = std::nullopt);

    GameContext& Context() { return _context; }

    // From now on the whole frame (every pass of Passes()) is drawn at `settings`' render scale,
    // and their frame rate and vertical sync pace the driver (a WindowDriver or a
    // HeadlessDriver; another kind throws std::invalid_argument and changes nothing). A
    // second call replaces the first: the earlier settings no longer reach the driver.
    // Either may be destroyed first: the Game detaches its pacing from settings still alive
    // when it goes, and settings that go first leave the frame drawn at full size and the
    // driver at the pacing they set last.
    void UseQualitySettings(eng::quality::QualitySettings& settings);

    // The UI of every canvas: its pointer routing and its render pass (drawn last, on top).
    eng::ui::UiSystem& Ui() { return *_ui; }
    // The world's pass: every enabled camera by depth, drawn after the background and before the UI.
    eng::world::WorldPass& World() { return *_world; }
    // The frame's passes (eng::world::StandardPasses: background, world, UI); a pass added
    // here draws at its order key, inside the render scale like the rest.
    eng::render::RenderPasses& Passes() { return _passes; }
    // The developer console, drawn over the frame (kDevConsolePass); null in a build without it.
    eng::devconsole::DevConsole* Console() { return _console.get(); }

private:
    // The frame as the draw hook runs it: every pass of Passes() in order.
    eng::quality::DrawFunction DrawFrame();
    // Takes the pacing off the settings in use, if they still live and still hold it.
    void ReleaseQualitySettings();

    GameContext _context;
    std::unique_ptr<eng::ui::UiSystem> _ui;
    std::unique_ptr<eng::world::WorldPass> _world;
    eng::render::RenderPasses _passes;
    std::unique_ptr<eng::physics::WorldPointer> _worldPointer;  // taps the UI leaves, into the world
    eng::quality::QualitySettings* _quality = nullptr;
    std::weak_ptr<const void> _qualityAlive;              // expires when *_quality goes
    std::unique_ptr<eng::quality::IFramePacing> _pacing;  // attached to *_quality
    bool _booted = false;
    // Last: they go first, before the passes that draw the console and the driver's renderer.
    std::unique_ptr<eng::devconsole::DevConsole> _console;
    std::unique_ptr<Nimbrel::HyperCasualTemplate::Gui::DeveloperConsolePage> _consolePage;
    Nimbrel::HyperCasualTemplate::Gui::DeveloperOptions::Attachment _developerOptions;
};

}  // namespace duelwise
