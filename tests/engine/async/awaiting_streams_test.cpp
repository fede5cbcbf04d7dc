// Awaiting the first value of a stream, the way managers await their contracts.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>

#include "engine/async/async.h"
#include "engine/engine.h"
#include "engine/rx/reactive_property.h"
#include "engine/rx/subject.h"
#include "engine/support/log_capture.h"

namespace {

using eng::Engine;
using eng::async::Task;
namespace async = eng::async;
namespace rx = eng::rx;

// A minimal stand-in for the contract container: ResolveAsync yields the registered
// contract at once, or the first one registered later, then completes.
class FakeContainer {
public:
    // The lookup runs when somebody subscribes, not when ResolveAsync is called, so a contract
    // registered in between is still found. The observable keeps a plain pointer to the container,
    // which must outlive it.
    template <class T>
    rx::Observable<std::shared_ptr<T>> ResolveAsync() {
        return rx::Observable<std::shared_ptr<T>>([this](rx::Observer<std::shared_ptr<T>> o) -> rx::Disposable {
            auto it = _contracts.find(typeid(T));
            if (it != _contracts.end()) {
                // The cast back from void fits because Register filed the contract under the same
                // typeid(T).
                o.OnNext(std::static_pointer_cast<T>(it->second));
                o.OnCompleted();
                return {};
            }
            return _registered.AsObservable()
                .Where([](const std::shared_ptr<void>& c) { return c != nullptr; })
                .Select([](const std::shared_ptr<void>& c) { return std::static_pointer_cast<T>(c); })
                .Take(1)
                .Subscribe(o);
        });
    }
    template <class T>
    void Register(std::shared_ptr<T> contract) {
        // Stored before it is announced: OnNext resumes waiting routines on the spot, and one that
        // resolves the same type again must find it in the map.
        _contracts[typeid(T)] = contract;
        _registered.OnNext(contract);
    }
    // Falls back to 0 after a registration because Take(1) ends the subscription with its first
    // value.
    std::size_t Waiting() const { return _registered.ObserverCount(); }

private:
    std::unordered_map<std::type_index, std::shared_ptr<void>> _contracts;
    rx::Subject<std::shared_ptr<void>> _registered;
};

// The tests register 5 or 7, so a result of 3 or 0 would show that the registered object was not
// the one received.
struct CConfig {
    int lives = 3;
};

// Writes `step` on both sides of the await so that a test can see where the routine stands. The
// pointers are kept in the coroutine's frame, so what they point to must outlive the routine.
Task<> ManagerEnable(FakeContainer* container, int* lives, std::string* step) {
    *step = "awaiting";
    auto c = co_await container->ResolveAsync<CConfig>();
    *lives = c->lives;
    *step = "registered";
}

TEST(AwaitingStreams, AManagerAwaitingAContractResumesInsideTheRegistration) {
    Engine engine;
    FakeContainer container;
    int lives = 0;
    std::string step;
    auto r = async::StartRoutine(ManagerEnable(&container, &lives, &step));
    // StartRoutine has already run the body up to its first wait, without a frame.
    EXPECT_EQ(step, "awaiting");
    engine.Frame(0.016);
    EXPECT_EQ(step, "awaiting");
    container.Register(std::make_shared<CConfig>(CConfig{5}));
    // No frame ran since the registration: Register's OnNext carried the routine to its end before
    // returning.
    EXPECT_EQ(step, "registered");
    EXPECT_EQ(lives, 5);
    EXPECT_EQ(container.Waiting(), 0u);
    EXPECT_TRUE(r.Done());
}

TEST(AwaitingStreams, AContractRegisteredAlreadyIsTakenWithoutWaitingAFrame) {
    Engine engine;
    FakeContainer container;
    container.Register(std::make_shared<CConfig>(CConfig{7}));
    int lives = 0;
    std::string step;
    auto r = async::StartRoutine(ManagerEnable(&container, &lives, &step));
    EXPECT_EQ(step, "registered");
    EXPECT_EQ(lives, 7);
}

// Takes the observable by value so that the routine's frame owns it while waiting. A failure of
// the stream arrives as an exception at the co_await and is kept as text.
Task<> AwaitFirst(rx::Observable<int> source, int* got, std::string* error) {
    try {
        *got = co_await source;
    } catch (const std::exception& e) {
        *error = e.what();
    }
}

TEST(AwaitingStreams, AwaitingAPropertyTakesItsCurrentValueAtOnce) {
    Engine engine;
    rx::ReactiveProperty<int> p(42);
    int got = 0;
    std::string error;
    auto r = async::StartRoutine(AwaitFirst(p.AsObservable(), &got, &error));
    EXPECT_EQ(got, 42);
    // A property does not end after its value, so the await itself has to unsubscribe once it has
    // one.
    EXPECT_EQ(p.ObserverCount(), 0u);
}

TEST(AwaitingStreams, AStreamThatEndsWithoutAValueOrWithAnErrorRaisesInsideTheRoutine) {
    Engine engine;
    struct Case {
        std::string name;
        std::function<void(rx::Subject<int>&)> end;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"completion", [](rx::Subject<int>& s) { s.OnCompleted(); }, "completed without a value"},
        {"error", [](rx::Subject<int>& s) { s.OnError(std::make_exception_ptr(std::runtime_error("offline"))); },
         "offline"},
    };
    for (const auto& c : cases) {
        // A fresh subject for each case, since a completed or failed one can't be used again.
        rx::Subject<int> s;
        int got = 0;
        std::string error;
        auto r = async::StartRoutine(AwaitFirst(s.AsObservable(), &got, &error));
        // The routine is resumed from inside this call, so the checks need no frame.
        c.end(s);
        EXPECT_NE(error.find(c.expected), std::string::npos) << c.name << ": " << error;
        EXPECT_TRUE(r.Done()) << c.name;
    }
}

}  // namespace
