/*
 * Checks how values, completion and errors travel from a subject or command to its subscribers,
 * including pushes and subscriptions made from inside a callback. Callbacks write to local
 * counters or logs, and the assertions compare exact counts or delivery order.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/rx/reactive_command.h"
#include "engine/rx/subject.h"

namespace {

using eng::rx::Disposable;
using eng::rx::Observer;
using eng::rx::ReactiveCommand;
using eng::rx::Subject;
using eng::rx::Unit;

TEST(ReactiveCommand, EverySubscriberGetsEveryExecution) {
    ReactiveCommand<int> command;
    std::vector<int> a, b;
    auto da = command.Subscribe([&](const int& v) { a.push_back(v); });
    auto db = command.Subscribe([&](const int& v) { b.push_back(v); });
    command.Execute(1);
    // The repeated 1 must arrive twice: a command reports executions, not changes of a value.
    command.Execute(1);
    command.Execute(2);
    EXPECT_EQ(a, (std::vector<int>{1, 1, 2}));
    EXPECT_EQ(b, a);
}

TEST(ReactiveCommand, AUnitCommandExecutesWithoutArgumentAndLateSubscribersHearOnlyLaterExecutions) {
    ReactiveCommand<> command;
    int early = 0, late = 0;
    auto d1 = command.Subscribe([&](const Unit&) { ++early; });
    command.Execute();
    auto d2 = command.AsObservable().Subscribe([&](const Unit&) { ++late; });
    command.Execute();
    EXPECT_EQ(early, 2);
    EXPECT_EQ(late, 1);
}

TEST(ReactiveCommand, ASubscriberAddedDuringAnExecutionFirstHearsTheNextOne) {
    ReactiveCommand<int> command;
    std::vector<int> late;
    Disposable added;
    auto d = command.Subscribe([&](const int&) {
        // An empty handle tests false, so only the first execution subscribes; without the check
        // the second would add another listener.
        if (!added) added = command.Subscribe([&](const int& v) { late.push_back(v); });
    });
    command.Execute(1);
    EXPECT_TRUE(late.empty());
    command.Execute(2);
    EXPECT_EQ(late, (std::vector<int>{2}));
}

TEST(Subject, AValuePushedInsideADispatchReachesEveryoneBeforeTheOuterDispatchGoesOn) {
    Subject<int> s;
    std::vector<std::string> log;
    auto a = s.Subscribe([&](const int& v) {
        log.push_back("a" + std::to_string(v));
        // Pushing only on 1 keeps the nested dispatch of 2 from recursing.
        if (v == 1) s.OnNext(2);
    });
    auto b = s.Subscribe([&](const int& v) { log.push_back("b" + std::to_string(v)); });
    s.OnNext(1);
    EXPECT_EQ(log, (std::vector<std::string>{"a1", "a2", "b2", "b1"}));
}

TEST(Subject, CompletionReachesCurrentAndLateSubscribersAndStopsValues) {
    Subject<int> s;
    int values = 0, completions = 0;
    // The callbacks stand in the order value, error, completion, and {} leaves one out.
    auto d = s.Subscribe(Observer<int>{[&](const int&) { ++values; }, {}, [&] { ++completions; }});
    s.OnCompleted();
    s.OnNext(1);
    s.OnCompleted();
    EXPECT_EQ(completions, 1);
    // A subscriber that comes after completion is told during Subscribe, which takes completions
    // from 1 to 2; the repeated OnCompleted above added nothing.
    auto late = s.Subscribe(Observer<int>{[&](const int&) { ++values; }, {}, [&] { ++completions; }});
    EXPECT_EQ(completions, 2);
    EXPECT_EQ(values, 0);
    EXPECT_TRUE(s.IsStopped());
    EXPECT_FALSE(s.HasObservers());
}

TEST(Subject, AnErrorReachesEverySubscriberAndLateOnesThenAnUnhandledOneIsRaisedToThePusher) {
    Subject<int> s;
    std::vector<std::string> log;
    // Builds an observer with just an error callback. name is captured by copy because the
    // parameter ends with this call, while log outlives the observers' use of it.
    auto withHandler = [&](std::string name) {
        return Observer<int>{{}, [&log, name](std::exception_ptr e) {
                                 try {
                                     // An exception_ptr gives no direct access to its message, so
                                     // it is rethrown and caught here.
                                     std::rethrow_exception(e);
                                 } catch (const std::exception& ex) {
                                     log.push_back(name + ":" + ex.what());
                                 }
                             },
                             {}};
    };
    auto a = s.Subscribe(withHandler("a"));
    auto silent = s.Subscribe([](const int&) {});  // no error callback
    auto b = s.Subscribe(withHandler("b"));

    // The silent subscriber makes OnError throw, but only after b has been told as well: the log
    // holds both entries.
    EXPECT_THROW(s.OnError(std::make_exception_ptr(std::runtime_error("boom"))), std::runtime_error);
    EXPECT_EQ(log, (std::vector<std::string>{"a:boom", "b:boom"}));

    auto late = s.Subscribe(withHandler("late"));
    EXPECT_EQ(log.back(), "late:boom");
}

}  // namespace
