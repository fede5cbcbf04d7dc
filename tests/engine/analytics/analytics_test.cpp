// The local analytics log: what it keeps, from when, and how much.
#include "engine/analytics/analytics.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// The clock reads through the pointer on every call, so a test sets the time by assigning to its
// variable, which must outlive the service.
eng::AnalyticsOptions Clocked(double* now, std::size_t capacity = 256) {
    eng::AnalyticsOptions options;
    options.capacity = capacity;
    options.clock = [now] { return *now; };
    return options;
}

TEST(Analytics, DropsEventsUntilInitializedThenKeepsThemWithTheirTimes) {
    double now = 1.0;
    eng::Analytics analytics(Clocked(&now));
    // The result says whether the event was kept. An early event is lost rather than queued: the
    // list later holds just the two recorded after Initialize.
    EXPECT_FALSE(analytics.Record("Level_start", 0));
    EXPECT_TRUE(analytics.Events().empty());

    analytics.Initialize();
    now = 4.5;
    EXPECT_TRUE(analytics.Record("Level_start", 3));
    analytics.Record("Level_win", 3);

    ASSERT_EQ(analytics.Events().size(), 2u);
    EXPECT_EQ(analytics.Events()[0].name, "Level_start");
    EXPECT_EQ(analytics.Events()[0].value, 3);
    EXPECT_DOUBLE_EQ(analytics.Events()[0].time, 4.5);
    EXPECT_EQ(analytics.Count("Level_win"), 1u);
    EXPECT_EQ(analytics.Count("Level_fail"), 0u);
}

TEST(Analytics, KeepsOnlyTheNewestEventsUpToItsCapacity) {
    double now = 0;
    eng::Analytics analytics(Clocked(&now, 2));
    analytics.Initialize();
    // With room for two, the third event pushes out level 1, leaving 2 at the front and 3 at the
    // back.
    for (int level = 1; level <= 3; ++level) analytics.Record("Level_start", level);
    ASSERT_EQ(analytics.Events().size(), 2u);
    EXPECT_EQ(analytics.Events().front().value, 2);
    EXPECT_EQ(analytics.Events().back().value, 3);
    analytics.Clear();
    EXPECT_TRUE(analytics.Events().empty());
}

TEST(Analytics, RefusesANullCapacityAndAnEmptyName) {
    double now = 0;
    EXPECT_THROW(eng::Analytics(Clocked(&now, 0)), std::invalid_argument);
    eng::Analytics analytics(Clocked(&now));
    analytics.Initialize();
    // The service is initialized first, so the exception is about the name and not about an early
    // call.
    EXPECT_THROW(analytics.Record("", 1), std::invalid_argument);
}

TEST(Analytics, TheNewestServiceAliveIsCurrent) {
    eng::Analytics outer;
    EXPECT_EQ(&eng::Analytics::Current(), &outer);
    {
        eng::Analytics inner;
        EXPECT_EQ(eng::Analytics::TryCurrent(), &inner);
    }
    // The inner service's end makes the outer one current again, so scopes can be nested.
    EXPECT_EQ(eng::Analytics::TryCurrent(), &outer);
}

}  // namespace
