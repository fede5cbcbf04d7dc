#pragma once
// Tells the executable whether the start-up failed: the loading screen shows its failure
// text in the game's window, which a run without one (a tool, a test, CI) never sees.
#include <functional>

#include "engine/async/routine.h"

namespace duelwise {

// From the frame after it is made, checks once per frame the LoadingScreen of the loading
// scene (kLoadingScene, as BootStartup loaded it). When the screen has completed showing
// LoadingScreen::kFailedTerm, Failed() turns true and `onFailure` runs once, in that frame.
// The watch ends then, or when the loading scene is gone (the start-up handed over).
// Make it after the boot and drop it before the driver goes.
class StartupWatch {
public:
    explicit StartupWatch(std::function<void()> onFailure);
    ~StartupWatch();
    StartupWatch(const StartupWatch&) = delete;
    StartupWatch& operator=(const StartupWatch&) = delete;

    bool Failed() const { return _failed; }

private:
    bool Check();  // true once nothing more is to be watched

    std::function<void()> _onFailure;
    bool _failed = false;
    eng::async::Routine _routine;
};

}  // namespace duelwise
