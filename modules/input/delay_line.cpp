#include "modules/input/delay_line.h"

#include <memory>

#include "engine/async/main_loop.h"
#include "engine/rx/unit.h"

namespace Corvane::Common::Modules::Input {

eng::rx::Disposable EveryFrameDelayed(double delay, std::function<void()> action) {
    auto& loop = eng::async::MainLoop::Current();
    auto line = std::make_shared<DelayLine<eng::rx::Unit>>(delay);
    auto* clock = &loop;
    // The per-frame stream ends when the loop goes, so `clock` is never read after that.
    return loop.EveryUpdate().Subscribe([line, clock, action = std::move(action)](const eng::rx::Unit&) {
        const double now = clock->Now(eng::async::TimeKind::Game);
        line->Push(now, eng::rx::Unit{});
        line->DeliverDue(now, [&](const eng::rx::Unit&) { action(); });
    });
}

}  // namespace Corvane::Common::Modules::Input
