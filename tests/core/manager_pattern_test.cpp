// The registration pattern every manager follows: get its own contract, await the
// contracts it depends on, register, subscribe, and clear its bag when disabled.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/app.h"
#include "core/contract_extension.h"
#include "engine/async/routine.h"
#include "engine/async/task.h"
#include "engine/log.h"
#include "engine/rx/composite_disposable.h"
#include "engine/scene_object.h"
#include "test_contracts.h"

namespace {

using Corvane::Common::Extensions::ContractExtension;
using dw_test::CTestConfig;
using dw_test::CTestData;
using Nimbrel::HyperCasualTemplate::App;

// Counts live coroutine frames: a local of the routine, so it goes with the frame.
struct FrameCounter {
    explicit FrameCounter(int& live) : _live(live) { ++_live; }
    ~FrameCounter() { --_live; }
    // A copy would lower the count on destruction without having raised it.
    FrameCounter(const FrameCounter&) = delete;
    FrameCounter& operator=(const FrameCounter&) = delete;

private:
    int& _live;
};

// The manager others depend on. It awaits nothing, so its routine runs to the end inside OnEnable
// unless the registration throws.
class MTestConfig : public eng::Behaviour {
public:
    bool subscribed = false;

protected:
    // The routine's handle goes into the bag, so clearing the bag in OnDisable also ends a routine
    // that is still suspended.
    void OnEnable() override { lifetimeDisposables.Add(eng::async::StartRoutine(Enable(), "MTestConfig")); }
    void OnDisable() override { lifetimeDisposables.Clear(); }

private:
    eng::async::Task<> Enable() {
        auto contract = ContractExtension::Get<CTestConfig>(this);
        // Must be set before registering: Register resumes the routines awaiting this contract,
        // and MTestData reads StartMoney right then.
        contract->StartMoney = 100;
        lifetimeDisposables.Add(App::Common().Register(contract));
        subscribed = true;  // stands for the subscriptions after registering
        // Nothing is awaited here, and this statement is what makes the function a coroutine.
        co_return;
    }
    eng::rx::DisposableBag lifetimeDisposables;
};

// The dependent manager. It cannot register its own contract until CTestConfig is available, and
// it may be disabled at any point of that wait.
class MTestData : public eng::Behaviour {
public:
    // Static, so it outlives a single test; SetUp sets it back to 0.
    static inline int framesAlive = 0;
    std::vector<int> moneySeen;

protected:
    void OnEnable() override { lifetimeDisposables.Add(eng::async::StartRoutine(Enable(), "MTestData")); }
    void OnDisable() override { lifetimeDisposables.Clear(); }

private:
    eng::async::Task<> Enable() {
        // Declared first so that it spans the wait below. The count falls when the routine
        // finishes and also when its frame is destroyed while suspended.
        FrameCounter alive(framesAlive);
        auto contract = ContractExtension::Get<CTestData>(this);
        // Continues at once when the contract is already registered, otherwise suspends until it
        // is. Everything below relies on _config being set here.
        _config = co_await App::Common().ResolveAsync<CTestConfig>();
        contract->Money = _config->StartMoney.Value();
        lifetimeDisposables.Add(App::Common().Register(contract));
        // Subscribing calls the handler with the current value straight away, so moneySeen starts
        // with 100 before any change. The handler captures this, so the subscription has to end
        // with the bag.
        lifetimeDisposables.Add(_config->StartMoney.Subscribe([this](const int& v) { moneySeen.push_back(v); }));
    }
    std::shared_ptr<CTestConfig> _config;
    eng::rx::DisposableBag lifetimeDisposables;
};

class ManagerPattern : public dw_test::ContractTest {
protected:
    void SetUp() override { MTestData::framesAlive = 0; }
};

TEST_F(ManagerPattern, AManagerRegistersInsideTheRegistrationOfTheContractItAwaits) {
    auto& dataObject = eng::SceneObject::Create("MData");
    auto& data = dataObject.AddComponent<MTestData>();
    EXPECT_EQ(App::Common().Resolve<CTestData>(), nullptr);
    EXPECT_EQ(MTestData::framesAlive, 1);

    auto& configObject = eng::SceneObject::Create("MConfig");
    // Everything happens inside this call: the config manager registers, that resumes the waiting
    // data routine, which copies the 100, registers its own contract and subscribes. The frame
    // count of 0 below confirms that no frame was needed.
    configObject.AddComponent<MTestConfig>();

    auto registered = App::Common().Resolve<CTestData>();
    ASSERT_NE(registered, nullptr);
    EXPECT_EQ(registered, ContractExtension::TryGet<CTestData>(&dataObject));
    EXPECT_EQ(registered->Money.Value(), 100);
    EXPECT_EQ(data.moneySeen, std::vector<int>{100});
    EXPECT_EQ(MTestData::framesAlive, 0);  // the routine ran to its end
    EXPECT_EQ(engine.GetTime().frameCount, 0);
}

TEST_F(ManagerPattern, AManagerWhoseDependencyIsThereRegistersWithoutWaitingAFrame) {
    eng::SceneObject::Create("MConfig").AddComponent<MTestConfig>();
    eng::SceneObject::Create("MData").AddComponent<MTestData>();
    EXPECT_NE(App::Common().Resolve<CTestData>(), nullptr);
}

TEST_F(ManagerPattern, DisablingAWaitingManagerEndsItsRoutineAndItNeverRegisters) {
    auto& data = eng::SceneObject::Create("MData").AddComponent<MTestData>();
    // Clearing the bag destroys the routine while it is suspended at ResolveAsync, taking the
    // count from 1 to 0.
    data.SetEnabled(false);
    EXPECT_EQ(MTestData::framesAlive, 0);

    // Registering the config would resume any routine still waiting for it. The frame after it
    // gives delayed work a chance to show up as well.
    eng::SceneObject::Create("MConfig").AddComponent<MTestConfig>();
    engine.Frame(1.0 / 60);
    EXPECT_EQ(App::Common().Resolve<CTestData>(), nullptr);
    EXPECT_TRUE(data.moneySeen.empty());
}

TEST_F(ManagerPattern, DisablingARegisteredManagerUnregistersAndDropsItsSubscriptions) {
    eng::SceneObject::Create("MConfig").AddComponent<MTestConfig>();
    auto& data = eng::SceneObject::Create("MData").AddComponent<MTestData>();
    auto config = App::Common().Resolve<CTestConfig>();
    ASSERT_EQ(config->StartMoney.ObserverCount(), 1u);

    data.SetEnabled(false);
    EXPECT_EQ(App::Common().Resolve<CTestData>(), nullptr);
    EXPECT_EQ(config->StartMoney.ObserverCount(), 0u);
    // Changed while nobody listens, so moneySeen stays at its single 100.
    config->StartMoney = 5;
    EXPECT_EQ(data.moneySeen, std::vector<int>{100});

    data.SetEnabled(true);  // the same contract comes back under the same key
    EXPECT_EQ(App::Common().Resolve<CTestData>(), ContractExtension::TryGet<CTestData>(&data));
    // The new subscription delivers the current value, 5, and not the value missed as an event.
    // The list from before the disable is kept, so 5 comes after the 100.
    EXPECT_EQ(data.moneySeen, (std::vector<int>{100, 5}));
}

TEST_F(ManagerPattern, ASecondManagerOfOneContractTypeEndsItsRoutineWithTheErrorInTheLog) {
    std::vector<std::string> exceptions;
    const int id = eng::Log::AddHandler([&](const std::string& condition, const std::string&, eng::LogType type) {
        if (type == eng::LogType::Exception) exceptions.push_back(condition);
    });
    auto& first = eng::SceneObject::Create("MConfig").AddComponent<MTestConfig>();
    // A different object name does not help: the container is keyed by contract type, and
    // CTestConfig is already taken by the first manager.
    auto& second = eng::SceneObject::Create("MConfig (2)").AddComponent<MTestConfig>();
    // The handler writes to a local vector, so it is removed before the first ASSERT, which may
    // leave the test early.
    eng::Log::RemoveHandler(id);

    ASSERT_EQ(exceptions.size(), 1u);
    EXPECT_NE(exceptions[0].find("Current type dw_test::CTestConfig of contract is exists in container"),
              std::string::npos);
    EXPECT_TRUE(first.subscribed);
    EXPECT_FALSE(second.subscribed);  // the steps after the failed registration did not run
    // The failed attempt must not replace the registered contract with that of the second manager.
    EXPECT_EQ(App::Common().Resolve<CTestConfig>(), ContractExtension::TryGet<CTestConfig>(&first));
}

}  // namespace
