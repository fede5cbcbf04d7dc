// Colour schemes: the ground material in every slot, one material per scheme id, and what
// a part that cannot be dressed says.
#include "gameplay/skins/s_color_scheme.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "contracts/managers/configs/color_config.h"
#include "core/app.h"
#include "core/info_systems/base_system.h"
#include "core/info_systems/infos.h"
#include "core/singleton.h"
#include "engine/engine.h"
#include "engine/scene_object.h"
#include "engine/support/log_capture.h"
#include "engine/world/mesh_renderer.h"
#include "gameplay/skins/color_scheme_material_info.h"

namespace {

using Nimbrel::HyperCasualTemplate::App;
using Nimbrel::HyperCasualTemplate::CGame;
using Nimbrel::HyperCasualTemplate::ColorSchemeInfo;
using Nimbrel::HyperCasualTemplate::ColorSchemeMaterialInfo;
using Nimbrel::HyperCasualTemplate::SColorScheme;
using Nimbrel::HyperCasualTemplate::Configs::ColorConfig;
using eng::world::Material;
using eng::world::MeshRenderer;

// Dresses objects with the real system but without stepping the engine: the look is settled by the
// time AddSystem returns. The scheme and the infos therefore have to be in place before the system
// is added.
class ColorSchemeTest : public ::testing::Test {
protected:
    ColorSchemeTest() {
        // The registry is a singleton that outlives a single test, so infos left by an earlier one
        // would be dressed here as well.
        Corvane::Common::Singleton<Corvane::Common::InfoSystems::SystemImplementation::Infos>::ResetForTests();
        _registration = App::Common().Register(game);
    }
    ~ColorSchemeTest() override {
        // Withdrawn from App before the game is disposed, so the shared container does not keep
        // offering a disposed contract to the next test.
        _registration.Dispose();
        game->Dispose();
    }

    // An object with a renderer of `slots` slots (a plain material in each) and info T.
    template <class T>
    T& Dressed(const char* name, std::size_t slots, std::vector<std::shared_ptr<Material>> looks) {
        auto& object = eng::SceneObject::Create(name);
        // Kept inactive until the materials are set, so the info first becomes active with its
        // list filled and its renderer present.
        object.SetActive(false);
        auto& renderer = object.AddComponent<MeshRenderer>();
        // One plain material shared by all the slots gives a known starting look: any slot still
        // named "Plain" was not dressed.
        renderer.SetSharedMaterials(MeshRenderer::MaterialList(slots, std::make_shared<Material>("Plain")));
        auto& info = object.AddComponent<T>();
        info.materials = std::move(looks);
        object.SetActive(true);
        return info;
    }
    // One name per slot in slot order, so a renderer dressed only in part shows up as a mixed
    // list.
    static std::vector<std::string> SlotNames(const ColorSchemeInfo& info) {
        std::vector<std::string> names;
        for (const auto& m : info.GameObject().GetComponent<MeshRenderer>()->SharedMaterials()) names.push_back(m->Name());
        return names;
    }
    void StartSystem() { Corvane::Common::InfoSystems::AddSystem<SColorScheme>(eng::SceneObject::Create("Systems")); }

    // Declared first and so destroyed last, after the game and the materials that the tests hold.
    eng::Engine engine;
    std::shared_ptr<CGame> game = std::make_shared<CGame>();
    std::shared_ptr<Material> meadow = std::make_shared<Material>("GroundMeadow");
    std::shared_ptr<Material> snow = std::make_shared<Material>("GroundSnow");

private:
    eng::rx::Disposable _registration;
};

TEST_F(ColorSchemeTest, ARendererOfThreeSlotsEndsWithTheSchemesGroundInAllThree) {
    // The name selects the material for a ColorSchemeInfo, and the match has to fill all three
    // slots although only two looks are offered.
    game->CurrentColorScheme = ColorConfig::Scheme{1, "GroundSnow"};
    auto& ground = Dressed<ColorSchemeInfo>("Ground", 3, {meadow, snow});
    StartSystem();
    EXPECT_EQ(SlotNames(ground), (std::vector<std::string>{"GroundSnow", "GroundSnow", "GroundSnow"}));
    EXPECT_FALSE(ground.GameObject().GetComponent<MeshRenderer>()->OwnsMaterial(0)) << "the shared look, not a copy";
}

TEST_F(ColorSchemeTest, OneMaterialPerSchemeIdFollowsTheLevelNumber) {
    // Two schemes for five levels: the pick wraps round, so levels 0, 2 and 4 get id 0 and levels
    // 1 and 3 get id 1.
    const ColorConfig colors{{{0, "GroundMeadow"}, {1, "GroundSnow"}}};
    const auto a = std::make_shared<Material>("A");
    const auto b = std::make_shared<Material>("B");
    const std::vector<std::string> expected = {"A", "B", "A", "B", "A"};
    for (std::int32_t level = 0; level < 5; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        game->CurrentColorScheme = colors.GetScheme(level);  // as the game flow picks it
        // Here the scheme's id is the index into the list. "A" and "B" match no scheme name, so a
        // lookup by name could not pass.
        auto& tree = Dressed<ColorSchemeMaterialInfo>("Tree", 1, {a, b});
        auto& systems = eng::SceneObject::Create("Systems");
        Corvane::Common::InfoSystems::AddSystem<SColorScheme>(systems);
        EXPECT_EQ(SlotNames(tree), (std::vector<std::string>{expected[static_cast<std::size_t>(level)]}));
        // Tree and system are both switched off before the next level makes its own pair, so each
        // pass is judged on one tree and one system.
        tree.GameObject().SetActive(false);
        systems.SetActive(false);
    }
}

TEST_F(ColorSchemeTest, APartThatCannotBeDressedSaysWhyAndKeepsItsLook) {
    // Fails in both ways at once: neither look is named GroundDesert, and id 2 is one past the
    // last index of a two-material list.
    game->CurrentColorScheme = ColorConfig::Scheme{2, "GroundDesert"};
    // Has to exist before the system starts, because the errors are logged while it is being
    // added.
    dwtest::LogCapture log;
    auto& ground = Dressed<ColorSchemeInfo>("Ground", 2, {meadow, snow});
    auto& tree = Dressed<ColorSchemeMaterialInfo>("Tree", 1, {meadow, snow});
    StartSystem();
    EXPECT_EQ(SlotNames(ground), (std::vector<std::string>{"Plain", "Plain"}));
    EXPECT_EQ(SlotNames(tree), (std::vector<std::string>{"Plain"}));
    const auto errors = log.OfType(eng::LogType::Error);
    // Fatal on purpose: the checks below index both entries, which would be out of range with
    // fewer errors.
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].condition.find("ColorSchemeInfo on 'Ground': no material named 'GroundDesert'"),
              std::string::npos)
        << errors[0].condition;
    // The message also lists the names on offer, so a misspelt scheme can be put right from the
    // log alone.
    EXPECT_NE(errors[0].condition.find("(GroundMeadow, GroundSnow)"), std::string::npos);
    EXPECT_NE(errors[1].condition.find("ColorSchemeMaterialInfo on 'Tree' has 2 materials, none for colour scheme 2"),
              std::string::npos)
        << errors[1].condition;
}

}  // namespace
