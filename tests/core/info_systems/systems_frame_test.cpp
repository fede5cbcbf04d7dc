// Per-frame calls of systems: only with a marker interface, only once initialized, with
// the live lists of the system's arity, and on through a disable.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/update_provider.h"
#include "info_systems_fixture.h"
#include "test_infos.h"
#include "test_systems.h"

namespace info_systems_test {
namespace {

using Corvane::Common::UpdateProvider;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

class SystemFramesTest : public InfoSystemsTest {
protected:
    template <class T>
    T& MakeSystem(SystemSetup setup = {}) {
        if (setup.journal == nullptr) setup.journal = &journal;
        return AddSystem<T>(eng::SceneObject::Create("Systems"), setup);
    }
    // 0.02 s frames: one physics step each.
    void StepFrames(int count) {
        for (int i = 0; i < count; ++i) engine.Frame(0.02);
    }
    // Lets a newly made provider start (it misses the physics step of its first frame).
    void Settle() {
        StepFrames(1);
        // Also drops the "create", "started" and "registered" lines, so the tests below compare
        // the calls of one complete frame only.
        journal.lines.clear();
    }
};

TEST_F(SystemFramesTest, ASystemWithoutAMarkerInterfaceGetsNoPerFrameCallsAndMakesNoProvider) {
    MakeInfo<AInfo>("A1");
    MakeSystem<SystemA>();
    StepFrames(2);
    EXPECT_FALSE(UpdateProvider::IsAlive());
    // SystemA implements none of the per-frame interfaces, so the two frames add nothing after the
    // start.
    EXPECT_THAT(journal.lines, ElementsAre("create", "started", "registered A1"));
}

TEST_F(SystemFramesTest, ATypedSystemIsCalledEachFrameWithTheLiveListsOfItsTypes) {
    MakeInfo<AInfo>("A1");
    MakeInfo<AInfo>("A2");
    MakeInfo<BInfo>("B1");
    MakeSystem<FrameSystemAB>();
    Settle();
    StepFrames(1);
    // Within a frame the fixed update comes first, then update, then late update. "2 1" are the
    // sizes of the AInfo and BInfo lists.
    EXPECT_THAT(journal.lines, ElementsAre("fixed 2 1", "update 2 1", "late"));

    journal.lines.clear();
    MakeInfo<BInfo>("B2");
    StepFrames(1);
    // B2 is delivered when it is created, before the frame runs, and the list handed over grows
    // from 1 to 2 without the system being enabled again.
    EXPECT_THAT(journal.lines, ElementsAre("registered B2", "fixed 2 2", "update 2 2", "late"));
}

TEST_F(SystemFramesTest, ASystemWithoutInfoTypesGetsTheFramesDeltaTime) {
    MakeSystem<FrameSystem>();
    Settle();
    StepFrames(1);
    // 0.02 s gives 0.02 * 1000 + 0.5 = 20.5, cut to 20. The added half keeps a float slightly
    // below 20 from being printed as 19.
    EXPECT_THAT(journal.lines, ElementsAre("fixed", "update 20ms", "late"));
}

TEST_F(SystemFramesTest, FiveListsArriveInTypeOrder) {
    MakeInfo<EInfo>("E");
    MakeInfo<CInfo>("C");
    MakeInfo<AInfo>("A");
    MakeSystem<SystemABCDE>();
    Settle();
    StepFrames(1);
    // BInfo and DInfo have no infos and still take their places as empty brackets, so a swapped
    // list would show. No "fixed" or "late" appears because this system implements the update
    // interface alone.
    EXPECT_THAT(journal.lines, ElementsAre("update [A][][C][][E]"));
}

TEST_F(SystemFramesTest, PerFrameCallsWaitForTheStartAndGoOnWhileTheSystemIsDisabled) {
    Gate contract;
    FrameSystemAB& system = MakeSystem<FrameSystemAB>({.gate = &contract});
    // Two frames, so the missing calls come from the closed gate and not from the physics step a
    // new provider misses.
    StepFrames(2);
    EXPECT_THAT(journal.lines, ElementsAre("create")) << "nothing before the start completes";

    contract.Open();
    journal.lines.clear();
    StepFrames(1);
    // No infos exist in this test, and the calls are made all the same, with empty lists.
    EXPECT_THAT(journal.lines, ElementsAre("fixed 0 0", "update 0 0", "late"));

    system.SetEnabled(false);
    // Removes the "disable" line, leaving only what the following frame writes.
    journal.lines.clear();
    StepFrames(1);
    EXPECT_THAT(journal.lines, ElementsAre("fixed 0 0", "update 0 0", "late"))
        << "the provider subscription lasts from creation to destruction";
}

TEST_F(SystemFramesTest, ADestroyedSystemLeavesTheProvider) {
    FrameSystemAB& system = MakeSystem<FrameSystemAB>();
    UpdateProvider& provider = UpdateProvider::Instance();
    // One subscription for each marker interface of FrameSystemAB, hence 3.
    EXPECT_EQ(provider.OnUpdate.Count() + provider.OnFixedUpdate.Count() + provider.OnLateUpdate.Count(), 3u);
    engine.Destroy(system.GameObject());
    // The destruction takes effect with the frame. The provider itself stays, so the reference
    // taken above can still be asked for its counts.
    StepFrames(1);
    EXPECT_EQ(provider.OnUpdate.Count() + provider.OnFixedUpdate.Count() + provider.OnLateUpdate.Count(), 0u);
}

}  // namespace
}  // namespace info_systems_test
