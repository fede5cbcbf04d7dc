// Reading the vibrations configuration file.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/content/content_error.h"
#include "engine/content/temp_content_dir.h"
#include "modules/vibrations/vibrations_config_file.h"

namespace {

using namespace Corvane::Common::Modules::Vibrations;

// The "// about" key passes although other unknown fields are refused, so it serves as a comment
// inside the JSON. The entry with only an id gets an empty description and the Click pattern.
TEST(VibrationsConfigFile, EntriesAreReadInOrderWithDefaultsForWhatIsLeftOut) {
    testing_content::TempContentDir dir;
    dir.Write("config/vibrations.json", R"({
      "// about": "ids the screens play",
      "Vibrations": [
        {"id": 0, "description": "click", "type": "Tick"},
        {"id": 4}
      ]
    })");
    const VibrationsConfig config = LoadVibrationsConfig(dir.Root() / "config/vibrations.json");
    ASSERT_EQ(config.Vibrations.size(), 2u);
    EXPECT_EQ(config.Vibrations[0], (VibrationInfo{"click", 0, HapticPattern::Tick}));
    EXPECT_EQ(config.Vibrations[1], (VibrationInfo{"", 4, HapticPattern::Click}));
    // Find returns a pointer into the configuration's own vector, hence the comparison by address.
    // It is valid only while that vector lives unchanged, and is null for an unknown id.
    EXPECT_EQ(config.Find(4), &config.Vibrations[1]);
    EXPECT_EQ(config.Find(1), nullptr);
    EXPECT_EQ(HapticPatternName(HapticPattern::Heavy), "Heavy");
}

TEST(VibrationsConfigFile, AnEmptyListIsAllowedSinceUnknownIdsOnlyWarn) {
    testing_content::TempContentDir dir;
    dir.Write("v.json", R"({"Vibrations": []})");
    EXPECT_TRUE(LoadVibrationsConfig(dir.Root() / "v.json").Vibrations.empty());
    dir.Write("w.json", R"({})");
    EXPECT_TRUE(LoadVibrationsConfig(dir.Root() / "w.json").Vibrations.empty());
}

TEST(VibrationsConfigFile, AMistakeNamesTheFileAndTheField) {
    struct Case {
        const char* text;
        const char* field;
        const char* problem;
    };
    // The misspelt "Vibration" has to be an error because the list itself may be left out:
    // ignored, the typo would load as an empty configuration. A repeated id is reported at the
    // later entry, [1], and names the earlier one, [0].
    const std::vector<Case> cases = {
        {R"({"Vibrations": [{"description": "no id"}]})", "Vibrations[0].id", "required field is missing"},
        {R"({"Vibrations": [{"id": 1.5}]})", "Vibrations[0].id", "expected a whole number"},
        {R"({"Vibrations": [{"id": 0, "type": "Buzz"}]})", "Vibrations[0].type", "unknown haptic pattern 'Buzz'"},
        {R"({"Vibrations": [{"id": 0, "kind": "Click"}]})", "Vibrations[0].kind", "unknown field"},
        {R"({"Vibrations": [{"id": 2}, {"id": 2}]})", "Vibrations[1].id", "already given by Vibrations[0]"},
        {R"({"Vibration": []})", "Vibration", "unknown field (did you mean 'Vibrations'?)"},
        {R"({"Vibrations": {"id": 0}})", "Vibrations", "expected an array of objects"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        testing_content::TempContentDir dir;
        const std::string file = dir.Write("config/vibrations.json", c.text);
        try {
            LoadVibrationsConfig(dir.Root() / "config/vibrations.json");
            // Records the failure without leaving the loop, so the remaining cases still run.
            ADD_FAILURE() << "loaded without error";
        } catch (const eng::ContentError& e) {
            EXPECT_EQ(e.File(), file) << e.what();
            EXPECT_EQ(e.Field(), c.field) << e.what();
            // The file and field must match exactly, while the problem needs only to contain the
            // expected words.
            EXPECT_NE(e.Problem().find(c.problem), std::string::npos) << e.what();
        }
    }
}

}  // namespace
