// The update provider: creation and adoption, duplicate handling, dispatch order and
// snapshots, failing handlers, and its end (destruction, engine shutdown).
#include "core/update_provider.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/updatable_behaviour.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/scene_object.h"
#include "utils/nimbrel_log.h"

namespace update_provider_test {
namespace {

using Corvane::Common::UpdatableBehaviour;
using Corvane::Common::UpdateHandler;
using Corvane::Common::UpdateProvider;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Collects the engine's warnings, errors and exceptions for as long as it lives. The handler holds
// `this`, so the object has to stay where it was built, and the destructor must remove the handler
// before the list goes.
struct Capture {
    Capture() {
        id = eng::Log::AddHandler([this](const std::string& text, const std::string&, eng::LogType type) {
            // Entries read like "Error: text", the form the tests compare against. Plain log
            // messages are left out, so an empty list means nothing was complained about.
            if (type != eng::LogType::Log) problems.push_back(eng::LogTypeName(type) + ": " + text);
        });
    }
    ~Capture() { eng::Log::RemoveHandler(id); }
    std::vector<std::string> problems;  // warnings, errors, exceptions
    int id = 0;
};

// Counts what the provider hands it; subscribes to the lists named at construction.
class Counter : public UpdatableBehaviour {
public:
    int updates = 0, fixedUpdates = 0, lateUpdates = 0;
    // No frame here passes a negative time, so -1 means that no update has arrived.
    float lastDt = -1;

protected:
    void OnProviderUpdate(float dt) override {
        ++updates;
        lastDt = dt;
    }
    void OnProviderFixedUpdate() override { ++fixedUpdates; }
    void OnProviderLateUpdate() override { ++lateUpdates; }
};

// Unsubscribes when destroyed (as every UpdatableBehaviour does) and records, in
// variables that outlive the engine, whether a provider is alive right after.
class ShutdownProbe : public UpdatableBehaviour {
public:
    // Keeps the addresses of both variables and writes to them while the engine shuts down, so
    // they must be declared outside the engine's scope.
    ShutdownProbe(bool& aliveAfterUnsubscribe, int& updates)
        : _aliveAfterUnsubscribe(&aliveAfterUnsubscribe), _updates(&updates) {}

protected:
    void OnProviderUpdate(float) override { ++*_updates; }
    void OnProviderFixedUpdate() override {}
    void OnProviderLateUpdate() override {}
    void OnDestroy() override {
        // The base call does the unsubscribing, so it has to come first; the check after it then
        // shows whether unsubscribing brought a provider to life.
        UpdatableBehaviour::OnDestroy();
        *_aliveAfterUnsubscribe = UpdateProvider::IsAlive();
    }

private:
    bool* _aliveAfterUnsubscribe;
    int* _updates;
};

class UpdateProviderTest : public ::testing::Test {
protected:
    // 0.02 s frames: one physics step per frame.
    void Frames(int count) {
        for (int i = 0; i < count; ++i) engine.Frame(0.02);
    }
    // The counter belongs to its scene object, so the reference must not be used once that object
    // has been destroyed.
    Counter& MakeCounter(const std::string& name = "Counter") {
        return eng::SceneObject::Create(name).AddComponent<Counter>();
    }
    // A handler that appends `name` to `calls`, identified by (this fixture, `name`'s address).
    UpdateHandler<float> Recorder(const std::string& name) {
        // Two calls with the same string object give equal handlers, which is how a freshly made
        // one can remove an earlier one. The name is captured by reference, so pass a fixture
        // member, not a literal or a temporary.
        return UpdateHandler<float>(this, &name, [this, &name](float) { calls.push_back(name); });
    }

    // Declared before the engine, so it is built first and destroyed after it, and hears what the
    // engine logs while starting and stopping.
    Capture log;
    eng::Engine engine;
    std::vector<std::string> calls;
    // Members rather than literals at the call, because the address of each string is part of a
    // handler's identity.
    const std::string first = "first", second = "second", third = "third";
};

TEST_F(UpdateProviderTest, InstanceMakesOnePersistentProviderOnFirstUseOnly) {
    EXPECT_FALSE(UpdateProvider::IsAlive());
    EXPECT_EQ(UpdateProvider::TryInstance(), nullptr);
    EXPECT_TRUE(engine.AllRoots().empty()) << "asking whether it is alive must not create it";

    UpdateProvider& provider = UpdateProvider::Instance();
    EXPECT_EQ(&provider, &UpdateProvider::Instance());
    EXPECT_TRUE(UpdateProvider::IsAlive());
    EXPECT_EQ(provider.GameObject().Name(), "UpdateProvider");
    EXPECT_EQ(&provider.GameObject().GetScene(), &engine.PersistentScene());
    EXPECT_EQ(engine.AllRoots().size(), 1u);
}

TEST_F(UpdateProviderTest, AProviderPlacedByHandIsAdoptedWithAnError) {
    auto& placed = eng::SceneObject::Create("Managers").AddComponent<UpdateProvider>();
    EXPECT_FALSE(UpdateProvider::IsAlive()) << "not the provider until Instance adopts it";

    // Instance has to find the component already in the scene instead of making a second one, move
    // its object to the persistent scene and log one error.
    EXPECT_EQ(&UpdateProvider::Instance(), &placed);
    EXPECT_TRUE(UpdateProvider::IsAlive());
    EXPECT_EQ(&placed.GameObject().GetScene(), &engine.PersistentScene());
    // The expected log depends on a compile-time switch, so the test holds whether or not the
    // build writes these messages.
    if constexpr (Nimbrel::Utils::NimbrelLog::WritesEnabled) {
        EXPECT_THAT(log.problems, ElementsAre("Error: Dont create UpdateProvider manually"));
    } else {
        EXPECT_THAT(log.problems, IsEmpty()) << "the shipped log gate drops the write";
    }
}

TEST_F(UpdateProviderTest, SubscribingTheSameBehaviourTwiceYieldsOneCallPerFrame) {
    Counter& counter = MakeCounter();
    for (int i = 0; i < 2; ++i) {
        counter.SubscribeUpdate();
        counter.SubscribeFixedUpdate();
        counter.SubscribeLateUpdate();
    }
    Frames(1);  // the new provider starts in the update phase, after this frame's physics step
    // The first frame is not representative, so counting starts again after it. From here each
    // 0.02 s frame brings one call of each kind: three frames give 3, where a double subscription
    // would give 6.
    counter.updates = counter.fixedUpdates = counter.lateUpdates = 0;
    Frames(3);
    EXPECT_EQ(counter.updates, 3);
    EXPECT_EQ(counter.fixedUpdates, 3);
    EXPECT_EQ(counter.lateUpdates, 3);
    EXPECT_FLOAT_EQ(counter.lastDt, 0.02f);
}

TEST_F(UpdateProviderTest, EventStyleAdditionsAreNotCheckedForDuplicatesAndRemoveOneAtATime) {
    UpdateProvider& provider = UpdateProvider::Instance();
    provider.OnUpdate += Recorder(first);
    provider.OnUpdate += Recorder(first);
    // Subscribing compares identities and += does not, so the list holds two equal entries rather
    // than three, and one frame calls the recorder twice.
    provider.SubscribeUpdate(Recorder(first));  // already there: ignored
    Frames(1);
    EXPECT_THAT(calls, ElementsAre("first", "first"));

    calls.clear();
    // Takes out one of the two equal entries, so the next frame still calls the recorder once.
    provider.OnUpdate -= Recorder(first);
    provider.UnSubscribeUpdate(Recorder(second));  // absent: nothing
    Frames(1);
    EXPECT_THAT(calls, ElementsAre("first"));
}

TEST_F(UpdateProviderTest, ADispatchWalksTheListAsItStoodWhenItBegan) {
    UpdateProvider& provider = UpdateProvider::Instance();
    bool changed = false;
    // Frame one walks [changer, second], even though the changer has by then removed the second
    // and added the third. Frame two walks the edited list, [changer, third]. The address of
    // `changed` serves as this handler's identity.
    provider.SubscribeUpdate(UpdateHandler<float>(this, &changed, [&](float) {
        calls.push_back("changer");
        if (changed) return;
        changed = true;
        provider.UnSubscribeUpdate(Recorder(second));
        provider.SubscribeUpdate(Recorder(third));
    }));
    provider.SubscribeUpdate(Recorder(second));
    Frames(2);
    EXPECT_THAT(calls, ElementsAre("changer", "second", "changer", "third"));
}

TEST_F(UpdateProviderTest, AThrowingHandlerEndsThatDispatchAndTheFrameGoesOn) {
    UpdateProvider& provider = UpdateProvider::Instance();
    Counter& late = MakeCounter();
    late.SubscribeLateUpdate();
    provider.SubscribeUpdate(Recorder(first));
    // Its value is never read; its address tells the throwing handler apart from the recorders.
    int throwKey = 0;
    provider.SubscribeUpdate(
        UpdateHandler<float>(this, &throwKey, [](float) { throw std::runtime_error("handler broke"); }));
    provider.SubscribeUpdate(Recorder(third));
    // Two frames show that a handler which throws stays subscribed: it throws again in the second,
    // so the log holds two exceptions and the third recorder is never reached.
    Frames(2);

    EXPECT_THAT(calls, ElementsAre("first", "first")) << "handlers after the failing one wait";
    EXPECT_EQ(late.lateUpdates, 2) << "the rest of the frame runs";
    EXPECT_THAT(log.problems, ElementsAre("Exception: std::runtime_error: handler broke",
                                          "Exception: std::runtime_error: handler broke"));
}

TEST_F(UpdateProviderTest, ADestroyedBehaviourLeavesAllThreeListsAndAFrameThenCallsNobody) {
    Counter& counter = MakeCounter();
    counter.SubscribeUpdate();
    counter.SubscribeFixedUpdate();
    counter.SubscribeLateUpdate();
    UpdateProvider& provider = UpdateProvider::Instance();
    engine.Destroy(counter.GameObject());
    // The lists are looked at after a frame has passed, by when the destruction has been carried
    // out and the counter has unsubscribed.
    Frames(1);
    // The counts cannot be negative, so a sum of zero proves that each list is empty.
    EXPECT_EQ(provider.OnUpdate.Count() + provider.OnFixedUpdate.Count() + provider.OnLateUpdate.Count(), 0u);
    Frames(1);  // nothing to call, nothing to complain about
    EXPECT_THAT(log.problems, IsEmpty());
}

TEST_F(UpdateProviderTest, AfterDestructionALaterInstanceCreatesANewProvider) {
    UpdateProvider& old = UpdateProvider::Instance();
    // Copied now because `old` must not be touched once its object is gone. Ids are compared
    // rather than addresses, as memory can be reused.
    const int oldId = old.GetInstanceID();
    engine.Destroy(old.GameObject());
    UpdateProvider& replacement = UpdateProvider::Instance();  // the old one is on its way out
    EXPECT_NE(replacement.GetInstanceID(), oldId);

    Counter& counter = MakeCounter();
    counter.SubscribeUpdate();
    Frames(2);
    EXPECT_TRUE(UpdateProvider::IsAlive()) << "the old provider's end must not end its successor";
    EXPECT_EQ(UpdateProvider::Instance().GetInstanceID(), replacement.GetInstanceID());
    // Asks for at least one of the two frames, leaving open whether the replacement already
    // dispatches in the first.
    EXPECT_GE(counter.updates, 1);
}

TEST_F(UpdateProviderTest, AfterTheProviderIsDestroyedUnsubscribingCreatesNone) {
    Counter& counter = MakeCounter();
    counter.SubscribeUpdate();
    engine.Destroy(UpdateProvider::Instance().GameObject());
    Frames(1);
    EXPECT_FALSE(UpdateProvider::IsAlive());
    // The counter joined only the update list, so the other two calls also cover leaving a list it
    // never joined. None of the three may bring a provider back.
    counter.UnsubscribeUpdate();
    counter.UnsubscribeFixedUpdate();
    counter.UnsubscribeLateUpdate();
    EXPECT_FALSE(UpdateProvider::IsAlive());
    EXPECT_EQ(engine.AllRoots().size(), 1u) << "only the counter's object";
}

TEST(UpdateProviderShutdown, UnsubscribingDuringShutdownNeitherCreatesAProviderNorFails) {
    Capture log;
    // Starts as true, so the false expected at the end also proves that the probe's OnDestroy ran.
    bool aliveAfterUnsubscribe = true;
    int updates = 0;
    {
        // The engine lives in an inner block so that its shutdown finishes while the log and both
        // variables still exist to be checked.
        eng::Engine engine;
        UpdateProvider::Instance();  // the first persistent root: it goes first at shutdown
        auto& kept = eng::SceneObject::Create("Kept");
        kept.AddComponent<ShutdownProbe>(aliveAfterUnsubscribe, updates).SubscribeUpdate();
        // Made persistent after the provider, so at shutdown this object is destroyed when the
        // provider has already gone, which is the case under test.
        kept.MarkDontDestroyOnLoad();
        engine.Frame(0.02);
    }
    EXPECT_EQ(updates, 1);
    EXPECT_FALSE(aliveAfterUnsubscribe) << "unsubscribing must not have made a new provider";
    EXPECT_FALSE(UpdateProvider::IsAlive());
    EXPECT_THAT(log.problems, IsEmpty());
}

}  // namespace
}  // namespace update_provider_test
