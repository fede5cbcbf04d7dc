// The event bus: default and per-object collections, listener identity and order, changes
// made by listeners while they are being called, and every misuse it logs.
#include "utils/broadcaster.h"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/engine.h"
#include "engine/scene_object.h"
#include "engine/support/log_capture.h"
#include "broadcaster_log_lines.h"
#include "utils/broadcaster_event_codes.h"

namespace broadcaster_test {

using Nimbrel::Utils::Broadcaster;
using Nimbrel::Utils::BroadcasterEventCodes;
using Nimbrel::Utils::BroadcasterListener;
using Nimbrel::Utils::EventParams;

// Writes its name and the first argument it reads into a shared journal.
class Recorder {
public:
    // The journal is kept by reference, so recorders sharing one write into it in the order they
    // are called. It must outlive them.
    Recorder(std::string name, std::vector<std::string>& journal) : _name(std::move(name)), _journal(journal) {}
    // `args` is this call's own copy, so reading moves no other listener's cursor. Recorder "a"
    // given an unread 1 writes "a:1"; an argument that is not an int is written as 0.
    void OnEvent(EventParams args) { _journal.push_back(_name + ":" + std::to_string(args.Next<int>())); }
    void OnOther(EventParams) { _journal.push_back(_name + ":other"); }

private:
    std::string _name;
    std::vector<std::string>& _journal;
};

// A listener whose owning type is a base: the derived and the base view are one receiver.
class DerivedRecorder : public Recorder {
public:
    using Recorder::Recorder;
};

// Has no receiver, so two bindings of it are equal by the function alone.
void FreeListener(EventParams) {}

// Stands in for the game manager: it hears the end of loading and reads no arguments.
class LobbyOpener {
public:
    void OnLoadingQueueFinished(EventParams args) {
        ++heard;
        argumentCount = args.Count();
    }
    int heard = 0;
    // Starts at a count the test does not send, so a 0 afterwards proves that the handler set it.
    std::uint32_t argumentCount = 99;
};

class Marker : public eng::Behaviour {};

// The expected log texts spell out 7 and 9, so changing either code means changing those texts
// too.
constexpr std::int32_t kCode = 7;
constexpr std::int32_t kOtherCode = 9;

class BroadcasterTest : public ::testing::Test {
protected:
    // The operation is a template argument and the receiver may be of a derived type. The listener
    // refers to the receiver and does not copy it, so the receiver must live for as long as the
    // listener can be called.
    template <auto Method, class R>
    static BroadcasterListener Bound(R& receiver) {
        return BroadcasterListener::Bind<Method>(receiver);
    }
    // Makes a new listener each time. The tests remove with a second one and so rely on equality
    // by receiver and operation.
    BroadcasterListener Listener(Recorder& r) { return Bound<&Recorder::OnEvent>(r); }

    std::vector<std::string> Errors() const { return ErrorLines(log); }

    eng::Engine engine;
    dwtest::LogCapture log;
    Broadcaster bus;
    // Must come before the two recorders: they hold a reference to it, and reverse destruction
    // lets it outlive them.
    std::vector<std::string> journal;
    Recorder a{"a", journal};
    Recorder b{"b", journal};
};

TEST_F(BroadcasterTest, InvokingACodeWithoutDefaultListenersDoesNothingAndLogsNothing) {
    auto& target = eng::SceneObject::Create("Target");
    // Two near misses: the right code but on an object, then the default collection but under
    // another code.
    bus.AddListener(&target, kCode, Listener(a));
    bus.AddListener(kOtherCode, Listener(b));

    bus.Invoke(kCode, EventParams(1));

    EXPECT_TRUE(journal.empty());
    EXPECT_TRUE(log.messages.empty());
}

TEST_F(BroadcasterTest, ListenersAreCalledInTheOrderAddedEachReadingFromTheInvokersCursor) {
    bus.AddListener(kCode, Listener(a));
    bus.AddListener(kCode, Listener(b));
    EventParams args(1, 2);
    args.Next<int>();  // the invoker has read the first argument already

    // The cursor stands at 1, so both listeners read the 2. If they shared one cursor, the second
    // would read past the end and write 0.
    bus.Invoke(kCode, args);

    EXPECT_EQ(journal, (std::vector<std::string>{"a:2", "b:2"}));
    EXPECT_EQ(args.CurrentPosition(), 1u) << "listeners read their own copies";
}

TEST_F(BroadcasterTest, AListenerAddedTwiceIsCalledTwiceAndOneRemovalLeavesOneCall) {
    bus.AddListener(kCode, Listener(a));
    bus.AddListener(kCode, Listener(a));
    bus.Invoke(kCode, EventParams(1));
    EXPECT_EQ(journal, (std::vector<std::string>{"a:1", "a:1"}));

    journal.clear();
    // A newly made listener is enough, since it equals the two registered ones; one removal takes
    // away one registration.
    bus.RemoveListener(kCode, Listener(a));
    bus.Invoke(kCode, EventParams(2));
    EXPECT_EQ(journal, (std::vector<std::string>{"a:2"}));
}

TEST_F(BroadcasterTest, RemovalTakesTheLastAddedEqualListener) {
    bus.AddListener(kCode, Listener(a));
    bus.AddListener(kCode, Listener(b));
    bus.AddListener(kCode, Listener(a));

    // The list is a, b, a. Taking the last a leaves a, b; taking the first would leave b, a and
    // reverse the journal below.
    bus.RemoveListener(kCode, Listener(a));
    bus.Invoke(kCode, EventParams(1));

    EXPECT_EQ(journal, (std::vector<std::string>{"a:1", "b:1"}));
}

TEST_F(BroadcasterTest, ListenersAreEqualExactlyWhenTheyCallTheSameOperationOnTheSameReceiver) {
    DerivedRecorder derived{"d", journal};
    // The address is taken once through the derived type and once through the base, and must still
    // count as one receiver.
    Recorder& baseView = derived;
    // The two strings are the names used for printing. They play no part in equality, as the last
    // expectation shows with a second lambda under the same names.
    const auto lambda = BroadcasterListener([](EventParams) {}, "Test", "Lambda");
    // Copies of a lambda listener are equal to it, which is the way to remove one later.
    const auto lambdaCopy = lambda;

    EXPECT_EQ(Listener(a), Listener(a));
    EXPECT_NE(Listener(a), Listener(b)) << "another receiver";
    EXPECT_NE(Listener(a), Bound<&Recorder::OnOther>(a)) << "another operation";
    EXPECT_EQ(Bound<&Recorder::OnEvent>(derived), Listener(baseView)) << "one object seen as derived and as base";
    EXPECT_EQ(BroadcasterListener::Bind<&FreeListener>(), BroadcasterListener::Bind<&FreeListener>());
    EXPECT_EQ(lambda, lambdaCopy);
    EXPECT_NE(lambda, BroadcasterListener([](EventParams) {}, "Test", "Lambda")) << "a lambda has no receiver to compare";
}

TEST_F(BroadcasterTest, RemovingWhatIsNotRegisteredDoesNothing) {
    bus.AddListener(kCode, Listener(a));
    auto& target = eng::SceneObject::Create("Target");

    // Three ways to miss: a listener that was not added, a code without listeners, and an object
    // without a collection. None of them may disturb the one registration or write to the log.
    bus.RemoveListener(kCode, Listener(b));
    bus.RemoveListener(kOtherCode, Listener(a));
    bus.RemoveListener(&target, kCode, Listener(a));
    bus.Invoke(kCode, EventParams(1));

    EXPECT_EQ(journal, (std::vector<std::string>{"a:1"}));
    EXPECT_TRUE(log.messages.empty());
}

TEST_F(BroadcasterTest, SetListenerSubscribesOrUnsubscribesOnTheDefaultCollection) {
    bus.SetListener(true, kCode, Listener(a));
    bus.Invoke(kCode, EventParams(1));
    // The flag alone turns the same call from adding into removing, so only the first invocation
    // is heard.
    bus.SetListener(false, kCode, Listener(a));
    bus.Invoke(kCode, EventParams(2));

    EXPECT_EQ(journal, (std::vector<std::string>{"a:1"}));
}

TEST_F(BroadcasterTest, AfterTheLastListenerOfACodeGoesItsEntryIsGone) {
    bus.AddListener(kCode, Listener(a));
    bus.RemoveListener(kCode, Listener(a));

    // The entry itself must go. An empty list left behind would not be null and would make an
    // unused code look registered.
    EXPECT_EQ(bus.DefaultEvents().Find(kCode), nullptr);
    // The listing goes to the error log, both for the listeners' names and for this notice that
    // there are none.
    bus.PrintListenersFor(kCode);
    EXPECT_EQ(Errors(), Logged({"No listeners for event with code 7"}));
}

TEST_F(BroadcasterTest, PrintListenersForNamesEachListenersOwningTypeAndOperationInOrder) {
    DerivedRecorder derived{"d", journal};
    bus.AddListener(kCode, Listener(a));
    // OnOther is inherited, so its member pointer belongs to Recorder, and that is the type
    // printed even though it was bound through DerivedRecorder.
    bus.AddListener(kCode, Bound<&DerivedRecorder::OnOther>(derived));
    bus.AddListener(kCode, BroadcasterListener::Bind<&FreeListener>());
    // For a lambda the owner and operation are printed just as they were given.
    bus.AddListener(kCode, BroadcasterListener([](EventParams) {}, "Game::Lobby", "OnOpen"));

    bus.PrintListenersFor(kCode);

    EXPECT_EQ(Errors(), Logged({"broadcaster_test::Recorder.OnEvent", "broadcaster_test::Recorder.OnOther",
                                "broadcaster_test.FreeListener", "Game::Lobby.OnOpen"}));
}

TEST_F(BroadcasterTest, AnObjectsListenersHearOnlyInvocationsAimedAtThatObject) {
    auto& first = eng::SceneObject::Create("First");
    auto& second = eng::SceneObject::Create("Second");
    bus.AddListener(&first, kCode, Listener(a));
    bus.AddListener(&second, kCode, Listener(b));
    // Registered under the same code but without an object, to show that the two kinds of
    // collection do not hear each other's invocations.
    bus.AddListener(kCode, BroadcasterListener([this](EventParams) { journal.push_back("default"); }, "T", "D"));

    // Aimed at First, so neither Second's listener nor the default one may run; the default
    // invocation after it reaches neither object.
    bus.Invoke(&first, kCode, true, EventParams(1));
    bus.Invoke(kCode, EventParams(2));

    EXPECT_EQ(journal, (std::vector<std::string>{"a:1", "default"}));
}

TEST_F(BroadcasterTest, AnInvocationThroughAComponentReachesItsObjectsListeners) {
    auto& target = eng::SceneObject::Create("Target");
    auto& marker = target.AddComponent<Marker>();
    bus.AddListener(&target, kCode, Listener(a));

    // The component only leads to its object: the listener was registered for Target and not for
    // the marker.
    bus.Invoke(&marker, kCode, true, EventParams(3));

    EXPECT_EQ(journal, (std::vector<std::string>{"a:3"}));
}

TEST_F(BroadcasterTest, ObjectTargetedInvocationsReportAMissingReceiverOnlyWhenOneIsRequired) {
    auto& registered = eng::SceneObject::Create("Registered");
    auto& stranger = eng::SceneObject::Create("Stranger");
    bus.AddListener(&registered, kCode, Listener(a));

    // Two different misses: an object with no collection at all, and a known object without an
    // entry for this code. With `false` both pass without a log line.
    bus.Invoke(&stranger, kCode, false, EventParams(1));
    bus.Invoke(&registered, kOtherCode, false, EventParams(1));
    EXPECT_TRUE(log.messages.empty());

    // The same two misses with a receiver required. Each has its own message, the first naming the
    // object, the second the code as well.
    bus.Invoke(&stranger, kCode, true, EventParams(1));
    bus.Invoke(&registered, kOtherCode, true, EventParams(1));
    EXPECT_EQ(Errors(), Logged({"Target game object Stranger doesn't registered",
                                "Unable to find any event with code 9 that is registered for game object Registered"}));
    EXPECT_TRUE(journal.empty());
}

TEST_F(BroadcasterTest, AfterAnObjectsLastListenerGoesItsCollectionIsGone) {
    auto& target = eng::SceneObject::Create("Target");
    bus.AddListener(&target, kCode, Listener(a));
    bus.AddListener(&target, kOtherCode, Listener(a));
    bus.RemoveListener(&target, kCode, Listener(a));
    // Removing the first code's last listener drops only that entry. The collection must stay for
    // the other code, and the test cannot go on without it.
    ASSERT_NE(bus.ObjectEvents(target.GetInstanceID()), nullptr) << "one entry is left";

    bus.RemoveListener(&target, kOtherCode, Listener(a));
    EXPECT_EQ(bus.ObjectEvents(target.GetInstanceID()), nullptr);
    // With its collection gone, the object is reported just like one that was never registered.
    bus.Invoke(&target, kCode, true, EventParams(1));
    EXPECT_EQ(Errors(), Logged({"Target game object Target doesn't registered"}));
}

TEST_F(BroadcasterTest, AnAbsentTargetIsLoggedAndChangesNothing) {
    const eng::SceneObject* none = nullptr;
    const eng::Component* noComponent = nullptr;
    auto& doomed = eng::SceneObject::Create("Doomed");
    auto& doomedMarker = eng::SceneObject::Create("Holder").AddComponent<Marker>();
    // Destroyed but not yet freed, as no frame runs in this test. The pointers can still be passed
    // on, and the bus must treat them like null.
    engine.Destroy(doomed);
    engine.Destroy(doomedMarker);

    // The cast gives both elements the same pointer type, which the list needs for its type to be
    // deduced.
    for (const eng::SceneObject* target : {none, static_cast<const eng::SceneObject*>(&doomed)}) {
        bus.AddListener(target, kCode, Listener(a));
        bus.RemoveListener(target, kCode, Listener(a));
        bus.Invoke(target, kCode, true, EventParams(1));
    }
    bus.Invoke(noComponent, kCode, true, EventParams(1));
    bus.Invoke(&doomedMarker, kCode, true, EventParams(1));

    const std::vector<std::string> perTarget = {"Trying to add listener, but target game object in null",
                                                "Trying to remove listener, but target game object in null",
                                                "Target game object is null"};
    // The three messages come once for the null object and once for the destroyed one, followed by
    // one for each of the two components: 3 * 2 + 2 = 8 lines.
    std::vector<std::string> expected = perTarget;
    expected.insert(expected.end(), perTarget.begin(), perTarget.end());
    expected.insert(expected.end(), {"Target component is null", "Target component is null"});
    EXPECT_EQ(Errors(), Logged(expected));
    // The refused AddListener calls must not leave an empty collection behind under the object's
    // id.
    EXPECT_EQ(bus.ObjectEvents(doomed.GetInstanceID()), nullptr);
    EXPECT_TRUE(journal.empty());
}

TEST_F(BroadcasterTest, ADestroyedObjectsListenersStayButInvocationsAimedAtItAreRefused) {
    auto& target = eng::SceneObject::Create("Target");
    // Read while the object exists, because after the frame below `target` may no longer be
    // touched.
    const int id = target.GetInstanceID();
    bus.AddListener(&target, kCode, Listener(a));
    engine.Destroy(target);

    bus.Invoke(&target, kCode, true, EventParams(1));
    engine.Frame(0.016);  // the object is freed at the end of the frame

    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(Errors(), Logged({"Target game object is null"}));
    // Collections are kept by instance id, so the registration outlasts its object until it is
    // removed or the bus is cleared.
    ASSERT_NE(bus.ObjectEvents(id), nullptr);
    bus.ClearAndRemoveAllListeners();
    EXPECT_EQ(bus.ObjectEvents(id), nullptr);
}

TEST_F(BroadcasterTest, ClearAndRemoveAllListenersEmptiesEveryCollection) {
    auto& target = eng::SceneObject::Create("Target");
    bus.AddListener(kCode, Listener(a));
    bus.AddListener(&target, kCode, Listener(b));

    bus.ClearAndRemoveAllListeners();
    bus.Invoke(kCode, EventParams(1));
    // With `false` the missing receiver, which is the expected outcome here, is not reported.
    bus.Invoke(&target, kCode, false, EventParams(1));

    EXPECT_TRUE(journal.empty());
    EXPECT_TRUE(bus.DefaultEvents().IsEmpty());
    EXPECT_EQ(bus.ObjectEvents(target.GetInstanceID()), nullptr);
}

// Listeners that change the bus while it calls them: the list of the running invocation
// was captured when it started.
class ListenersChangingTheBus : public BroadcasterTest {
protected:
    // A listener that removes itself, from `target`'s collection or the default one.
    BroadcasterListener SelfRemoving(const eng::SceneObject* target) {
        // The lambda looks `self` up when it is called, so the optional must still hold this same
        // listener by then. A second call of SelfRemoving would replace it, which limits a test to
        // one such listener.
        self = BroadcasterListener(
            [this, target](EventParams) {
                journal.push_back("self");
                if (target != nullptr) {
                    bus.RemoveListener(target, kCode, *self);
                } else {
                    bus.RemoveListener(kCode, *self);
                }
            },
            "Test", "SelfRemoving");
        // Returns a copy that equals the one kept in `self`, so the removal finds what the test
        // registered.
        return *self;
    }
    // A lambda listener is removed through a copy of itself.
    std::optional<BroadcasterListener> self;
};

TEST_F(ListenersChangingTheBus, ASelfRemovingListenerIsCalledOnceInItsInvocationAndNeverAfter) {
    bus.AddListener(kCode, SelfRemoving(nullptr));
    // Placed behind the self-removing listener: if the removal shifted the list being walked, this
    // one would be skipped and "a:1" would be absent.
    bus.AddListener(kCode, Listener(a));

    bus.Invoke(kCode, EventParams(1));
    bus.Invoke(kCode, EventParams(2));

    EXPECT_EQ(journal, (std::vector<std::string>{"self", "a:1", "a:2"}));
}

TEST_F(ListenersChangingTheBus, AListenerAddedDuringAnInvocationIsCalledFromTheNextOne) {
    bool added = false;
    bus.AddListener(kCode, BroadcasterListener(
                               [&](EventParams) {
                                   // Without the guard each invocation would add another b, and
                                   // the calls would grow from one to the next.
                                   if (!added) bus.AddListener(kCode, Listener(b));
                                   added = true;
                               },
                               "Test", "Adding"));

    bus.Invoke(kCode, EventParams(1));
    // The new listener is already registered but not part of the running invocation, whose list
    // was fixed at its start.
    EXPECT_TRUE(journal.empty());
    bus.Invoke(kCode, EventParams(2));
    EXPECT_EQ(journal, (std::vector<std::string>{"b:2"}));
}

TEST_F(ListenersChangingTheBus, TheLastListenerOfAnObjectMayRemoveItselfAndWithItTheCollection) {
    auto& target = eng::SceneObject::Create("Target");
    // Its removal takes the entry and then the whole collection away while Invoke is still
    // running, so the bus cannot depend on either once the listener returns.
    bus.AddListener(&target, kCode, SelfRemoving(&target));

    bus.Invoke(&target, kCode, true, EventParams(1));

    EXPECT_EQ(journal, (std::vector<std::string>{"self"}));
    EXPECT_EQ(bus.ObjectEvents(target.GetInstanceID()), nullptr);
    EXPECT_TRUE(log.messages.empty()) << "the code had an entry when the invocation began";
}

TEST_F(ListenersChangingTheBus, AListenerMayClearTheWholeBusAndTheRestOfItsListStillRuns) {
    auto& target = eng::SceneObject::Create("Target");
    // Runs first and empties the bus, including the collection it was called from. The recorder
    // added next must still get this invocation.
    bus.AddListener(&target, kCode, BroadcasterListener([&](EventParams) { bus.ClearAndRemoveAllListeners(); }, "T", "C"));
    bus.AddListener(&target, kCode, Listener(a));

    bus.Invoke(&target, kCode, true, EventParams(1));
    // Shows that the clearing took effect: a surviving recorder would add "a:2". A receiver is not
    // required, as none is left.
    bus.Invoke(&target, kCode, false, EventParams(2));

    EXPECT_EQ(journal, (std::vector<std::string>{"a:1"}));
}

TEST_F(BroadcasterTest, AListenersExceptionReachesTheInvokerAndSkipsTheRestOfTheList) {
    bool fail = true;
    bus.AddListener(kCode, BroadcasterListener(
                               [&](EventParams) {
                                   // Passes through Invoke to the caller, so the recorder behind
                                   // it is not reached and the journal stays empty.
                                   if (fail) throw std::runtime_error("listener failed");
                               },
                               "Test", "Throwing"));
    bus.AddListener(kCode, Listener(a));

    EXPECT_THROW(bus.Invoke(kCode, EventParams(1)), std::runtime_error);
    EXPECT_TRUE(journal.empty());
    // Captured by reference, so the same registered listener now returns normally. The second
    // invocation then runs the whole list, which shows that the exception removed nothing.
    fail = false;
    bus.Invoke(kCode, EventParams(2));
    EXPECT_EQ(journal, (std::vector<std::string>{"a:2"})) << "the bus is unharmed";
}

TEST_F(BroadcasterTest, LoadingQueueFinishedWithDefaultParamsReachesTheGameManagersListenerOnTheOneBus) {
    ASSERT_EQ(&Broadcaster::Instance(), &Broadcaster::Instance());
    LobbyOpener manager;
    // Kept in a variable so that adding and removing use the same listener.
    const auto listener = BroadcasterListener::Bind<&LobbyOpener::OnLoadingQueueFinished>(manager);
    Broadcaster::Instance().AddListener(BroadcasterEventCodes::LoadingQueueFinished, listener);

    // The bare -1 has to be the value of LoadingQueueFinished, or the manager hears nothing.
    // Leaving the params out must reach the listener as a count of 0.
    Broadcaster::Instance().Invoke(-1);

    // Done ahead of the checks: the shared bus lives on after this test and must not keep a
    // listener bound to the local `manager`.
    Broadcaster::Instance().RemoveListener(BroadcasterEventCodes::LoadingQueueFinished, listener);
    EXPECT_EQ(manager.heard, 1);
    EXPECT_EQ(manager.argumentCount, 0u);
    EXPECT_TRUE(log.messages.empty());
}

}  // namespace broadcaster_test
