/*
 * Tests the single shared DeveloperOptions object, which lists its options by label and runs them
 * against whatever save store and console are attached. Attach returns a handle, and the
 * attachment lasts until that handle ends or a newer one replaces it. Because the object is shared
 * by all the tests, each keeps its handle in a local scope so that nothing stays attached for the
 * next one. Failures come out as logged errors, which the tests read through a log capture.
 */
#include "screens/developer_options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/temp_dir.h"
#include "engine/store/kv_store.h"
#include "engine/support/log_capture.h"
#include "screens/support/console_doubles.h"
#include "support/failing_disk.h"

using Nimbrel::HyperCasualTemplate::Gui::DeveloperOptions;

namespace {

std::vector<std::string> Labels(const std::vector<DeveloperOptions::Option>& options) {
    std::vector<std::string> labels;
    for (const auto& option : options) labels.push_back(option.label.Name);
    return labels;
}

// Runs the first option with this label and stops there. FAIL only leaves this helper, so the
// calling test is marked as failed but goes on with its next line.
void RunOption(const std::string& label) {
    for (const auto& option : DeveloperOptions::Current().Options()) {
        if (option.label.Name == label) return option.run();
    }
    FAIL() << "no option " << label;
}

}  // namespace

TEST(DeveloperOptions, TheOneInstanceListsCloseThenClearSavedDataAndRaisesPropertyChangedWithItself) {
    DeveloperOptions& options = DeveloperOptions::Current();
    EXPECT_EQ(&options, &DeveloperOptions::Current());
    EXPECT_EQ(Labels(options.Options()), (std::vector<std::string>{"Close", "Clear saved data"}));
    EXPECT_TRUE(options.ShowNewArsenal());

    std::vector<DeveloperOptions::PropertyChange> heard;
    auto listening =
        options.PropertyChanged.Subscribe([&](const DeveloperOptions::PropertyChange& c) { heard.push_back(c); });
    options.OnPropertyChanged("Level");
    // Ends the subscription at once, since the options object outlives this test and the listener
    // refers to the local vector.
    listening.Dispose();
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].sender, &options);
    EXPECT_EQ(heard[0].name, "Level");
}

TEST(DeveloperOptions, ClearSavedDataDeletesEveryKeyOfTheAttachedStoreAndCloseHidesTheConsole) {
    dwtest::TempDir folder;
    eng::KeyValueStore store(folder / "save.db");
    store.SetInt("CurrentLevelNumber", 7);
    store.SetString("SkinItemsData", "[1,2]");
    screenstest::RecordingConsole console;
    // The handle has to stay in a variable: a discarded one would end the attachment before the
    // options run.
    auto attached = DeveloperOptions::Current().Attach(&store, &console);

    RunOption("Clear saved data");
    EXPECT_TRUE(store.Keys().empty());
    EXPECT_TRUE(console.open) << "clearing the data leaves the console open";
    RunOption("Close");
    EXPECT_FALSE(console.open);
}

TEST(DeveloperOptions, AnEndedAttachmentActsOnNothingAndEndingAReplacedOneKeepsTheNewer) {
    dwtest::TempDir folder;
    eng::KeyValueStore first(folder / "first.db");
    eng::KeyValueStore second(folder / "second.db");
    first.SetInt("Money", 1);
    second.SetInt("Money", 2);
    dwtest::LogCapture log;
    {
        auto older = DeveloperOptions::Current().Attach(&first, nullptr);
        // Replaces the first attachment while its handle is still alive. The next line moves the
        // older handle into a scope of its own to end it, and that must not detach the second
        // store.
        auto newer = DeveloperOptions::Current().Attach(&second, nullptr);
        { auto ended = std::move(older); }
        EXPECT_EQ(DeveloperOptions::Current().Store(), &second);
        RunOption("Clear saved data");
    }
    // The first store was attached once but no longer at the time of the clear, so its one key is
    // still there.
    EXPECT_EQ(first.Keys().size(), 1u);
    EXPECT_TRUE(second.Keys().empty());

    // The newer handle ended with the block above, which leaves no store at all and not a return
    // to the first one.
    EXPECT_EQ(DeveloperOptions::Current().Store(), nullptr);
    RunOption("Clear saved data");
    RunOption("Close");  // no console: nothing to hide, nothing to fail
    const auto errors = log.OfType(eng::LogType::Error);
    // Exactly one error: the clear without a store reports itself, while closing without a console
    // stays silent.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].condition.find("no save store is attached, so nothing was deleted"), std::string::npos);
}

TEST(DeveloperOptions, AStoreThatRefusesTheDeleteIsReportedNamingTheFileAndKeepsItsKeys) {
    dwtest::TempDir folder;
    dwtest::LogCapture log;
    {
        dw_test::FailingDisk disk;
        eng::KeyValueStore store(folder / "save.db");
        store.SetInt("Money", 40);
        auto attached = DeveloperOptions::Current().Attach(&store, nullptr);
        // The failure starts only after the value 40 was stored, so it hits the delete and not the
        // setup.
        disk.Fail(dw_test::FailingDisk::Call::Write, SQLITE_FULL);
        RunOption("Clear saved data");
        // The disk works again before the value is read back and before the store closes at the
        // end of the block.
        disk.Heal();
        EXPECT_EQ(store.GetInt("Money"), 40);
    }
    const auto errors = log.OfType(eng::LogType::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].condition.find("nothing was deleted"), std::string::npos);
    EXPECT_NE(errors[0].condition.find("save.db"), std::string::npos);
}
