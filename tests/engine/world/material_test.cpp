// Shared materials stay shared; an object's own materials are copies made once, named
// so that the game can tell them from shared ones.
#include <gtest/gtest.h>

#include "engine/clone/instantiate.h"
#include "engine/world/primitives.h"
#include "engine/world/world_content.h"
#include "world_fixture.h"

namespace {
using eng::world::Material;
using eng::world::MeshRenderer;

// Checks when a renderer draws with a shared material and when it makes its own copy. Both
// renderers start with the same "Skin"; SharedMaterial() and SharedMaterials() only read the
// slots, while GetMaterial() and Materials() put a copy in a slot the renderer does not own yet.
// Ownership belongs to a renderer's slot, not to the material.
class MaterialTest : public dwtest::WorldFixture {
protected:
    std::shared_ptr<Material> skin = MakeMaterial("Skin", {200, 150, 120, 255}, true);
    std::shared_ptr<Material> hat = MakeMaterial("Hat", {20, 20, 200, 255});
    // Members are initialised in the order declared, so the materials must stay above the
    // renderers that take them.
    MeshRenderer& first = MakeRenderer("First", eng::world::primitives::Cube(), {0, 0, 0}, skin);
    MeshRenderer& second = MakeRenderer("Second", eng::world::primitives::Cube(), {1, 0, 0}, skin);
};

TEST_F(MaterialTest, ReadingSharedMaterialsNeverCopies) {
    first.SetSharedMaterials({skin, hat});
    EXPECT_EQ(first.SharedMaterial(), skin);
    EXPECT_EQ(first.SharedMaterials(), (MeshRenderer::MaterialList{skin, hat}));
    EXPECT_EQ(second.SharedMaterial(), skin);
    // Asked after the reads above, so it shows that they left the slot shared.
    EXPECT_FALSE(first.OwnsMaterial(0));
    skin->SetColor({1, 2, 3, 255});
    EXPECT_EQ(second.SharedMaterial()->GetColor(), (eng::render::Color{1, 2, 3, 255})) << "one material, seen by both";
}

TEST_F(MaterialTest, TheFirstWriteAccessCopiesEachSlotOnceUnderAnInstanceName) {
    // The empty slot sits in the middle to show that copies keep their slot numbers.
    first.SetSharedMaterials({skin, nullptr, hat});
    const auto own = first.Materials();
    ASSERT_EQ(own.size(), 3u);
    EXPECT_NE(own[0], skin);
    EXPECT_EQ(own[0]->Name(), "Skin (Instance)");
    EXPECT_EQ(own[0]->GetColor(), skin->GetColor());
    EXPECT_TRUE(own[0]->Lit());
    EXPECT_EQ(own[1], nullptr) << "an empty slot stays empty";
    EXPECT_EQ(own[2]->Name(), "Hat (Instance)");

    // Lists compare by pointer, so a second round of copying would fail even with equal colours.
    EXPECT_EQ(first.Materials(), own) << "asked again: the same copies, not copies of copies";
    EXPECT_EQ(first.GetMaterial(), own[0]);
    EXPECT_EQ(first.SharedMaterials(), own) << "the renderer now draws with its copies";
    EXPECT_TRUE(first.OwnsMaterial(0));
    EXPECT_FALSE(first.OwnsMaterial(1));

    own[0]->SetColor({255, 0, 0, 255});
    EXPECT_EQ(skin->GetColor(), (eng::render::Color{200, 150, 120, 255})) << "the shared one is untouched";
    EXPECT_EQ(second.SharedMaterial(), skin) << "the other renderer still shares it";
    EXPECT_EQ(skin->Name(), "Skin");
}

TEST_F(MaterialTest, GetMaterialCopiesOnlySlotZeroAndSetMaterialTakesOneAsOwn) {
    first.SetSharedMaterials({skin, hat});
    EXPECT_EQ(first.GetMaterial()->Name(), "Skin (Instance)");
    EXPECT_EQ(first.SharedMaterials()[1], hat) << "slot 1 was not asked for";

    second.SetMaterial(hat);
    EXPECT_EQ(second.GetMaterial(), hat) << "given as its own: no copy of it";
    // Setting a shared material ends the ownership SetMaterial() gave; otherwise GetMaterial()
    // would return skin itself.
    second.SetSharedMaterial(skin);
    EXPECT_EQ(second.GetMaterial()->Name(), "Skin (Instance)") << "a shared one set again is copied again";

    // With no slots at all, write access gives null or an empty list and makes no material.
    MeshRenderer& empty = eng::SceneObject::Create("Empty").AddComponent<MeshRenderer>();
    EXPECT_EQ(empty.GetMaterial(), nullptr);
    EXPECT_TRUE(empty.Materials().empty());
}

TEST_F(MaterialTest, ACopiedObjectSharesTheOriginalsSlotsUntilItAsksForItsOwn) {
    eng::world::RegisterWorldComponentTypes();  // the renderer's copier
    // Makes first own its slot before it is cloned, so the clone starts from a material that is
    // already an instance.
    auto own = first.GetMaterial();
    auto& copy = eng::Instantiate(first.GameObject());
    auto& copied = *copy.GetComponent<MeshRenderer>();
    EXPECT_EQ(copied.SharedMaterial(), own);
    EXPECT_FALSE(copied.OwnsMaterial(0));
    // The suffix is added to whatever name the source has, so a copy of a copy carries it twice.
    EXPECT_EQ(copied.GetMaterial()->Name(), "Skin (Instance) (Instance)");
    EXPECT_EQ(first.GetMaterial(), own);
}

}  // namespace
