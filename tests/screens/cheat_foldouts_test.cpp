/*
 * Checks where the shared CheatFoldouts instance gets its unfolded names: from a stored JSON
 * asset, or from a default of just "root" when that asset is absent or wrong. Each test first
 * builds a FoldoutsContent, which points the content root at a temporary folder and forgets
 * whatever was cached, so the next Instance() loads afresh. The instance, root and resource cache
 * are shared by the whole process, so that object must come before the first Instance() call.
 */
#include "screens/cheat_foldouts.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/content/content.h"
#include "engine/content/resources.h"
#include "engine/render/temp_dir.h"
#include "engine/support/log_capture.h"

using Nimbrel::HyperCasualTemplate::Gui::CheatFoldouts;

namespace {

// A content root of its own for one test, with CheatFoldouts.json holding `text` (none when
// empty); the cached instance and resources are forgotten before and after.
class FoldoutsContent {
public:
    explicit FoldoutsContent(const std::string& text)
        : _previousRoot(eng::Content::HasRoot() ? eng::Content::Root() : std::filesystem::path()) {
        // The temporary stream closes at the end of this statement, so the file is complete before
        // anything loads it.
        if (!text.empty()) std::ofstream(folder / "CheatFoldouts.json") << text;
        eng::Content::SetRoot(folder.Path());
        CheatFoldouts::RegisterLoader();
        Forget();
    }
    ~FoldoutsContent() {
        Forget();
        // The earlier root may have been a temporary folder that is gone by now, so it is restored
        // only if it still exists.
        if (!_previousRoot.empty() && std::filesystem::is_directory(_previousRoot))
            eng::Content::SetRoot(_previousRoot);
    }
    FoldoutsContent(const FoldoutsContent&) = delete;
    FoldoutsContent& operator=(const FoldoutsContent&) = delete;

    dwtest::TempDir folder;

private:
    std::filesystem::path _previousRoot;  // the root other tests of the binary set, if any

    // Both caches must go, since either could serve an asset from an earlier root.
    static void Forget() {
        CheatFoldouts::ResetForTests();
        eng::Resources::ClearCache();
    }
};

}  // namespace

TEST(CheatFoldouts, WithoutAStoredAssetItWarnsNamingItselfAndUnfoldsOnlyTheRoot) {
    FoldoutsContent content("");
    dwtest::LogCapture log;
    CheatFoldouts& first = CheatFoldouts::Instance();
    CheatFoldouts& second = CheatFoldouts::Instance();

    EXPECT_EQ(&first, &second);
    EXPECT_EQ(first.unfolded, std::vector<std::string>{"root"});
    const auto warnings = log.OfType(eng::LogType::Warning);
    ASSERT_EQ(warnings.size(), 1u) << "the default is made once";
    EXPECT_EQ(warnings[0].condition, "No instance of CheatFoldouts found, using default values");
}

TEST(CheatFoldouts, AStoredAssetIsReadAsItIs) {
    FoldoutsContent content(R"({"unfolded": ["root", "Level", "Money"]})");
    dwtest::LogCapture log;
    EXPECT_EQ(CheatFoldouts::Instance().unfolded, (std::vector<std::string>{"root", "Level", "Money"}));
    EXPECT_TRUE(log.messages.empty());
}

// A string where a list belongs is logged, not thrown, and the caller still gets a usable
// instance.
TEST(CheatFoldouts, AWrongAssetIsReportedByFileAndFieldAndTheDefaultsServe) {
    FoldoutsContent content(R"({"unfolded": "root"})");
    dwtest::LogCapture log;
    EXPECT_EQ(CheatFoldouts::Instance().unfolded, std::vector<std::string>{"root"});
    const auto errors = log.OfType(eng::LogType::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].condition.find("CheatFoldouts.json"), std::string::npos) << errors[0].condition;
    EXPECT_NE(errors[0].condition.find("unfolded"), std::string::npos) << errors[0].condition;
}
