// The painter's order: ground first, then shadows, then the rest far to near, and the
// triangles of each object far to near by one radix sort.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "engine/render/offscreen_target.h"
#include "engine/world/blob_shadow.h"
#include "engine/world/primitives.h"
#include "engine/world/radix_sort.h"
#include "engine/world/world_pass.h"
#include "world_fixture.h"

namespace {
using eng::world::DrawLayer;
using eng::world::PainterKey;

// Drawing order is tested from its parts up to the whole: first the sort that turns keys into an
// order of indices, then the key that packs an object's rank and a triangle's depth into 32 bits,
// and last the item list a world pass prepares for a camera. The first two need nothing from the
// scene; the third builds one with the fixture's helpers.
class SortTest : public dwtest::WorldFixture {};

TEST_F(SortTest, RadixSortOrdersKeysAscendingAndKeepsTiesInIndexOrder) {
    struct Case {
        std::vector<std::uint32_t> keys;
        std::vector<std::uint32_t> order;
    };
    const std::vector<Case> cases = {
        {{}, {}},
        {{7}, {0}},
        {{3, 1, 2}, {1, 2, 0}},
        {{5, 5, 5}, {0, 1, 2}},                                            // every byte the same: no pass moves anything
        {{0x01000000, 0x00FFFFFF, 0xFFFFFFFF, 0}, {3, 1, 0, 2}},           // only the top byte tells some apart
        {{0x0200, 0x0101, 0x0200, 0x0102}, {1, 3, 0, 2}},                  // ties in a middle byte stay stable
    };
    std::vector<std::uint32_t> order, scratch;
    for (const Case& c : cases) {
        // The same two buffers serve every case, so the sort must cope with what a longer or
        // shorter run left in them.
        eng::world::RadixSort(c.keys, order, scratch);
        EXPECT_EQ(order, c.order);
    }
    // A fixed seed: mt19937 then gives the same keys on every run, so a failure can be repeated.
    std::mt19937 random(9);
    std::vector<std::uint32_t> keys(5000);
    for (auto& k : keys) k = random();
    eng::world::RadixSort(keys, order, scratch);
    std::vector<std::uint32_t> expected(keys.size());
    // Starting from 0, 1, 2… makes the stable sort leave equal keys in index order, the same tie
    // rule the radix sort keeps.
    for (std::uint32_t i = 0; i < expected.size(); ++i) expected[i] = i;
    std::stable_sort(expected.begin(), expected.end(), [&](auto a, auto b) { return keys[a] < keys[b]; });
    EXPECT_EQ(order, expected) << "5,000 random keys as a stable sort orders them";
}

TEST_F(SortTest, PainterKeysPutEarlierObjectsFirstAndFarTrianglesFirstWithinOne) {
    // An object's own span, 2…6: 6 is its farthest (0 nearness), 2 its nearest.
    EXPECT_EQ(PainterKey(0, 6, 2, 6), 0u);
    EXPECT_EQ(PainterKey(0, 2, 2, 6), 0xFFFFu);
    // Halfway through the span is 0.5 × 65535 = 32767.5, rounded up to 0x8000. The rank sits in
    // the upper 16 bits, so rank 3 adds 0x30000.
    EXPECT_EQ(PainterKey(0, 4, 2, 6), 0x8000u);
    EXPECT_EQ(PainterKey(3, 6, 2, 6), 0x30000u);
    EXPECT_LT(PainterKey(0, 2, 2, 6), PainterKey(1, 1000, 0, 1000)) << "the nearest of object 0 before the farthest of 1";
    EXPECT_EQ(PainterKey(1, 5, 5, 5), 0x1FFFFu) << "a flat object: one key for all its triangles";
    // Cut to 16 bits instead, 70000 would wrap to 4464 and jump ahead of lower ranks.
    EXPECT_EQ(PainterKey(70000, 6, 2, 6), 0xFFFF0000u) << "ranks past the key's room share the last one";
}

TEST_F(SortTest, GroundComesFirstThenShadowsThenTheRestFarToNear) {
    const auto grey = MakeMaterial("Grey", {128, 128, 128, 255});
    auto& near = MakeRenderer("Near", eng::world::primitives::Cube(), {0, 0, 3}, grey);
    auto& far = MakeRenderer("Far", eng::world::primitives::Cube(), {0, 0, 20}, grey);
    auto& middle = MakeRenderer("Middle", eng::world::primitives::Sphere(), {0, 0, 8}, grey);
    auto& ground = MakeRenderer("Ground", eng::world::primitives::Plane(), {0, -1, 0}, grey);
    ground.SetGround(true);
    near.GameObject().AddComponent<eng::world::BlobShadow>();
    auto& camera = MakeCamera({0, 0, -2}, {0, 0, 10});

    eng::world::WorldPass pass;
    const auto& frame = pass.PrepareFrame(camera, {100, 100});
    ASSERT_EQ(frame.items.size(), 5u);
    EXPECT_EQ(frame.items[0].mesh, ground.SharedMesh().get()) << "nearer than all but drawn first";
    EXPECT_EQ(frame.items[1].layer, DrawLayer::Shadow);
    EXPECT_EQ(frame.items[1].mesh, eng::world::primitives::SoftDisc().get());
    EXPECT_NEAR(frame.items[1].alpha, 0.5f, 1e-6);
    // Told apart by their matrices, since the near and the far cube share one mesh.
    EXPECT_EQ(frame.items[2].localToWorld, far.GetTransform().LocalToWorld());
    EXPECT_EQ(frame.items[3].localToWorld, middle.GetTransform().LocalToWorld());
    EXPECT_EQ(frame.items[4].localToWorld, near.GetTransform().LocalToWorld());
    // From the camera at z -2 to the cube's centre at z 20.
    EXPECT_NEAR(frame.items[2].depth, 22, 1e-4);
}

}  // namespace
