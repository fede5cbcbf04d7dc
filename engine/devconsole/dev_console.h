#pragma once
// The developer console: pages of buttons and read-outs drawn above the game, toggled by
// F1 or the back-quote key. Development builds only: CreateDevConsole gives null in a
// build without it (CMake option DUELWISE_DEV_CONSOLE, off in the release preset).
//
// While it is open it takes, before the game hears them (InputQueue::SetClaimant):
//   - pointer presses on its windows, with that pointer's moves and release;
//   - pointer moves over its windows while no button is held elsewhere;
//   - keys while one of its windows has the keyboard focus (a click on it gives the
//     focus, a click on the game takes it away), and the release of every key whose
//     press it took.
// The toggle keys are always its own. Closed, it draws nothing and takes nothing else.
#include <functional>
#include <memory>
#include <string>

#include "engine/devconsole/console_ui.h"
#include "engine/platform/key.h"
#include "engine/rx/disposable.h"

namespace eng {
class InputQueue;
namespace render {
class Renderer;
}
}  // namespace eng

namespace eng::devconsole {

// Whether this build has the console.
#if DW_DEV_CONSOLE
inline constexpr bool kBuilt = true;
#else
inline constexpr bool kBuilt = false;
#endif

// The keys that open and close the console.
inline constexpr bool IsToggleKey(Key key) { return key == Key::F1 || key == Key::Backquote; }

// Main thread only. Owned by the game; drop it before the renderer and the input queue it
// was made with.
class DevConsole {
public:
    // Draws one page; called every frame the console is open.
    using Page = std::function<void(ConsoleUi&)>;

    virtual ~DevConsole() = default;

    virtual bool IsOpen() const = 0;
    // Opening gives the console the keyboard focus; closing hides it at the next frame.
    virtual void SetOpen(bool open) = 0;
    void Toggle() { SetOpen(!IsOpen()); }

    // Adds a window titled `title` that `page` fills, in the order added, until the handle
    // is disposed. Throws ArgumentNullException("page") for an empty page and
    // std::invalid_argument for an empty title or one in use.
    virtual rx::Disposable AddPage(std::string title, Page page) = 0;

    // The render pass (after the UI): draws the open console's windows over the frame.
    virtual void Draw(render::Renderer& renderer) = 0;
};

// The console on `input` and `renderer`, or null when this build has none.
std::unique_ptr<DevConsole> CreateDevConsole(InputQueue& input, render::Renderer& renderer);

}  // namespace eng::devconsole
