// Systems and their infos: which infos a system is given, when, in which order, and what
// disabling, re-enabling, failing and destroying do to that.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

#include "info_systems_fixture.h"
#include "test_infos.h"
#include "test_systems.h"

namespace info_systems_test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class SystemsTest : public InfoSystemsTest {
protected:
    // Fills in the fixture's journal only when the setup names none, so a test can still pass its
    // own. Adding the system to an active object enables it at once, so without a gate the start
    // and the first deliveries are over when this returns.
    template <class T>
    T& MakeSystem(SystemSetup setup = {}) {
        if (setup.journal == nullptr) setup.journal = &journal;
        return AddSystem<T>(eng::SceneObject::Create("Systems"), setup);
    }
};

// With no gate the start routine never suspends, so the journal is complete without running a
// frame.
TEST_F(SystemsTest, ExistingInfosAreDeliveredInRegistryOrderBeforeTheEnableHookReturns) {
    MakeInfo<AInfo>("A1");
    MakeInfo<BInfo>("B1");  // not a type of the system
    MakeInfo<AInfo>("A2");
    MakeInfo<AInfo>("A3");
    SystemA& system = MakeSystem<SystemA>();
    EXPECT_TRUE(system.Initialized());
    EXPECT_THAT(journal.lines, ElementsAre("create", "started", "registered A1", "registered A2", "registered A3"));

    journal.lines.clear();
    AInfo& a4 = MakeInfo<AInfo>("A4");
    MakeInfo<BInfo>("B2");
    // Only the component is disabled and its object stays active, so SystemA writes "removed A4"
    // without the "(inactive)" suffix. B2 leaves no line because BInfo is not a type of this
    // system.
    a4.SetEnabled(false);
    EXPECT_THAT(journal.lines, ElementsAre("registered A4", "removed A4"));
}

TEST_F(SystemsTest, AStartingSystemHoldsInfosBackAndThenDeliversThemInTheOrderMet) {
    Gate contract;
    MakeInfo<AInfo>("A1");
    MakeInfo<AInfo>("A2");
    MakeInfo<AInfo>("A3");
    SystemA& system = MakeSystem<SystemA>({.gate = &contract});
    Frames(1);
    // A1 to A3 were there before the system, while A4 arrives during the wait. The expected order
    // puts the late arrival behind the ones met first.
    MakeInfo<AInfo>("A4");
    Frames(1);
    EXPECT_FALSE(system.Initialized());
    EXPECT_THAT(journal.lines, ElementsAre("create"));

    contract.Open();  // the contract arrives two frames later
    // No frame runs between opening the gate and these checks: Open resumes the waiting start
    // directly, and the held infos are delivered within that call.
    EXPECT_TRUE(system.Initialized());
    EXPECT_THAT(journal.lines, ElementsAre("create", "started", "registered A1", "registered A2", "registered A3",
                                           "registered A4"));
}

TEST_F(SystemsTest, InfosDisabledWhileTheSystemStartsAreNeverDeliveredNorReportedRemoved) {
    Gate contract;
    AInfo& existing = MakeInfo<AInfo>("A1");
    MakeInfo<AInfo>("A2");
    MakeSystem<SystemA>({.gate = &contract});
    // The test covers an info that was there before the system and one that arrives during the
    // start. One leaves by disabling its component, the other by deactivating its object, and both
    // must drop out of what is held back.
    AInfo& added = MakeInfo<AInfo>("A3");
    existing.SetEnabled(false);
    added.GameObject().SetActive(false);
    contract.Open();
    EXPECT_THAT(journal.lines, ElementsAre("create", "started", "registered A2"));

    existing.SetEnabled(true);  // back, after the start: delivered as a new info
    EXPECT_THAT(journal.lines, ElementsAre("create", "started", "registered A2", "registered A1"));
}

TEST_F(SystemsTest, AnInfoRemovedWhileInitializedIsReportedEvenThoughItsObjectIsInactive) {
    AInfo& a1 = MakeInfo<AInfo>("A1");
    MakeSystem<SystemA>();
    // By the time OnInfoRemoved runs, ActiveInHierarchy is already false, which is what the suffix
    // in the journal records. A handler must therefore not expect the object to be active still.
    a1.GameObject().SetActive(false);
    EXPECT_THAT(journal.lines, ElementsAre("create", "started", "registered A1", "removed A1 (inactive)"));
}

TEST_F(SystemsTest, ExistingInfosOfTheFirstTypeAreDeliveredBeforeThoseOfTheSecond) {
    // The two types are created alternately, so delivery in creation order would give B1, A1, B2,
    // A2 and fail the check. Within one type the creation order is kept.
    MakeInfo<BInfo>("B1");
    MakeInfo<AInfo>("A1");
    MakeInfo<BInfo>("B2");
    MakeInfo<AInfo>("A2");
    MakeSystem<FrameSystemAB>();
    EXPECT_THAT(journal.lines,
                ElementsAre("create", "started", "registered A1", "registered A2", "registered B1", "registered B2"));
}

TEST_F(SystemsTest, FiveInfoTypesAreEachDeliveredAndReportedInTypeOrder) {
    // Infos are created from E to A, the reverse of the type list, so the expected A to E order
    // cannot come from creation order.
    for (const char* name : {"E1", "D1", "C1", "B1", "A1"}) {
        switch (name[0]) {
            case 'A': MakeInfo<AInfo>(name); break;
            case 'B': MakeInfo<BInfo>(name); break;
            case 'C': MakeInfo<CInfo>(name); break;
            case 'D': MakeInfo<DInfo>(name); break;
            default: MakeInfo<EInfo>(name); break;
        }
    }
    SystemABCDE& system = MakeSystem<SystemABCDE>();
    EXPECT_THAT(journal.lines, ElementsAre("create", "started", "registered A1", "registered B1", "registered C1",
                                           "registered D1", "registered E1"));
    // Type positions count from zero: A is 0, so D is 3 and E is 4. Info4List is therefore the
    // list of the fifth type.
    EXPECT_EQ(system.T3Type(), std::type_index(typeid(DInfo)));
    EXPECT_THAT(NamesIn(system.Info4List()), ElementsAre("E1"));

    // Once the system is initialized, changes are reported as they happen and not sorted by type.
    // Only CInfo and EInfo are used because SystemABCDE overrides OnInfoRemoved for those two
    // alone; removing another type would leave no line.
    journal.lines.clear();
    CInfo& c2 = MakeInfo<CInfo>("C2");
    EInfo& e2 = MakeInfo<EInfo>("E2");
    e2.SetEnabled(false);
    c2.SetEnabled(false);
    EXPECT_THAT(journal.lines, ElementsAre("registered C2", "registered E2", "removed E2", "removed C2"));
}

TEST_F(SystemsTest, DisablingAndReEnablingASystemDeliversEveryExistingInfoAgain) {
    MakeInfo<AInfo>("A1");
    MakeInfo<AInfo>("A2");
    SystemA& system = MakeSystem<SystemA>();
    system.SetEnabled(false);
    EXPECT_EQ(Registry().NewInfoAdded.ObserverCount(), 0u) << "the registry subscriptions end with the cycle";
    EXPECT_EQ(Registry().InfoRemoved.ObserverCount(), 0u);
    MakeInfo<AInfo>("A3");  // while disabled: not heard
    EXPECT_THAT(journal.lines, ElementsAre("create", "started", "registered A1", "registered A2", "disable"));

    journal.lines.clear();
    // "create" is not repeated, since OnCreate belongs to the object's life and not to an enable
    // cycle. A3 was added unheard, but the new cycle delivers every info that exists, so it
    // arrives with the other two.
    system.SetEnabled(true);
    EXPECT_THAT(journal.lines, ElementsAre("started", "registered A1", "registered A2", "registered A3"));
}

TEST_F(SystemsTest, DisablingASystemWhileItStartsEndsThatStartAndReEnablingDeliversEachInfoOnce) {
    Gate contract;
    int liveStarts = 0;
    MakeInfo<AInfo>("A1");
    SystemA& system = MakeSystem<SystemA>({.gate = &contract, .liveStarts = &liveStarts});
    Frames(1);
    system.SetEnabled(false);
    // The start is still suspended at the closed gate, so its counter can only drop to 0 if the
    // coroutine frame itself is destroyed.
    EXPECT_EQ(liveStarts, 0) << "the first start's frame is freed with its cycle";
    system.SetEnabled(true);
    // A count of 2 here would mean that the abandoned start was still waiting beside the new one,
    // and opening the gate would then start the system twice.
    EXPECT_EQ(liveStarts, 1);

    contract.Open();
    // The disable hook runs even though the first start never completed, so "disable" stands
    // before the only "started".
    EXPECT_THAT(journal.lines, ElementsAre("create", "disable", "started", "registered A1"));
    EXPECT_EQ(liveStarts, 0);
}

TEST_F(SystemsTest, ASystemDestroyedWhileItStartsIsNeverCalledAgain) {
    Gate contract;
    int liveStarts = 0;
    MakeInfo<AInfo>("A1");
    SystemA& system = MakeSystem<SystemA>({.gate = &contract, .liveStarts = &liveStarts});
    engine.Destroy(system.GameObject());
    // Destruction is complete only after a frame has run, so the frame comes before the count is
    // checked.
    Frames(1);
    EXPECT_EQ(liveStarts, 0);

    // Opening the gate and adding an info are the two events that could still reach the system,
    // through its waiting start or its registry subscriptions. Neither may add a line after
    // "disable".
    contract.Open();
    MakeInfo<AInfo>("A2");
    Frames(1);
    EXPECT_THAT(journal.lines, ElementsAre("create", "disable"));
}

TEST_F(SystemsTest, AFailingStartLeavesTheSystemUninitializedUntilItIsEnabledAgain) {
    MakeInfo<AInfo>("A1");
    // The exception leaves OnSystemEnable before "started" is written. It ends up in the log and
    // does not reach the caller of AddSystem, so the test goes on.
    FrameSystemAB& system = MakeSystem<FrameSystemAB>({.throwOnEnable = true});
    MakeInfo<AInfo>("A2");
    Frames(3);
    EXPECT_FALSE(system.Initialized());
    EXPECT_THAT(journal.lines, ElementsAre("create")) << "neither infos nor per-frame calls";
    EXPECT_THAT(log.TextsOf(eng::LogType::Exception), ElementsAre("std::runtime_error: start failed"));

    // The setup is a public member read anew by each start, so clearing the flag is enough for the
    // next one to succeed. The system still counts as enabled after the failure, hence the switch
    // off and on.
    system.setup.throwOnEnable = false;
    system.SetEnabled(false);
    system.SetEnabled(true);
    Frames(1);
    // The sizes "2 0" stand for two AInfos and no BInfo. A2, added after the failed start, is
    // delivered as an existing info.
    EXPECT_THAT(journal.lines, ElementsAre("create", "disable", "started", "registered A1", "registered A2", "fixed 2 0",
                                           "update 2 0", "late"));
}

TEST_F(SystemsTest, AHandlerThatDisablesInfosDuringThePassDoesNotBreakIt) {
    AInfo& a1 = MakeInfo<AInfo>("A1");
    AInfo& a2 = MakeInfo<AInfo>("A2");
    MakeInfo<AInfo>("A3");
    auto& object = eng::SceneObject::Create("Systems");
    object.SetActive(false);  // to set the callback before the system is enabled
    SystemA& system = AddSystem<SystemA>(object, SystemSetup{.journal = &journal});
    system.onRegistered = [&](AInfo& info) {
        // The callback also runs for A3, and this keeps the disabling to the delivery of A1.
        if (&info != &a1) return;
        a1.SetEnabled(false);  // the info being delivered, as a system despawning it would
        a2.SetEnabled(false);  // and one still to come
    };
    object.SetActive(true);
    // A2 is skipped because it was disabled before its turn. A1 gets no "removed" line although it
    // was disabled inside its own delivery.
    EXPECT_THAT(journal.lines, ElementsAre("create", "started", "registered A1", "registered A3"));
}

TEST_F(SystemsTest, AFailingInfoCallbackIsLoggedAndTheOtherInfosAreStillDelivered) {
    // Both ways of delivery are covered: without a gate the infos are handed over during
    // activation, with one they are handed over when the gate opens.
    for (bool heldBack : {false, true}) {
        SCOPED_TRACE(heldBack ? "held back until the start completes" : "delivered at once");
        Journal own;
        Gate contract;
        MakeInfo<AInfo>("A1");
        MakeInfo<AInfo>("A2");
        auto& object = eng::SceneObject::Create("Systems");
        object.SetActive(false);
        SystemA& system = AddSystem<SystemA>(object, SystemSetup{.journal = &own, .gate = heldBack ? &contract : nullptr});
        // SystemA writes its journal line before calling this, so "registered A1" appears although
        // the callback throws.
        system.onRegistered = [](AInfo& info) {
            if (NameOf(info) == "A1") throw std::runtime_error("A1 rejected");
        };
        object.SetActive(true);
        // In the pass without a gate nothing waits here, and the call changes nothing for the
        // system.
        contract.Open();
        // A3 shows that the failure of A1 did not end the system's subscription to new infos.
        MakeInfo<AInfo>("A3");
        EXPECT_THAT(own.lines, ElementsAre("create", "started", "registered A1", "registered A2", "registered A3"));
        EXPECT_THAT(log.TextsOf(eng::LogType::Exception), ElementsAre("std::runtime_error: A1 rejected"));
        // The system holds plain pointers to `own` and `contract`, so it has to be gone before
        // this pass ends and they go out of scope. Log and infos are cleared too, or the next pass
        // would find the old exception and a second A1.
        engine.Destroy(object);
        Frames(1);
        log.entries.clear();
        for (auto* info : AInfo::GetAllInfos()) engine.Destroy(info->GameObject());
        Frames(1);
    }
}

}  // namespace
}  // namespace info_systems_test
