// Random skins in content: the lists are paths found again in every copy of the template,
// and a wrong one is named.
#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/scene/templates.h"
#include "engine/support/log_capture.h"
#include "engine/support/template_folder.h"
#include "gameplay/skins/random_skins_info.h"
#include "gameplay/skins/skin_component_types.h"

namespace {

using nlohmann::json;
using Nimbrel::HyperCasualTemplate::RandomSkinsInfo;

// Both members are built before the constructor body runs, so the engine and the template folder
// already exist when the skin component types are registered.
class RandomSkinsContentTest : public ::testing::Test {
protected:
    RandomSkinsContentTest() { Nimbrel::HyperCasualTemplate::RegisterSkinComponentTypes(); }
    eng::Engine engine;
    dwtest::TemplateFolder folder;
};

TEST_F(RandomSkinsContentTest, EveryCopyOfAnEnemyFindsItsOwnLooksAndAPathToNothingIsNamed) {
    // Only "Missing" has no child behind it. "Body/A" and "Body/B" reach one level deeper than the
    // two caps, and accessorySkins is left out so that its list must come back empty.
    folder.Write("Enemy", {{"name", "Enemy"},
                           {"components", {dwtest::Component("RandomSkinsInfo", {{"enemySkins", {"Body/A", "Body/B"}},
                                                                                 {"hatSkins", {"Cap", "Missing"}},
                                                                                 {"hatsForExplode", {"FlyingCap"}}})}},
                           {"children",
                            {{{"name", "Body"}, {"children", {{{"name", "A"}}, {{"name", "B"}}}}},
                             {{"name", "Cap"}},
                             {{"name", "FlyingCap"}}}}});
    eng::Templates::Load("Enemy");
    // The capture starts after Load, so the error checked at the end comes from making the copies.
    dwtest::LogCapture log;
    auto& first = eng::Templates::Instantiate("Enemy");
    auto& second = eng::Templates::Instantiate("Enemy");
    // Entries are compared by address with the same copy's children, so a list still pointing into
    // the other copy would fail here.
    for (eng::SceneObject* enemy : {&first, &second}) {
        auto* info = enemy->GetComponent<RandomSkinsInfo>();
        ASSERT_NE(info, nullptr);
        ASSERT_EQ(info->enemySkins.size(), 2u);
        EXPECT_EQ(info->enemySkins[1], enemy->FindChild("Body")->FindChild("B"));
        ASSERT_EQ(info->hatSkins.size(), 1u) << "the path to nothing is left out";
        EXPECT_EQ(info->hatSkins[0], enemy->FindChild("Cap"));
        ASSERT_EQ(info->hatsForExplode.size(), 1u);
        EXPECT_EQ(info->hatsForExplode[0], enemy->FindChild("FlyingCap"));
        EXPECT_TRUE(info->accessorySkins.empty());
    }
    const auto errors = log.OfType(eng::LogType::Error);
    // Two copies are made, so the number of errors is left open and only the first is read; the
    // assert keeps errors[0] in range.
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors[0].condition.find("RandomSkinsInfo on 'Enemy': hatSkins names 'Missing', which is not below it"),
              std::string::npos)
        << errors[0].condition;
}

TEST_F(RandomSkinsContentTest, ListsThatAreNotPathsAreRefusedNamingThem) {
    // Each row pairs a component with the place of its wrong value and the reason. "Cap" is entry
    // 0 and is accepted, so the number 3 is reported at hatSkins[1].
    folder.ExpectRefused({
        {dwtest::Component("RandomSkinsInfo", {{"enemySkins", "Body"}}), "components[0].fields.enemySkins",
         "expected a list of paths"},
        {dwtest::Component("RandomSkinsInfo", {{"hatSkins", {"Cap", 3}}}), "components[0].fields.hatSkins[1]",
         "expected a path below this object"},
        {dwtest::Component("RandomSkinsInfo", {{"hats", {"Cap"}}}), "components[0].fields.hats", "unknown field"},
    });
}

}  // namespace
