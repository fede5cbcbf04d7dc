// Parents, children, sibling order and typed look-ups.
#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "engine/engine.h"
#include "engine/exceptions.h"
#include "engine/scene_object.h"
#include "engine/support/log_capture.h"
#include "engine/support/probe.h"

namespace {

using dwtest::Journal;
using dwtest::Probe;
using eng::Engine;
using eng::SceneObject;

class Health : public eng::Behaviour {};
class BossHealth : public Health {};
class Marker : public eng::Component {};

// Compares component by component with an absolute tolerance of 1e-4, because world values pass
// through the parent's rotation and scale and pick up float rounding.
void ExpectNear(glm::vec3 a, glm::vec3 b, const char* what) {
    EXPECT_TRUE(glm::all(glm::epsilonEqual(a, b, 1e-4f)))
        << what << ": (" << a.x << ", " << a.y << ", " << a.z << ") vs (" << b.x << ", " << b.y << ", " << b.z << ")";
}

// level ─┬─ player (Health)
//        ├─ hidden (inactive) ── boss (BossHealth)
//        └─ props ── crate (Marker)
struct Level {
    // Members are initialised in declaration order, so a parent must stand above its children and
    // an object above the component added to it. Create takes no engine argument, so the tests
    // construct an Engine before a Level.
    SceneObject& level = SceneObject::Create("level");
    SceneObject& player = SceneObject::Create("player", &level);
    SceneObject& hidden = SceneObject::Create("hidden", &level);
    SceneObject& boss = SceneObject::Create("boss", &hidden);
    SceneObject& props = SceneObject::Create("props", &level);
    SceneObject& crate = SceneObject::Create("crate", &props);
    Health& playerHealth = player.AddComponent<Health>();
    BossHealth& bossHealth = boss.AddComponent<BossHealth>();
    Marker& marker = crate.AddComponent<Marker>();
    // Runs after the member initialisers, so boss and its component were created while hidden was
    // still active. Only hidden's own flag is cleared; boss is inactive through its parent.
    Level() { hidden.SetActive(false); }
};

TEST(Hierarchy, TypedLookUpsFindDerivedTypesAndSkipInactiveObjectsUnlessAskedNotTo) {
    Engine engine;
    Level l;
    EXPECT_EQ(l.player.GetComponent<Health>(), &l.playerHealth);
    EXPECT_EQ(l.player.GetComponent<Marker>(), nullptr);
    EXPECT_EQ(l.level.GetComponentInChildren<Marker>(), &l.marker);
    // boss itself was never deactivated, but its parent hidden was, and that is enough for the
    // search to pass it over.
    EXPECT_EQ(l.level.GetComponentInChildren<BossHealth>(), nullptr);
    EXPECT_EQ(l.level.GetComponentInChildren<BossHealth>(true), &l.bossHealth);
    EXPECT_EQ(l.level.GetComponentsInChildren<Health>(), (std::vector<Health*>{&l.playerHealth}));
    // Results come in hierarchy order, player before boss, and the vector comparison depends on
    // it.
    EXPECT_EQ(l.level.GetComponentsInChildren<Health>(true), (std::vector<Health*>{&l.playerHealth, &l.bossHealth}));
    EXPECT_EQ(l.crate.GetComponentInParent<Marker>(), &l.marker);
    EXPECT_EQ(l.marker.GetComponent<Marker>(), &l.marker);
}

TEST(Hierarchy, GetComponentInParentWalksUpAndSkipsInactiveObjects) {
    Engine engine;
    Level l;
    auto& levelHealth = l.level.AddComponent<Health>();
    EXPECT_EQ(l.crate.GetComponentInParent<Health>(), &levelHealth);
    EXPECT_EQ(l.boss.GetComponentInParent<Health>(), &levelHealth) << "boss and hidden are inactive";
    EXPECT_EQ(l.boss.GetComponentInParent<Health>(true), &l.bossHealth);
}

TEST(Hierarchy, SetParentKeepsTheWorldPlacementWhenAsked) {
    Engine engine;
    auto& parent = SceneObject::Create("parent");
    parent.GetTransform().SetPosition({10, 0, 0});
    parent.GetTransform().SetEulerAngles({0, 90, 0});
    parent.GetTransform().SetLocalScale({2, 2, 2});
    auto& stays = SceneObject::Create("stays");
    auto& local = SceneObject::Create("local");
    for (auto* o : {&stays, &local}) {
        o->GetTransform().SetPosition({1, 2, 3});
        o->GetTransform().SetLocalScale({4, 4, 4});
    }

    // The default keeps the world placement, so the local values are recomputed: a world scale of
    // 4 under a parent scaled by 2 needs a local scale of 2.
    stays.SetParent(&parent);
    local.SetParent(&parent, false);

    ExpectNear(stays.GetTransform().Position(), {1, 2, 3}, "world position kept");
    ExpectNear(stays.GetTransform().LossyScale(), {4, 4, 4}, "world scale kept");
    ExpectNear(stays.GetTransform().Forward(), {0, 0, 1}, "world rotation kept");
    ExpectNear(local.GetTransform().LocalPosition(), {1, 2, 3}, "local position kept");
    // The local (1, 2, 3) is scaled by 2 to (2, 4, 6), then turned 90 degrees about y, which takes
    // x to -z and z to x: (6, 4, -2).
    ExpectNear(local.GetTransform().Position(), parent.GetTransform().Position() + glm::vec3(6, 4, -2),
               "local values placed under the parent");

    stays.SetParent(nullptr);
    ExpectNear(stays.GetTransform().Position(), {1, 2, 3}, "world position kept on the way out");
    EXPECT_EQ(stays.Parent(), nullptr);
    EXPECT_EQ(&stays.GetScene(), &engine.ActiveScene());
}

TEST(Hierarchy, ParentingUnderItselfOrADescendantIsRefusedAndChangesNothing) {
    Engine engine;
    auto& a = SceneObject::Create("a");
    auto& b = SceneObject::Create("b", &a);
    for (SceneObject* target : {&a, &b}) {
        try {
            a.SetParent(target);
            FAIL() << "parenting a under " << target->Name() << " should fail";
        } catch (const eng::InvalidOperationException& e) {
            EXPECT_NE(std::string(e.what()).find("'a'"), std::string::npos) << e.what();
        }
    }
    EXPECT_EQ(a.Parent(), nullptr);
    EXPECT_EQ(b.Parent(), &a);
}

TEST(Hierarchy, SiblingOrderCanBeReadAndChanged) {
    Engine engine;
    auto& root = SceneObject::Create("root");
    auto& x = SceneObject::Create("x", &root);
    auto& y = SceneObject::Create("y", &root);
    auto& z = SceneObject::Create("z", &root);
    // Reads the children afresh on each call, so a check sees the order left by the move before
    // it.
    auto names = [&] {
        std::string out;
        for (auto& c : root.Children()) out += c->Name();
        return out;
    };
    EXPECT_EQ(names(), "xyz");
    EXPECT_EQ(z.SiblingIndex(), 2);
    z.SetSiblingIndex(0);
    EXPECT_EQ(names(), "zxy");
    // An index past the end is clamped to the last place: with three children 99 acts as 2, so zxy
    // becomes zyx.
    x.SetSiblingIndex(99);
    EXPECT_EQ(names(), "zyx");
    // A negative index is clamped to 0, so zyx becomes yzx.
    y.SetSiblingIndex(-5);
    EXPECT_EQ(names(), "yzx");
    EXPECT_EQ(root.FindChild("z"), &z);
    EXPECT_EQ(root.FindChild("w"), nullptr);
    EXPECT_EQ(&x.Root(), &root);
    EXPECT_EQ(root.SiblingIndex(), 0);
}

TEST(Hierarchy, MovingUnderAnInactiveParentDisablesAndMovingOutReenables) {
    // Declared before the engine so that it is destroyed after it: the probes still write to the
    // journal while the engine shuts down.
    Journal journal;
    Engine engine;
    auto& closed = SceneObject::Create("closed");
    closed.SetActive(false);
    auto& item = SceneObject::Create("item");
    item.AddComponent<Probe>(journal, "item");
    journal.clear();
    // item's own active flag stays set throughout; the parent alone decides here, and the hooks
    // run without a Frame call.
    item.SetParent(&closed);
    item.SetParent(nullptr);
    EXPECT_EQ(journal, (Journal{"item.OnDisable", "item.OnEnable"}));
}

TEST(Hierarchy, UnknownLayerNamesAreRefusedWithTheFix) {
    Engine engine;
    auto& o = SceneObject::Create("o");
    o.SetLayer("UI");
    EXPECT_EQ(o.Layer(), 5);
    try {
        o.SetLayer("NoSuchLayer");
        FAIL();
    } catch (const eng::InvalidOperationException& e) {
        EXPECT_NE(std::string(e.what()).find("NoSuchLayer"), std::string::npos);
    }
    EXPECT_EQ(o.Layer(), 5);
}

}  // namespace
