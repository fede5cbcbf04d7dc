/*
 * Runs a routine that calls Check once a frame until it returns true, either because the loading
 * screen is gone or because it ended on the failure text.
 */
#include "app/startup_watch.h"

#include "app/boot.h"
#include "engine/async/awaiters.h"
#include "engine/scene/scene_manager.h"
#include "startup/loading_screen.h"

namespace duelwise {

using Nimbrel::HyperCasualTemplate::Initialization::LoadingScreen;

StartupWatch::StartupWatch(std::function<void()> onFailure) : _onFailure(std::move(onFailure)) {
    // `watch` is a raw pointer on purpose: the destructor disposes the routine before it goes.
    _routine = eng::async::StartRoutine(
        [](StartupWatch* watch) -> eng::async::Task<> {
            do {
                co_await eng::async::NextFrame();
            } while (!watch->Check());
        }(this),
        "StartupWatch");
}

StartupWatch::~StartupWatch() { _routine.Dispose(); }

bool StartupWatch::Check() {
    const eng::Scene* loading = eng::SceneManager::GetSceneByName(kLoadingScene);
    const LoadingScreen* screen = loading != nullptr ? FindLoadingScreen(*loading) : nullptr;
    if (screen == nullptr) return true;
    // A screen that completed with another term is still watched, until its scene goes.
    if (!screen->IsLoadingComplete() || screen->StatusTerm() != LoadingScreen::kFailedTerm) return false;
    // Set before the callback runs, so that Failed() is already true inside it.
    _failed = true;
    if (_onFailure) _onFailure();
    return true;
}

}  // namespace duelwise
