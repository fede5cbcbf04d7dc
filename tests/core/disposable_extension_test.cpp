/*
 * Checks that a disposable or routine passed to AddTo ends together with the scene object its
 * contract targets. The fixture's counter shows how many handles were disposed, and the tests move
 * time by hand: Destroy only marks an object, and the next Frame carries the destruction out.
 * Where the contract offers no scene object to wait for, the handle has to be disposed within the
 * AddTo call itself.
 */
#include "core/disposable_extension.h"

#include <gtest/gtest.h>

#include <memory>

#include "core/contract_t.h"
#include "engine/async/routine.h"
#include "engine/async/task.h"
#include "engine/scene_object.h"
#include "test_contracts.h"

namespace {

using Corvane::Common::Contract;
using Corvane::Common::Extensions::IDisposableExtension;
using dw_test::CTestData;

class AddToTest : public dw_test::ContractTest {
protected:
    eng::rx::Disposable Counted() {
        // Every disposal adds one, so a handle disposed twice would show up as a count that is too
        // high.
        return eng::rx::Disposable::Create([this] { ++disposals; });
    }
    int disposals = 0;
};

TEST_F(AddToTest, AHandleTiedToAContractLivesUntilItsTargetObjectIsDestroyed) {
    auto& owner = eng::SceneObject::Create("Owner");
    auto contract = Contract<CTestData>::Get(&owner);
    auto handle = Counted();
    auto returned = IDisposableExtension::AddTo(handle, contract);
    // AddTo hands back the handle it was given rather than a wrapper, which the shared Impl
    // proves.
    EXPECT_EQ(returned.Impl(), handle.Impl());
    IDisposableExtension::AddTo(Counted(), contract);

    engine.Frame(1.0 / 60);
    EXPECT_EQ(disposals, 0);
    engine.Destroy(owner);
    EXPECT_EQ(disposals, 0);  // destruction happens at the end of the frame
    engine.Frame(1.0 / 60);
    EXPECT_EQ(disposals, 2);
}

TEST_F(AddToTest, WithoutASceneObjectTargetTheHandleIsDisposedAtOnce) {
    auto& owner = eng::SceneObject::Create("Owner");
    auto& component = owner.AddComponent<eng::Behaviour>();
    auto untargeted = std::make_shared<CTestData>();
    // The target here is a component, not the scene object that carries it, so it counts as having
    // no scene object target.
    auto onComponent = Contract<CTestData>::Get(static_cast<const eng::Object*>(&component));
    struct Case {
        const char* what;
        const Corvane::Common::Contract<>* contract;
    };
    for (const Case& c : {Case{"no contract", nullptr}, Case{"no target", untargeted.get()},
                          Case{"a component target", onComponent.get()}}) {
        disposals = 0;
        IDisposableExtension::AddTo(Counted(), c.contract);
        EXPECT_EQ(disposals, 1) << c.what;
    }
    // AddTo must not fall back to the component's owner, so nothing may have been attached there.
    EXPECT_EQ(owner.GetComponent<Corvane::Common::DisposeOnDestroy>(), nullptr);
}

TEST_F(AddToTest, AnObjectDestroyedBeforeItWasEverActiveStillDisposesItsHandles) {
    auto& owner = eng::SceneObject::Create("Inactive");
    // Deactivated before AddTo, so whatever AddTo attaches has never been active when the object
    // is destroyed.
    owner.SetActive(false);
    IDisposableExtension::AddTo(Counted(), Contract<CTestData>::Get(&owner));
    engine.Destroy(owner);
    engine.Frame(1.0 / 60);
    EXPECT_EQ(disposals, 1);
}

TEST_F(AddToTest, ARoutineTiedToAContractStopsWithItsTargetObject) {
    auto& owner = eng::SceneObject::Create("Owner");
    int steps = 0;
    // The counter is a parameter, not a capture: parameters are copied into the coroutine frame,
    // while captures would die with the temporary lambda at the first suspension.
    auto routine = eng::async::StartRoutine([](int* counter) -> eng::async::Task<> {
        for (;;) {
            ++*counter;
            co_await eng::async::NextFrame();
        }
    }(&steps));
    IDisposableExtension::AddTo(routine, Contract<CTestData>::Get(&owner));
    engine.Frame(1.0 / 60);
    // One step ran inside StartRoutine and one in the frame.
    EXPECT_EQ(steps, 2);
    engine.Destroy(owner);
    engine.Frame(1.0 / 60);
    engine.Frame(1.0 / 60);
    EXPECT_TRUE(routine.Cancelled());
    // The frame that carries out the destruction still resumes the routine once, giving step 3,
    // because objects go at the end of the frame. The second frame adds nothing.
    EXPECT_EQ(steps, 3);
}

}  // namespace
