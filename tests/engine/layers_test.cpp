/*
 * Checks that layer numbers and names map both ways, that a free layer can be defined, and that a
 * conflicting definition leaves the mapping as it was. Layers is used through static calls with no
 * object to reset, so each test that defines a layer takes a number and name of its own. A failed
 * look-up returns -1 or an empty name, whereas a bad definition throws.
 */
#include "engine/layers.h"

#include <gtest/gtest.h>

#include "engine/exceptions.h"

namespace {

using eng::Layers;

TEST(Layers, BuiltInLayersAreNamedAndUnknownOnesAreNot) {
    EXPECT_EQ(Layers::NameToLayer("Default"), 0);
    EXPECT_EQ(Layers::NameToLayer("UI"), 5);
    EXPECT_EQ(Layers::NameToLayer(""), -1);
    EXPECT_EQ(Layers::NameToLayer("Fighters"), -1);
    EXPECT_EQ(Layers::LayerToName(3), "");
    // Layer numbers run from 0 to 31, so 32 and -1 lie just outside.
    EXPECT_EQ(Layers::LayerToName(32), "");
    EXPECT_EQ(Layers::LayerToName(-1), "");
}

TEST(Layers, DefiningAFreeLayerNamesItAndDefiningItAgainTheSameWayIsHarmless) {
    Layers::Define(20, "LayersTestRagdoll");
    Layers::Define(20, "LayersTestRagdoll");
    EXPECT_EQ(Layers::NameToLayer("LayersTestRagdoll"), 20);
    EXPECT_EQ(Layers::LayerToName(20), "LayersTestRagdoll");
}

TEST(Layers, ConflictingDefinitionsAreRefusedWithAMessageNamingTheClash) {
    // Layer 21 must be taken first: the last case reuses its name for layer 23.
    Layers::Define(21, "LayersTestEffects");
    struct Case {
        int layer;
        std::string name;
        std::string mentions;
    };
    const Case cases[] = {
        {32, "Far", "out of range"},
        {22, "", "needs a name"},
        {5, "Menus", "already named 'UI'"},
        {23, "LayersTestEffects", "already layer 21"},
    };
    for (const Case& c : cases) {
        try {
            Layers::Define(c.layer, c.name);
            ADD_FAILURE() << "Define(" << c.layer << ", '" << c.name << "') should fail";
        } catch (const eng::InvalidOperationException& e) {
            EXPECT_NE(std::string(e.what()).find(c.mentions), std::string::npos) << e.what();
        }
    }
    EXPECT_EQ(Layers::LayerToName(5), "UI");
    EXPECT_EQ(Layers::NameToLayer("LayersTestEffects"), 21) << "a refused definition changes nothing";
}

}  // namespace
