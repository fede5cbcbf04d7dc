/*
 * Feeds a callback one value per frame along a straight line, timed by the engine's clock.
 */
#include "startup/fill_crawl.h"

#include "engine/async/awaiters.h"
#include "engine/engine.h"

namespace Nimbrel::HyperCasualTemplate::Initialization {

namespace {

float FrameTime() {
    auto* engine = eng::Engine::TryCurrent();
    return engine != nullptr ? static_cast<float>(engine->GetTime().deltaTime) : 0.0f;
}

}  // namespace

// From 0.2 to 0.6 over 2 seconds, a clock of 0.5 gives 0.2 + 0.4 * 0.25 = 0.3.
eng::async::Task<> CrawlFill(std::function<void(float)> set, float from, float to, float duration) {
    float elapsed = 0;
    while (elapsed < duration) {
        set(from + (to - from) * (elapsed / duration));
        co_await eng::async::NextFrame();
        elapsed += FrameTime();
    }
    set(to);
}

}  // namespace Nimbrel::HyperCasualTemplate::Initialization
