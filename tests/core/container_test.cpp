/*
 * Pins down how a container stores contracts by type key and hands them out: at once through
 * Resolve, once through ResolveAsync, and continuously through ResolveStream. Registering returns
 * a handle whose Dispose takes back that one registration. The tests register contracts, let
 * recorders listen, and compare the instances received, with attention to the order of
 * registering, subscribing and disposing. Most use the fixture's own container; the global ones
 * are touched by a single test, which cleans up after itself.
 */
#include "core/container.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "test_contracts.h"

namespace {

using Corvane::Common::Container;
using dw_test::CTestConfig;
using dw_test::CTestData;
using dw_test::CTestDataVariant;
using dw_test::IScoreBoard;

// Records what a subscription receives.
template <class T>
struct Recorder {
    std::vector<std::shared_ptr<T>> values;
    int completions = 0;
    std::vector<std::string> errors;

    // The three callbacks hold `this`, so a recorder has to stay in place for as long as its
    // subscription can still deliver.
    eng::rx::Observer<std::shared_ptr<T>> Observer() {
        return {[this](const std::shared_ptr<T>& v) { values.push_back(v); },
                [this](std::exception_ptr e) {
                    // An exception_ptr gives no access to its message, so the exception is thrown
                    // again and caught here to read what().
                    try {
                        std::rethrow_exception(e);
                    } catch (const std::exception& ex) {
                        errors.emplace_back(ex.what());
                    }
                },
                [this] { ++completions; }};
    }
};

// The container and `data` are made anew for each test, so counts start at zero and no key is left
// over from another test.
class ContainerTest : public dw_test::ContractTest {
protected:
    Container container;
    std::shared_ptr<CTestData> data = std::make_shared<CTestData>();
};

TEST_F(ContainerTest, ResolveBeforeRegistrationIsNullAndAfterItIsTheRegisteredContract) {
    EXPECT_EQ(container.Resolve<CTestData>(), nullptr);
    auto handle = container.Register(data);
    EXPECT_EQ(container.Resolve<CTestData>(), data);
}

// Disposing removes only the container's entry. Whoever resolved the contract before shares
// ownership and can go on using it.
TEST_F(ContainerTest, DisposingTheHandleUnregistersButAnEarlierResolverKeepsItsReference) {
    auto handle = container.Register(data);
    auto earlier = container.Resolve<CTestData>();
    handle.Dispose();
    EXPECT_EQ(container.Resolve<CTestData>(), nullptr);
    EXPECT_EQ(earlier, data);
}

// A key holds one contract, and the first one wins: the refused call must change neither the entry
// nor the count.
TEST_F(ContainerTest, RegisteringTheSameTypeTwiceFailsWithTheKeyNameAndKeepsTheFirst) {
    auto handle = container.Register(data);
    auto second = std::make_shared<CTestData>();
    try {
        container.Register(second);
        FAIL() << "a second CTestData was accepted";
    } catch (const eng::InvalidOperationException& e) {
        EXPECT_STREQ(e.what(), "Current type dw_test::CTestData of contract is exists in container");
    }
    EXPECT_EQ(container.Resolve<CTestData>(), data);
    EXPECT_EQ(container.Count(), 1u);
}

// The key IScoreBoard is free here, yet the call fails, because the container also refuses an
// instance it already holds under another key. The message names the key that was asked for, not
// the one in use.
TEST_F(ContainerTest, RegisteringTheSameContractUnderASecondKeyFailsNamingThatKey) {
    auto handle = container.Register(data);
    try {
        container.Register(data, &typeid(IScoreBoard));
        FAIL() << "the same contract was accepted under a second key";
    } catch (const eng::InvalidOperationException& e) {
        EXPECT_STREQ(e.what(), "Current type dw_test::IScoreBoard of contract is exists in container");
    }
    EXPECT_EQ(container.Resolve<IScoreBoard>(), nullptr);
    EXPECT_EQ(container.Count(), 1u);
}

// Each call must throw before anything is stored, which the final count of 0 confirms. The table
// tells apart a missing contract and a missing key by the parameter name in the exception.
TEST_F(ContainerTest, NullArgumentsAreRejectedNamingTheArgument) {
    struct Case {
        const char* what;
        std::function<void()> call;
        const char* param;
    };
    const std::vector<Case> cases = {
        {"Register(null)", [&] { container.Register(nullptr); }, "contract"},
        {"Register(contract, null)", [&] { container.Register(data, nullptr); }, "type"},
        {"RegisterLocal(null, type)", [&] { container.RegisterLocal(nullptr, &typeid(CTestData)); }, "contract"},
        {"RegisterLocal(contract, null)", [&] { container.RegisterLocal(data, nullptr); }, "type"},
    };
    for (const auto& c : cases) {
        try {
            c.call();
            ADD_FAILURE() << c.what << " did not throw";
        } catch (const eng::ArgumentNullException& e) {
            EXPECT_EQ(e.ParamName(), c.param) << c.what;
        }
    }
    EXPECT_EQ(container.Count(), 0u);
}

TEST_F(ContainerTest, DisposingARegistrationHandleTwiceUnregistersOnce) {
    auto handle = container.Register(data);
    handle.Dispose();
    auto newer = std::make_shared<CTestData>();
    auto newerHandle = container.Register(newer);
    // The key now belongs to `newer`. A handle that removed by key each time it was disposed would
    // throw out a registration it never made.
    handle.Dispose();
    EXPECT_EQ(container.Resolve<CTestData>(), newer);
}

// Unlike a handle disposed twice, this one has never been disposed: clearing the container ended
// its registration behind its back. It therefore has to recognise its own registration, not just
// its key.
TEST_F(ContainerTest, AnOldHandleLeavesANewerRegistrationAfterTheContainerWasCleared) {
    auto handle = container.Register(data);
    container.Dispose();
    EXPECT_EQ(container.Resolve<CTestData>(), nullptr);
    auto newer = std::make_shared<CTestData>();
    auto newerHandle = container.Register(newer);
    handle.Dispose();  // the first registration is long gone; this must not take the newer one
    EXPECT_EQ(container.Resolve<CTestData>(), newer);
}

TEST_F(ContainerTest, UnregisterRemovesTheKeyWithoutTouchingWaiters) {
    auto handle = container.Register(data);
    Recorder<CTestData> stream;
    auto sub = container.ResolveStream<CTestData>().Subscribe(stream.Observer());
    container.Unregister(typeid(CTestData));
    container.Unregister(typeid(CTestData));  // absent key: nothing happens
    EXPECT_EQ(container.Resolve<CTestData>(), nullptr);
    // The one value came from subscribing while `data` was registered. Unregistering sends no
    // further value and does not complete the stream.
    EXPECT_EQ(stream.values.size(), 1u);
    EXPECT_EQ(stream.completions, 0);
}

TEST_F(ContainerTest, ResolveAsyncBeforeRegistrationYieldsOnceAtRegistrationThenCompletes) {
    Recorder<CTestData> waiter;
    bool mapShowedItWhenServed = false;
    auto observer = waiter.Observer();
    // The original callback is copied out before the field is replaced, and captured by value, so
    // the wrapper can still pass the value on to the recorder.
    auto onNext = observer.onNext;
    observer.onNext = [&, onNext](const std::shared_ptr<CTestData>& v) {
        // The entry has to be in the map before waiters are served, so that a waiter which
        // resolves the same type from inside its callback finds it.
        mapShowedItWhenServed = container.Resolve<CTestData>() == v;
        onNext(v);
    };
    auto sub = container.ResolveAsync<CTestData>().Subscribe(observer);
    EXPECT_TRUE(waiter.values.empty());

    auto handle = container.Register(data);
    ASSERT_EQ(waiter.values.size(), 1u);
    EXPECT_EQ(waiter.values[0], data);
    EXPECT_EQ(waiter.completions, 1);
    EXPECT_TRUE(mapShowedItWhenServed);

    // Another CTestData instance under another key is not delivered to the served waiter.
    auto variant = std::make_shared<CTestDataVariant>();
    // The variant has a key of its own, so it registers beside `data`, and it would match the
    // waiter by type. The count stays at 1 because the waiter was finished by its first value.
    auto variantHandle = container.Register(variant);
    EXPECT_EQ(waiter.values.size(), 1u);
    EXPECT_EQ(waiter.completions, 1);
}

TEST_F(ContainerTest, ResolveAsyncAfterRegistrationYieldsAtOnceWithoutAFrame) {
    auto handle = container.Register(data);
    Recorder<CTestData> waiter;
    auto sub = container.ResolveAsync<CTestData>().Subscribe(waiter.Observer());
    ASSERT_EQ(waiter.values.size(), 1u);
    EXPECT_EQ(waiter.values[0], data);
    EXPECT_EQ(waiter.completions, 1);
    // No frame has run, so the value arrived during Subscribe itself.
    EXPECT_EQ(engine.GetTime().frameCount, 0);
}

TEST_F(ContainerTest, ResolveAsyncIsColdAndEachSubscriptionLooksUpAnew) {
    auto pending = container.ResolveAsync<CTestData>();  // nothing subscribed: nothing waits
    auto handle = container.Register(data);
    Recorder<CTestData> late;
    auto sub = pending.Subscribe(late.Observer());
    ASSERT_EQ(late.values.size(), 1u);
    EXPECT_EQ(late.values[0], data);
}

// Disposing the subscription before the registration cancels the wait altogether: neither a value
// nor a completion arrives.
TEST_F(ContainerTest, ADisposedWaiterIsNotServed) {
    Recorder<CTestData> waiter;
    auto sub = container.ResolveAsync<CTestData>().Subscribe(waiter.Observer());
    sub.Dispose();
    auto handle = container.Register(data);
    EXPECT_TRUE(waiter.values.empty());
    EXPECT_EQ(waiter.completions, 0);
}

// The same request gives two results depending on its timing. A waiter takes any new contract that
// is an IScoreBoard, while a lookup of what is already registered goes by the exact key, here
// CTestData, and finds nothing.
TEST_F(ContainerTest, AWaiterMatchesByInstanceButALaterImmediateLookupByExactKeyOnly) {
    Recorder<IScoreBoard> waiter;
    auto sub = container.ResolveAsync<IScoreBoard>().Subscribe(waiter.Observer());
    auto handle = container.Register(data);  // key CTestData, an IScoreBoard instance
    ASSERT_EQ(waiter.values.size(), 1u);
    // The two pointers have different static types, so `data` is cast to the interface before the
    // addresses are compared.
    EXPECT_EQ(waiter.values[0].get(), static_cast<IScoreBoard*>(data.get()));

    Recorder<IScoreBoard> later;
    auto laterSub = container.ResolveAsync<IScoreBoard>().Subscribe(later.Observer());
    EXPECT_TRUE(later.values.empty());  // no key IScoreBoard: it waits
    EXPECT_EQ(container.Resolve<IScoreBoard>(), nullptr);
}

TEST_F(ContainerTest, AContractOfAnotherTypeUnderTheKeyIsAnInvalidCastEverywhere) {
    auto config = std::make_shared<CTestConfig>();
    // Registering under a foreign key is accepted; the mismatch shows only on lookup. Resolve then
    // throws, while the async and stream forms pass the same message to the observer's error
    // callback and deliver no value.
    auto handle = container.Register(config, &typeid(CTestData));
    const std::string message =
        "The contract registered under dw_test::CTestData is a dw_test::CTestConfig, not a dw_test::CTestData";

    try {
        container.Resolve<CTestData>();
        ADD_FAILURE() << "Resolve did not throw";
    } catch (const eng::InvalidCastException& e) {
        EXPECT_EQ(e.what(), message);
    }
    Recorder<CTestData> async;
    auto a = container.ResolveAsync<CTestData>().Subscribe(async.Observer());
    Recorder<CTestData> stream;
    auto s = container.ResolveStream<CTestData>().Subscribe(stream.Observer());
    EXPECT_EQ(async.errors, std::vector<std::string>{message});
    EXPECT_EQ(stream.errors, std::vector<std::string>{message});
    EXPECT_TRUE(async.values.empty());
    EXPECT_TRUE(stream.values.empty());
}

TEST_F(ContainerTest, ResolveStreamYieldsTheRegisteredOneAtOnceThenEachLaterInstanceWithoutCompleting) {
    auto handle = container.Register(data);
    Recorder<CTestData> stream;
    auto sub = container.ResolveStream<CTestData>().Subscribe(stream.Observer());
    ASSERT_EQ(stream.values.size(), 1u);
    EXPECT_EQ(stream.values[0], data);

    auto variant = std::make_shared<CTestDataVariant>();
    auto h2 = container.Register(variant);
    auto config = std::make_shared<CTestConfig>();
    auto h3 = container.Register(config);  // not a CTestData: filtered out
    // This frees the key CTestData for `again`; the stream gets nothing for it. In all it receives
    // `data`, `variant` and `again`, which makes 3, as the config is skipped.
    handle.Dispose();
    auto again = std::make_shared<CTestData>();
    auto h4 = container.Register(again);

    ASSERT_EQ(stream.values.size(), 3u);
    EXPECT_EQ(stream.values[1], variant);
    EXPECT_EQ(stream.values[2], again);
    EXPECT_EQ(stream.completions, 0);
}

TEST_F(ContainerTest, ResolveStreamSeesARegistrationMadeWhileItHandlesTheCurrentOne) {
    auto handle = container.Register(data);
    auto variant = std::make_shared<CTestDataVariant>();
    // Declared outside the callback so that the handle made during delivery is kept until the test
    // ends.
    eng::rx::Disposable variantHandle;
    std::vector<std::shared_ptr<CTestData>> seen;
    auto sub = container.ResolveStream<CTestData>().Subscribe([&](const std::shared_ptr<CTestData>& v) {
        seen.push_back(v);
        // This registers while Subscribe is still delivering `data`. A stream that began to listen
        // only after handing over the current contract could miss the variant; the expected order
        // is the current one first, then the nested one.
        if (v == data) variantHandle = container.Register(variant);
    });
    EXPECT_EQ(seen, (std::vector<std::shared_ptr<CTestData>>{data, variant}));
}

TEST_F(ContainerTest, DisposeClearsTheMapAndWaitersKeepWaiting) {
    auto handle = container.Register(data);
    container.Dispose();
    EXPECT_EQ(container.Count(), 0u);
    EXPECT_EQ(container.Resolve<CTestData>(), nullptr);

    Recorder<CTestData> waiter;
    auto sub = container.ResolveAsync<CTestData>().Subscribe(waiter.Observer());
    // The container is cleared a second time, now with a waiter pending. Clearing drops contracts,
    // not subscriptions, so the next registration still reaches it.
    container.Dispose();
    auto again = container.Register(data);  // the container stays usable
    ASSERT_EQ(waiter.values.size(), 1u);
    EXPECT_EQ(waiter.values[0], data);
}

TEST_F(ContainerTest, AThrowingWaiterIsReportedAndTheRegistrationAndOtherWaitersGoOn) {
    std::vector<std::string> logged;
    // The handler keeps only entries of type Exception, since other log output would upset the
    // count of one below. It writes to a local and is therefore removed again before the checks.
    const int id = eng::Log::AddHandler(
        [&](const std::string& condition, const std::string&, eng::LogType type) {
            if (type == eng::LogType::Exception) logged.push_back(condition);
        });
    // The throwing waiter subscribes first, so a delivery in subscription order that stopped at
    // the exception would never reach the good one.
    auto bad = container.ResolveAsync<CTestData>().Subscribe(
        [](const std::shared_ptr<CTestData>&) { throw std::runtime_error("waiter broke"); });
    Recorder<CTestData> good;
    auto goodSub = container.ResolveAsync<CTestData>().Subscribe(good.Observer());

    eng::rx::Disposable handle;
    // The exception must stay inside the delivery: if it left Register, the caller would never
    // receive the handle and could not take the contract back.
    EXPECT_NO_THROW(handle = container.Register(data));
    eng::Log::RemoveHandler(id);

    EXPECT_EQ(good.values.size(), 1u);
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_NE(logged[0].find("waiter broke"), std::string::npos);
    handle.Dispose();
    EXPECT_EQ(container.Resolve<CTestData>(), nullptr);  // the handle was not lost
}

TEST_F(ContainerTest, HandlesAndStreamsOutliveTheirContainerSafely) {
    eng::rx::Disposable handle;
    eng::rx::Observable<std::shared_ptr<CTestData>> stream;
    {
        Container shortLived;
        handle = shortLived.Register(data);
        stream = shortLived.ResolveAsync<CTestData>();
    }
    Recorder<CTestData> late;
    auto sub = stream.Subscribe(late.Observer());
    EXPECT_EQ(late.values.size(), 1u);  // the stream kept the map it was made from
    // The handle works on the same surviving map as the stream: after it, a new subscription finds
    // no contract and waits.
    handle.Dispose();
    Recorder<CTestData> afterDispose;
    auto sub2 = stream.Subscribe(afterDispose.Observer());
    EXPECT_TRUE(afterDispose.values.empty());
}

// Comparing addresses shows that repeated calls give the same object and that the two containers
// differ.
TEST(GlobalContainers, AppCommonAndModulesAllAreTwoIndependentProcessWideContainers) {
    auto& common = Nimbrel::HyperCasualTemplate::App::Common();
    auto& all = Corvane::Common::Modules::Modules::All();
    EXPECT_NE(&common, &all);
    EXPECT_EQ(&common, &Nimbrel::HyperCasualTemplate::App::Common());
    EXPECT_EQ(&all, &Corvane::Common::Modules::Modules::All());

    auto data = std::make_shared<CTestData>();
    auto handle = common.Register(data);
    EXPECT_EQ(all.Resolve<CTestData>(), nullptr);
    // This container lasts as long as the process, so the test contract is taken out again before
    // other tests use it.
    handle.Dispose();
}

}  // namespace

namespace {
// Some managers let their registration handle go on purpose: that must not unregister.
TEST_F(ContainerTest, DroppingARegistrationHandleWithoutDisposingItKeepsTheContractRegistered) {
    // This local container hides the fixture's member of the same name.
    Container container;
    auto config = std::make_shared<CTestConfig>();
    { auto dropped = container.Register(config); }
    EXPECT_EQ(container.Resolve<CTestConfig>(), config);
    { auto dropped = container.Register(std::make_shared<CTestData>(), &typeid(CTestData)); }
    // The contract was created inside the call and no variable here refers to it, so finding it
    // shows that the container itself keeps it alive after the handle has gone.
    EXPECT_NE(container.Resolve<CTestData>(), nullptr);
}
}  // namespace
