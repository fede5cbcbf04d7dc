// Hierarchy walks, copies under a parent, names along the hierarchy and look-ups.
#include "utils/scene_object_extensions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/clone/cloning.h"
#include "engine/engine.h"
#include "engine/scene_object.h"
#include "engine/support/log_capture.h"
#include "engine/support/probe.h"
#include "engine/world/material.h"
#include "engine/world/mesh_renderer.h"
#include "utils/nimbrel_log.h"

namespace {

namespace Ext = Nimbrel::Utils::SceneObjectExtensions;
using dwtest::Journal;
using eng::SceneObject;
using eng::world::Material;
using eng::world::MeshRenderer;
using Nimbrel::Utils::NimbrelLog;

// A copyable marker component with a label, journalling when it wakes and goes.
class Tag : public eng::Behaviour {
public:
    // Static, so that copies made by cloning report to the same journal as the tags a test adds
    // itself. While it is null the hooks write nothing.
    static inline Journal* journal = nullptr;
    std::string label;
    // Cloning uses this once the fixture has registered it; the label is all the state a copy
    // takes over.
    void CopyFrom(const Tag& other) { label = other.label; }

protected:
    void Awake() override { Note("Awake"); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    // Writes the label and the hook with a dot between, so destroying the child labelled A gives
    // "A.OnDestroy". The label is read at the time of the call, not when the tag was added.
    void Note(const char* hook) {
        if (journal != nullptr) journal->push_back(label + "." + hook);
    }
};

// Not added to any object here, so that a look-up for it has to fail.
class Other : public eng::Component {};

class SceneObjectExtensionsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Tag::journal = &journal;
        // Dropping any earlier registration first lets each test start from the same state,
        // whatever ran before it.
        eng::Cloning::Unregister<Tag>();
        eng::Cloning::RegisterCopyFrom<Tag>();
    }
    void TearDown() override {
        // Must happen here: the fixture's members are destroyed after TearDown, the journal before
        // the engine, so tags that go down with the engine would otherwise write into a dead
        // vector.
        Tag::journal = nullptr;
        eng::Cloning::Unregister<Tag>();
    }
    SceneObject& Child(SceneObject& parent, std::string name, std::string label = {}) {
        SceneObject& c = SceneObject::Create(name, &parent);
        // The label is set only after the component is added, so an Awake noted while adding has
        // an empty label. Tests that compare the journal clear it after building their objects.
        c.AddComponent<Tag>().label = label.empty() ? name : label;
        return c;
    }
    std::vector<std::string> ChildNames(const SceneObject& parent) {
        std::vector<std::string> names;
        for (const auto& c : parent.Children()) names.push_back(c->Name());
        return names;
    }

    eng::Engine engine;
    Journal journal;
};

TEST_F(SceneObjectExtensionsTest, TheFullHierarchyNameRunsFromTheTopAncestorDownToTheObject) {
    SceneObject& canvas = SceneObject::Create("Canvas");
    SceneObject& panel = SceneObject::Create("Panel", &canvas);
    SceneObject& button = SceneObject::Create("Button", &panel);
    EXPECT_EQ(Ext::GetFullHierarchyName(&button.GetTransform()), "Canvas->Panel->Button");
    EXPECT_EQ(Ext::GetFullHierarchyName(&canvas.GetTransform()), "Canvas");
    EXPECT_EQ(Ext::GetFullHierarchyName(&button.GetTransform(), "/"), "Canvas/Panel/Button");
}

TEST_F(SceneObjectExtensionsTest, TheHierarchyNameOfNoTransformIsNoneWithAnError) {
    // Has to exist before the call, as it is what collects the error that the call logs.
    dwtest::LogCapture log;
    EXPECT_EQ(Ext::GetFullHierarchyName(nullptr), std::nullopt);
    const auto errors = log.OfType(eng::LogType::Error);
    if constexpr (NimbrelLog::WritesEnabled) {
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(errors[0].condition, "Target transrom is null");
    } else {
        EXPECT_TRUE(errors.empty());  // the shipped build drops the game log's writes
    }
}

TEST_F(SceneObjectExtensionsTest, RemoveAllChildrenDetachesAtOnceAndDestroysTheAcceptedOnesLastFirst) {
    struct Case {
        const char* rejected;  // the child the predicate keeps; null: no predicate
        std::vector<std::string> left;
        Journal destroyed;
    };
    for (const auto& [rejected, left, destroyed] : std::vector<Case>{
             {nullptr, {}, {"C.OnDestroy", "B.OnDestroy", "A.OnDestroy"}},
             {"B", {"B"}, {"C.OnDestroy", "A.OnDestroy"}},
         }) {
        SceneObject& list = SceneObject::Create("List");
        for (const char* name : {"A", "B", "C"}) Child(list, name);
        std::vector<std::string> asked;
        // Left empty when no child is to be kept, which makes the call accept all the children.
        std::function<bool(eng::Transform&)> predicate;
        if (rejected != nullptr) {
            // The init-capture is needed because a lambda cannot capture a structured binding by
            // its plain name before C++20.
            predicate = [&asked, rejected = rejected](eng::Transform& t) {
                asked.push_back(t.Owner().Name());
                return t.Owner().Name() != rejected;
            };
        }
        // Drops what building the children noted, so that the journal holds nothing but the
        // destructions to come.
        journal.clear();
        Ext::RemoveAllChildren(&list.GetTransform(), predicate);
        // Checked before the frame runs: the accepted children have already left the parent
        // although they still exist.
        EXPECT_EQ(ChildNames(list), left);
        if (rejected != nullptr) {
            EXPECT_EQ(asked, (std::vector<std::string>{"C", "B", "A"}));
        }
        EXPECT_TRUE(journal.empty());  // destroyed at the end of the frame, not before
        engine.Frame(1.0 / 60);
        EXPECT_EQ(journal, destroyed);
    }
    Ext::RemoveAllChildren(nullptr);  // nothing to remove, nothing to fail
}

TEST_F(SceneObjectExtensionsTest, GetChildrenVisitsTheAcceptedChildrenLastFirstAndSurvivesActionsThatRemoveThem) {
    SceneObject& list = SceneObject::Create("List");
    for (const char* name : {"A", "B", "C", "D"}) Child(list, name);
    SceneObject::Create("Plain", &list);
    std::vector<std::string> visited;
    Ext::GetChildren(
        &list.GetTransform(), [](eng::Transform& t) { return t.Owner().Name() != "B"; },
        [&](eng::Transform& t) {
            visited.push_back(t.Owner().Name());
            // The children are A, B, C, D, Plain, so index 2 is C. Once it leaves, D moves down to
            // index 2, and a walk that simply counted down over the live list would visit D a
            // second time. The expected result has D once and no C.
            if (t.Owner().Name() == "D") list.Child(2).SetParent(nullptr);  // C leaves before its turn
        });
    EXPECT_EQ(visited, (std::vector<std::string>{"Plain", "D", "A"}));

    std::vector<std::string> tags;
    Ext::GetChildren<Tag>(
        &list.GetTransform(), [](Tag& tag) { return tag.label != "A"; }, [&](Tag& tag) { tags.push_back(tag.label); });
    EXPECT_EQ(tags, (std::vector<std::string>{"D", "B"}));  // Plain has no Tag, C left

    std::vector<std::string> all;
    // An empty filter accepts every child, so B, which the first call turned away, is back; C is
    // missing because it was moved out above.
    Ext::GetChildren(&list.GetTransform(), {}, [&](eng::Transform& t) { all.push_back(t.Owner().Name()); });
    EXPECT_EQ(all, (std::vector<std::string>{"Plain", "D", "B", "A"}));
    Ext::GetChildren(nullptr, {}, [&](eng::Transform&) { all.push_back("?"); });
    // Still the four names from the call before: with no parent the action is not run.
    EXPECT_EQ(all.size(), 4u);
}

TEST_F(SceneObjectExtensionsTest, ACopyOfAnInactiveTemplateIsActiveUnderItsParentAtTheParentsOrigin) {
    SceneObject& canvas = SceneObject::Create("Canvas");
    canvas.GetTransform().SetLocalPosition({10, 20, 0});
    canvas.GetTransform().SetLocalEulerAngles({0, 0, 45});
    SceneObject& templ = SceneObject::Create("MessageTemplate");
    templ.AddComponent<Tag>().label = "message";
    // The template gets a position, rotation and scale of its own so that a copy which kept any of
    // them would fail the checks below.
    templ.GetTransform().SetLocalPosition({5, 5, 5});
    templ.GetTransform().SetLocalEulerAngles({10, 20, 30});
    templ.GetTransform().SetLocalScale({3, 3, 3});
    templ.SetActive(false);
    // Removes the template's own entries, so the single Awake expected below can only come from
    // the copy.
    journal.clear();

    SceneObject& copy = Ext::InstantiateInParent(templ, &canvas.GetTransform());
    EXPECT_TRUE(copy.ActiveInHierarchy());
    EXPECT_EQ(copy.Parent(), &canvas);
    EXPECT_EQ(copy.GetTransform().LocalPosition(), glm::vec3(0));
    EXPECT_EQ(copy.GetTransform().LocalRotation(), glm::quat(1, 0, 0, 0));
    EXPECT_EQ(copy.GetTransform().LocalScale(), glm::vec3(1));
    // The entry carries the label, which shows that CopyFrom ran before the copy woke; the other
    // way round it would read ".Awake".
    EXPECT_EQ(journal, (Journal{"message.Awake"}));
    EXPECT_FALSE(templ.ActiveSelf());  // the template stays as it was

    // This form takes the parent as an object and returns the copy's component instead of the
    // copy, or null when the template has no such component, as with Other below.
    Tag* tag = Ext::InstantiateInParent<Tag>(templ, &canvas);
    ASSERT_NE(tag, nullptr);
    EXPECT_EQ(&tag->GameObject().Parent()->GetTransform(), &canvas.GetTransform());
    EXPECT_EQ(Ext::InstantiateInParent<Other>(templ, &canvas), nullptr);
}

TEST_F(SceneObjectExtensionsTest, InitializeParentResetsTheLocalTransformUnderTheNewParent) {
    SceneObject& parent = SceneObject::Create("Parent");
    // With a parent scaled by 2, keeping the item's world scale would need a local scale of 0.5;
    // the 1 expected below shows that the local values are reset instead.
    parent.GetTransform().SetLocalScale({2, 2, 2});
    SceneObject& item = SceneObject::Create("Item");
    item.GetTransform().SetLocalPosition({1, 2, 3});
    item.GetTransform().SetLocalEulerAngles({0, 90, 0});
    Ext::InitializeParent(item.GetTransform(), &parent.GetTransform());
    EXPECT_EQ(item.Parent(), &parent);
    EXPECT_EQ(item.GetTransform().LocalPosition(), glm::vec3(0));
    EXPECT_EQ(item.GetTransform().LocalRotation(), glm::quat(1, 0, 0, 0));
    EXPECT_EQ(item.GetTransform().LocalScale(), glm::vec3(1));
}

TEST_F(SceneObjectExtensionsTest, AnEmptyChildSitsAtTheParentsOriginWithUnitScaleAndNoWorldRotation) {
    SceneObject& parent = SceneObject::Create("Parent");
    parent.GetTransform().SetLocalPosition({4, 0, 0});
    // Position and scale are reset locally, but the rotation is reset in the world, so the child's
    // local rotation has to undo these 90 degrees.
    parent.GetTransform().SetLocalEulerAngles({0, 0, 90});
    parent.GetTransform().SetLocalScale({2, 2, 2});
    SceneObject& child = Ext::CreateEmptyChild(parent, "Slot");
    EXPECT_EQ(child.Name(), "Slot");
    EXPECT_EQ(child.Parent(), &parent);
    EXPECT_TRUE(child.Components().empty());
    EXPECT_EQ(child.GetTransform().LocalPosition(), glm::vec3(0));
    EXPECT_EQ(child.GetTransform().LocalScale(), glm::vec3(1));
    const glm::quat world = child.GetTransform().Rotation();
    // A quaternion and its negative are the same rotation, so w may be 1 or -1. For a unit
    // quaternion a w of that size leaves x, y and z near 0, which means no rotation.
    EXPECT_NEAR(std::abs(world.w), 1, 1e-5);
}

TEST_F(SceneObjectExtensionsTest, ComponentsInTheChildHierarchyComeOwnFirstThenDepthFirstInactiveIncluded) {
    SceneObject& root = SceneObject::Create("Root");
    root.AddComponent<Tag>().label = "root";
    SceneObject& a = Child(root, "A");
    // A1 hangs below A, so a depth-first walk lists it before B; a walk level by level would give
    // A, B, A1, B1.
    Child(a, "A1");
    SceneObject& b = Child(root, "B");
    b.SetActive(false);
    Child(b, "B1");
    std::vector<std::string> labels;
    for (Tag* t : Ext::GetComponentsInChildHierarchy<Tag>(&root)) labels.push_back(t->label);
    EXPECT_EQ(labels, (std::vector<std::string>{"root", "A", "A1", "B", "B1"}));
    EXPECT_TRUE(Ext::GetComponentsInChildHierarchy<Tag>(nullptr).empty());
}

TEST_F(SceneObjectExtensionsTest, TheFirstComponentInChildrenSkipsInactiveObjectsUnlessAskedNotTo) {
    SceneObject& root = SceneObject::Create("Root");
    // Created before Shown, so it is the first match whenever inactive objects count. The root has
    // no Tag and cannot be the answer itself.
    SceneObject& hidden = Child(root, "Hidden");
    hidden.SetActive(false);
    Child(root, "Shown");
    EXPECT_EQ(Ext::GetComponentInChildren<Tag>(&root, false)->label, "Shown");
    EXPECT_EQ(Ext::GetComponentInChildren<Tag>(&root, true)->label, "Hidden");
    // The starting object is held to the same rule: being inactive, its own Tag is not returned.
    EXPECT_EQ(Ext::GetComponentInChildren<Tag>(&hidden, false), nullptr);
    EXPECT_EQ(Ext::GetComponentInChildren<Tag>(nullptr, true), nullptr);
}

TEST_F(SceneObjectExtensionsTest, EnsureComponentAddsOnlyWhenMissing) {
    SceneObject& o = SceneObject::Create("O");
    Tag& first = Ext::EnsureComponent<Tag>(o);
    // Comparing addresses shows that the second call hands back the existing component and not an
    // equal new one.
    EXPECT_EQ(&Ext::EnsureComponent<Tag>(o), &first);
    EXPECT_EQ(o.Components().size(), 1u);
}

TEST_F(SceneObjectExtensionsTest, TheScreenRectIsTheObjectsRectTransformIfItHasOne) {
    SceneObject& plain = SceneObject::Create("Plain");
    SceneObject& ui = SceneObject::Create("Ui");
    auto& rect = ui.AddComponent<eng::RectTransform>();
    EXPECT_EQ(Ext::GetScreenRect(&ui), &rect);
    EXPECT_EQ(Ext::GetScreenRect(&plain), nullptr);
    EXPECT_EQ(Ext::GetScreenRect(nullptr), nullptr);
}

TEST_F(SceneObjectExtensionsTest, AnObjectIsActiveOnlyWhenItAndEveryAncestorAre) {
    SceneObject& root = SceneObject::Create("Root");
    SceneObject& leaf = SceneObject::Create("Leaf", &SceneObject::Create("Mid", &root));
    EXPECT_TRUE(Ext::GetActive(&leaf));
    root.SetActive(false);
    EXPECT_FALSE(Ext::GetActive(&leaf));
    // The leaf's own flag is still set, so the false above comes from the root, two levels up.
    EXPECT_TRUE(leaf.ActiveSelf());
    EXPECT_FALSE(Ext::GetActive(nullptr));
}

TEST_F(SceneObjectExtensionsTest, DestroyWithMaterialsDestroysTheObjectAtTheEndOfTheFrame) {
    SceneObject& o = SceneObject::Create("Effect");
    o.AddComponent<Tag>().label = "effect";
    journal.clear();
    Ext::DestroyWithMaterials(o);
    EXPECT_TRUE(journal.empty());
    engine.Frame(1.0 / 60);
    EXPECT_EQ(journal, (Journal{"effect.OnDestroy"}));
}

// A figure whose renderers hold a shared asset, the renderer's own copy of it and a
// copy named as a clone, each; `held` watches every material without keeping it alive.
struct MaterialFigure {
    // The figure holds its own reference, so the shared asset would outlive even a renderer slot
    // that let go of it.
    std::shared_ptr<Material> skin = std::make_shared<Material>("Skin");
    std::vector<std::weak_ptr<Material>> held;

    // Each call appends three entries to `held` in slot order, so the n-th object dressed,
    // counting from 0, has entries 3n to 3n+2. The slots end as "Skin", "Skin (Instance)" and "Hat
    // (Clone)".
    MeshRenderer& Dress(SceneObject& object) {
        auto& renderer = object.AddComponent<MeshRenderer>();
        renderer.SetSharedMaterials({skin, skin, std::make_shared<Material>("Hat (Clone)")});
        renderer.Materials();              // every slot becomes the renderer's copy, "<name> (Instance)"
        renderer.SetSharedMaterial(skin);  // slot 0 shared again
        // Renames the renderer's own copy, which the line that made the copies had named "Hat
        // (Clone) (Instance)". Without this no slot would be marked by "(Clone)" alone.
        renderer.SharedMaterials()[2]->SetName("Hat (Clone)");  // a copy named the other way
        for (const auto& m : renderer.SharedMaterials()) held.push_back(m);
        return renderer;
    }
    static std::vector<std::string> SlotNames(const MeshRenderer& renderer) {
        std::vector<std::string> names;
        for (const auto& m : renderer.SharedMaterials()) names.push_back(m ? m->Name() : "(empty)");
        return names;
    }
};

TEST_F(SceneObjectExtensionsTest, ClearingMaterialsFreesOnlyCopiesOnTheObjectAndItsActiveDescendants) {
    for (bool isShared : {false, true}) {
        SCOPED_TRACE(isShared ? "shared" : "own");
        MaterialFigure figure;
        SceneObject& root = SceneObject::Create("Figure");
        SceneObject& arm = SceneObject::Create("Arm", &root);
        SceneObject& spare = SceneObject::Create("Spare", &root);
        spare.SetActive(false);
        // The order of these three calls fixes the entries of `held` used below: root 0 to 2, arm
        // 3 to 5, spare 6 to 8.
        MeshRenderer& rootRenderer = figure.Dress(root);
        MeshRenderer& armRenderer = figure.Dress(arm);
        MeshRenderer& spareRenderer = figure.Dress(spare);
        const std::vector<std::string> dressed{"Skin", "Skin (Instance)", "Hat (Clone)"};
        ASSERT_EQ(MaterialFigure::SlotNames(rootRenderer), dressed);

        Ext::ClearMaterials(root, isShared);
        const std::vector<std::string> cleared{"Skin", "(empty)", "(empty)"};
        EXPECT_EQ(MaterialFigure::SlotNames(rootRenderer), cleared);
        EXPECT_EQ(MaterialFigure::SlotNames(armRenderer), cleared);
        EXPECT_EQ(MaterialFigure::SlotNames(spareRenderer), dressed) << "an inactive child is left alone";
        // The root's and the arm's copies are gone; the shared asset and the spare's copies live.
        for (std::size_t i = 0; i < figure.held.size(); ++i) {
            // Slot 0 of each renderer is the shared skin. So entry 3, the arm's skin, must live,
            // entry 4, the arm's copy, must be gone, and entry 7, a copy on the spare, must live.
            const bool copy = i % 3 != 0;
            const bool spares = i >= 6;
            EXPECT_EQ(figure.held[i].expired(), copy && !spares) << "material " << i;
        }
        EXPECT_FALSE(rootRenderer.OwnsMaterial(1));
        // The engine serves both passes, so this figure is removed before the next one is built.
        eng::Engine::Current().Destroy(root);
        engine.Frame(1.0 / 60);
    }
}

TEST_F(SceneObjectExtensionsTest, TheOneObjectFormsClearTheirOwnWayAndDestroyWithMaterialsFreesBeforeTheObjectGoes) {
    struct Case {
        const char* what;
        // Default arguments do not carry over to a function pointer, so this type picks the
        // overloads that take just the object, not the ClearMaterials with a flag.
        void (*clear)(SceneObject&);
        bool destroyed;
    };
    for (const Case& c : std::vector<Case>{{"ClearMaterials", Ext::ClearMaterials, false},
                                           {"ClearSharedMaterials", Ext::ClearSharedMaterials, false},
                                           {"DestroyWithMaterials", Ext::DestroyWithMaterials, true}}) {
        SCOPED_TRACE(c.what);
        MaterialFigure figure;
        SceneObject& object = SceneObject::Create("Prop");
        // Watches the object without keeping it, and gives null once the object has been
        // destroyed.
        eng::WeakRef<SceneObject> alive{&object};
        figure.Dress(object);
        c.clear(object);
        // Entry 1 is the renderer's copy. It is read before the frame runs, so even
        // DestroyWithMaterials must free it during the call while the object itself waits for the
        // end of the frame.
        EXPECT_TRUE(figure.held[1].expired()) << "the copy is freed at once";
        EXPECT_FALSE(figure.held[0].expired());
        engine.Frame(1.0 / 60);
        EXPECT_EQ(alive.Get() == nullptr, c.destroyed);
        // The two forms that only clear leave the object in the scene, so it is destroyed here and
        // the frame below finishes it off.
        if (!c.destroyed) eng::Engine::Current().Destroy(object);
        engine.Frame(1.0 / 60);
    }
    Ext::ClearRendererMaterials(nullptr, false);  // nothing to do, and no fault
}

TEST_F(SceneObjectExtensionsTest, OnlyMaterialsNamedAsPerObjectCopiesCountAsCopies) {
    struct Case {
        const char* name;
        bool isCopy;
    };
    // The lower-case "(clone)" case shows that the match depends on case, and the empty name that
    // a material without a name is no copy.
    for (auto [name, isCopy] : std::vector<Case>{{"Skin (Clone)", true},
                                                 {"Skin (Instance)", true},
                                                 {"Skin", false},
                                                 {"Skin (clone)", false},
                                                 {"", false}}) {
        Material material{name};
        EXPECT_EQ(Ext::checkMaterialIsCloneOrInstance(&material), isCopy) << '"' << name << '"';
    }
    EXPECT_FALSE(Ext::checkMaterialIsCloneOrInstance(nullptr));
}

}  // namespace
