// The player's looks: one for every collection skin, named as the collection's previews;
// mistakes in the file named with the field; the fighter dressed in the selected skin.
#include <fstream>

#include "contracts/managers/c_collection.h"
#include "engine/content/content_error.h"
#include "engine/content/json_file.h"
#include "engine/scene/templates.h"
#include "engine/world/material.h"
#include "engine/world/mesh_renderer.h"
#include "engine/world/model.h"
#include "engine/world/model_cache.h"
#include "fighter_fixture.h"
#include "gameplay/characters/fighter_looks.h"
#include "gameplay/characters/player_look.h"

namespace fighters_test {
namespace {

using Managers::CCollection;
using Managers::CollectionItem;

// Checks the skin looks from three sides: against the shipped collection, through the reader's
// error reports, and on a live player object. The fixture registers the fighter content types
// before any test body runs. Its static helpers then read the outcome from the scene, as slot
// colours by material name and as the hats active under the head slot. Expected colours are either
// literal values, where a look sets them, or read from the model file, where the look should leave
// the model's own colour.
class FighterLooksTest : public FighterTest {
protected:
    FighterLooksTest() { RegisterFighterContentTypes(); }

    // The colour of the first slot named `material` below `fighter`.
    static std::optional<eng::render::Color> ColourOf(eng::SceneObject& fighter, const std::string& material) {
        for (auto* renderer : fighter.GetComponentsInChildren<eng::world::MeshRenderer>(true)) {
            for (const auto& slot : renderer->SharedMaterials()) {
                if (slot && slot->Name() == material) return slot->GetColor();
            }
        }
        // An empty optional never equals a colour, so a material that is absent fails the
        // comparison in the test instead of matching a default colour by chance.
        return std::nullopt;
    }
    // Looks only at the direct children of the slot and at each child's own active flag. The names
    // come back in child order, and an empty list means that no hat is worn.
    static std::vector<std::string> ShownHats(eng::SceneObject& fighter) {
        std::vector<std::string> shown;
        auto* slot = eng::ui::FindByPath(fighter, "Fighter/Hips/Spine/Head/HatSlot");
        for (const auto& child : slot->Children()) {
            if (child->ActiveSelf()) shown.push_back(child->Name());
        }
        return shown;
    }
    // Reads the model's data and not the scene, which gives the reference colour for a slot that
    // no look has changed.
    static eng::render::Color ModelColour(const std::string& model, const std::string& material) {
        for (const auto& mesh : eng::world::Models::Load(model)->meshes) {
            for (const auto& slot : mesh.materials) {
                if (slot && slot->Name() == material) return slot->GetColor();
            }
        }
        // A function that returns a value cannot use the fatal ASSERT macros, so the failure is
        // recorded here and a default colour lets the test run on to its end.
        ADD_FAILURE() << model << " has no material " << material;
        return {};
    }
};

TEST_F(FighterLooksTest, EveryCollectionSkinHasALookOfItsPreviewsName) {
    const auto collection = eng::ReadJsonFile(managers_test::ShippedContent() / "config/collection.json");
    const auto looks = FighterLooks::Load();
    // The collection file's ids are not read; a skin's id is its place in reading order, counted
    // on across pages. If the first page held 3 skins, the first skin of the second page would be
    // 3. Reordering the collection therefore changes which look belongs to which skin.
    std::int32_t id = 0;
    for (const auto& page : collection["pages"]) {
        for (const auto& skin : page["skinItemConfigs"]) {
            SCOPED_TRACE("skin " + std::to_string(id));
            const FighterLook* look = looks->Find(id);
            // Fatal because the look is dereferenced on the next line.
            ASSERT_NE(look, nullptr);
            EXPECT_EQ("skins/" + look->name, skin["preview"].get<std::string>());
            ++id;
        }
    }
    // The loop proves that each skin has a look; after it, id equals the number of skins, so equal
    // sizes also rule out a look that belongs to no skin.
    EXPECT_EQ(looks->Looks().size(), static_cast<std::size_t>(id));
}

TEST_F(FighterLooksTest, AMistakeInTheLooksIsReportedWithItsField) {
    struct Case {
        const char* looks;
        const char* field;
        const char* problem;
    };
    // The duplicate id is expected at looks[1], so the later entry is blamed and not the one that
    // took the id first. The problem text need only be a part of the reported message.
    const Case cases[] = {
        {R"([{"name": "a", "body": "models/fighter_red.gltf"}])", "looks[0].id", "required field is missing"},
        {R"([{"id": 0, "name": "a", "body": "models/fighter_red.gltf"},
             {"id": 0, "name": "b", "body": "models/fighter_red.gltf"}])",
         "looks[1].id", "skin 0 has a look already"},
        {R"([{"id": 0, "name": "a", "body": "models/fighter_red.gltf", "hat": "fez"}])", "looks[0].hat",
         "no hat 'fez'"},
        {R"([{"id": 0, "name": "a", "body": "models/crate.gltf"}])", "looks[0].body", "is no fighter figure"},
        {R"([{"id": 0, "name": "a", "body": "models/nobody.gltf"}])", "looks[0].body",
         "cannot use 'models/nobody.gltf'"},
        {R"([{"id": 0, "name": "a", "body": "models/fighter_red.gltf", "tint": "red"}])", "looks[0].tint", ""},
        {R"([{"id": 0, "name": "a", "body": "models/fighter_red.gltf", "hats": "cap"}])", "looks[0].hats",
         "unknown field"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.looks);
        try {
            // The row holds just the array, which is wrapped in the object the reader expects. The
            // file name is passed in separately and must come back unchanged in the error.
            FighterLooks::Read(nlohmann::json::parse(std::string(R"({"looks": )") + c.looks + "}"),
                               "config/skins.json");
            // Reached only when the reader accepted the faulty input; being non-fatal, it lets the
            // remaining rows run.
            ADD_FAILURE() << "accepted";
        } catch (const eng::ContentError& e) {
            EXPECT_EQ(e.File(), "config/skins.json");
            EXPECT_EQ(e.Field(), c.field) << e.what();
            EXPECT_NE(e.Problem().find(c.problem), std::string::npos) << e.what();
        }
    }
}

TEST_F(FighterLooksTest, ThePlayerWearsTheSelectedSkinAndChangesWithTheSelection) {
    auto collection = std::make_shared<CCollection>();
    auto registration = App::Common().Register(collection);
    eng::SceneObject& player = eng::Templates::Instantiate("fighters/Player", nullptr);
    Frames(1);
    auto* look = player.GetComponent<PlayerLook>();
    ASSERT_NE(look, nullptr);
    // Nothing selected yet: skin 0, the rookie's white shirt and no hat.
    EXPECT_EQ(look->WornSkin(), 0);
    EXPECT_EQ(ColourOf(player, "Body"), (eng::render::Color{0xF2, 0xF2, 0xF2, 255}));
    EXPECT_EQ(ShownHats(player), std::vector<std::string>{});
    // The samurai: the red figure's trousers, a dark red shirt and the helmet.
    collection->SelectedItem = std::make_shared<CollectionItem>(8, "skins/legend_samurai", 10, true);
    // No frame runs between the selection and these checks, so the player has to change clothes
    // during the assignment itself.
    EXPECT_EQ(look->WornSkin(), 8);
    EXPECT_EQ(ColourOf(player, "Body"), (eng::render::Color{0x8E, 0x1B, 0x1B, 255}));
    // Compared with the model file, so recolouring the model does not break this test.
    EXPECT_EQ(ColourOf(player, "Accent"), ModelColour("models/fighter_red.gltf", "Accent"));
    EXPECT_EQ(ShownHats(player), std::vector<std::string>{"HatHelmet"});
    // The gloves keep their own colours.
    EXPECT_EQ(ColourOf(player, "Glove"), ModelColour("models/glove_l.gltf", "Glove"));
    // A skin without a look is reported and the samurai stays.
    collection->SelectedItem = std::make_shared<CollectionItem>(99, "skins/none", 1, true);
    EXPECT_EQ(look->WornSkin(), 8);
    EXPECT_EQ(ShownHats(player), std::vector<std::string>{"HatHelmet"});
    registration.Dispose();
}

}  // namespace
}  // namespace fighters_test
