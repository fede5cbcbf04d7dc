/*
 * Checks which folder becomes the content root and which names may be looked up under it. Building
 * a TempContentDir already sets the root, so the last one built holds it until Configure succeeds.
 */
#include "engine/content/content.h"

#include <gtest/gtest.h>

#include "engine/content/content_error.h"
#include "engine/content/temp_content_dir.h"

namespace {

TEST(ContentRoot, TheCommandLineFolderOverridesTheBuiltInOne) {
    testing_content::TempContentDir builtIn;
    testing_content::TempContentDir given;
    eng::Content::Configure(given.Root().string(), builtIn.Root());
    EXPECT_EQ(eng::Content::Root(), given.Root());
    // An empty first argument means no folder was given, so the built-in one is used.
    eng::Content::Configure("", builtIn.Root());
    EXPECT_EQ(eng::Content::Root(), builtIn.Root());
    EXPECT_EQ(eng::Content::Path("scenes/scenes.json"), builtIn.Root() / "scenes" / "scenes.json");
}

TEST(ContentRoot, AMissingFolderIsAnErrorNamingItAndTheOldRootStays) {
    testing_content::TempContentDir current;
    // Read after `current` has set the root, so a later difference could come only from the failed
    // Configure.
    const auto generation = eng::Content::Generation();
    try {
        eng::Content::Configure("/no/such/content", current.Root());
        FAIL() << "no error";
    } catch (const eng::ContentError& e) {
        EXPECT_EQ(e.File(), "/no/such/content");
        EXPECT_NE(e.Problem().find("--content"), std::string::npos);
    }
    EXPECT_EQ(eng::Content::Root(), current.Root());
    EXPECT_EQ(eng::Content::Generation(), generation);
}

TEST(ContentRoot, OnlyPlainRelativeNamesMapToFilesUnderTheRoot) {
    for (const char* name : {"Enemy", "gui/LobbyScreen", "a.b/c_d-e"}) EXPECT_TRUE(eng::Content::IsPlainName(name)) << name;
    // Empty, "." and ".." segments, a leading slash and backslashes are refused; dots inside a
    // longer segment, as in "a.b", are fine.
    for (const char* name : {"", "/abs", "../up", "a/../b", "a/./b", "a//b", "a/", "a\\b", "."}) {
        EXPECT_FALSE(eng::Content::IsPlainName(name)) << name;
    }
}

}  // namespace
