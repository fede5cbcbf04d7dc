#pragma once
// Stream helpers of the common library: scenarios and throttled clicks.
#include <memory>
#include <utility>

#include "core/scenario.h"
#include "engine/async/main_loop.h"
#include "engine/exceptions.h"
#include "engine/rx/observable.h"

namespace Corvane::Common::Extensions {

class IObservableExtensions {
public:
    // Seconds a throttled click blocks further clicks.
    static constexpr double ClickThrottleSeconds = 0.5;

    // Subscribes `scenario->Run` to `source`; the subscription keeps the scenario alive.
    // Throws ArgumentNullException("scenario") for null.
    template <class T>
    static eng::rx::Disposable SubscribeScenario(const eng::rx::Observable<T>& source,
                                                 std::shared_ptr<Scenario<T>> scenario) {
        if (!scenario) throw eng::ArgumentNullException("scenario");
        return source.Subscribe([scenario = std::move(scenario)](const T& value) { scenario->Run(value); });
    }

    // A button's clicks with throttle-first of 0.5 s on game time: a click gets through,
    // every further click in the next 0.5 s is dropped. There is no UI button type yet,
    // so this takes the button's click stream itself.
    template <class T>
    static eng::rx::Observable<T> OnThrottledClickAsObservable(const eng::rx::Observable<T>& clicks) {
        // The clock is looked up per subscription: a stream built before the engine
        // (or outliving one) must not hold a dead loop's scheduler.
        return eng::rx::Observable<T>([clicks](eng::rx::Observer<T> o) {
            auto& clock = eng::async::MainLoop::Current().Scheduler(eng::async::TimeKind::Game);
            return clicks.ThrottleFirst(ClickThrottleSeconds, clock).Subscribe(std::move(o));
        });
    }
};

}  // namespace Corvane::Common::Extensions
