// The loading bar's crawl: a straight line over its own clock, then exactly its target.
#include <gtest/gtest.h>

#include <vector>

#include "engine/async/routine.h"
#include "engine/engine.h"
#include "startup/fill_crawl.h"

namespace {

using Nimbrel::HyperCasualTemplate::Initialization::CrawlFill;

constexpr double kExactFrame = 0.125;  // a frame time that adds up exactly in floats

// A 0.5 s crawl at 0.125 s a frame takes four steps of 0.125 from 0.5 to 1.0. The loop runs six
// frames, so the last two show that nothing more is set after the target.
TEST(FillCrawl, MovesInAStraightLineOverItsDurationThenLandsOnTheTarget) {
    eng::Engine engine;
    std::vector<float> values;
    auto routine = eng::async::StartRoutine(CrawlFill([&values](float v) { values.push_back(v); }, 0.5f, 1.0f, 0.5f));
    EXPECT_EQ(values, (std::vector<float>{0.5f})) << "the first value is the start, at once";
    for (int i = 0; i < 6; ++i) engine.Frame(kExactFrame);
    EXPECT_EQ(values, (std::vector<float>{0.5f, 0.625f, 0.75f, 0.875f, 1.0f}));
    EXPECT_TRUE(routine.Done());
}

TEST(FillCrawl, AZeroDurationSetsTheTargetAtOnce) {
    eng::Engine engine;
    std::vector<float> values;
    // The start value 0.0 is never passed on: with no time to cross, the one value set is the
    // target, before any frame runs.
    auto routine = eng::async::StartRoutine(CrawlFill([&values](float v) { values.push_back(v); }, 0.0f, 1.0f, 0.0f));
    EXPECT_EQ(values, (std::vector<float>{1.0f}));
    EXPECT_TRUE(routine.Done());
}

TEST(FillCrawl, ADisposedCrawlStopsWhereItStands) {
    eng::Engine engine;
    std::vector<float> values;
    auto routine = eng::async::StartRoutine(CrawlFill([&values](float v) { values.push_back(v); }, 0.0f, 1.0f, 1.0f));
    engine.Frame(kExactFrame);
    // One frame of a 1 s crawl has reached 0.125. The ten frames that follow would be enough to
    // finish it, so the unchanged list shows that Dispose neither lets it go on nor jumps to the
    // target.
    routine.Dispose();
    for (int i = 0; i < 10; ++i) engine.Frame(kExactFrame);
    EXPECT_EQ(values, (std::vector<float>{0.0f, 0.125f}));
}

}  // namespace
