// Deep copies of object trees: what is copied, how the copy wakes, and what is refused.
#include "engine/clone/instantiate.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "engine/animation/legacy_animation.h"
#include "engine/clone/cloning.h"
#include "engine/engine.h"
#include "engine/exceptions.h"
#include "engine/layers.h"
#include "engine/scene_object.h"
#include "engine/support/probe.h"
#include "engine/ui/rect_transform.h"

namespace {

using dwtest::Journal;
using eng::SceneObject;

// A copyable behaviour that journals its lifecycle under its label, so a test sees both
// what was copied (the label) and when the copy woke.
class Recorder : public eng::Behaviour {
public:
    // Static because copies are made inside Instantiate, where no test could hand them a journal.
    // Null switches the journaling off.
    static inline Journal* journal = nullptr;
    std::string label;
    int copies = 0;

    // The added quote tells a copy's entries from the original's: "a" becomes "a'". The counter
    // gives the generation, 0 for an original, 1 for its copy and 2 for a copy of that copy.
    void CopyFrom(const Recorder& other) {
        label = other.label + "'";
        copies = other.copies + 1;
    }

protected:
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    void Note(const char* hook) {
        if (journal != nullptr) journal->push_back(label + "." + hook);
    }
};

// A component nobody registered a copier for.
class Uncopyable : public eng::Component {};

// A component whose copier fails, to see what a failed copy leaves behind.
class FailsToCopy : public eng::Component {};

// Gives each test its own engine and journal, with Recorder as the one type whose copier the
// fixture registers.
class InstantiateTest : public ::testing::Test {
protected:
    void SetUp() override {
        Recorder::journal = &journal;
        // Registering a type twice throws, so a copier that is already there is removed first.
        eng::Cloning::Unregister<Recorder>();
        eng::Cloning::RegisterCopyFrom<Recorder>();
    }
    void TearDown() override {
        // The journal is declared after the engine and so is destroyed before it. Hooks that run
        // while the engine tears down its objects would write into a dead journal if the pointer
        // were still set.
        Recorder::journal = nullptr;
        eng::Cloning::Unregister<Recorder>();
        // Done after every test though only one registers this type, so Unregister has to accept a
        // type without a copier.
        eng::Cloning::Unregister<FailsToCopy>();
    }

    // The label is set after AddComponent returns, so a hook that runs inside that call journals
    // an empty label. Tests that check the journal clear it once their objects are set up.
    Recorder& AddRecorder(SceneObject& object, std::string label) {
        auto& r = object.AddComponent<Recorder>();
        r.label = std::move(label);
        return r;
    }

    eng::Engine engine;
    Journal journal;
};

TEST_F(InstantiateTest, TheCopyHasTheOriginalsNamesTagsLayersActiveFlagsTransformsAndChildrenInOrder) {
    SceneObject& root = SceneObject::Create("Panel");
    root.SetTag("Popup");
    root.SetLayer(5);
    root.GetTransform().SetLocalPosition({1, 2, 3});
    root.GetTransform().SetLocalEulerAngles({0, 0, 30});
    root.GetTransform().SetLocalScale({2, 2, 1});
    SceneObject& title = SceneObject::Create("Title", &root);
    title.GetTransform().SetLocalPosition({0, 5, 0});
    // An inactive child with a child of its own shows that the copy goes down into inactive
    // branches too.
    SceneObject& hidden = SceneObject::Create("Hidden", &root);
    hidden.SetActive(false);
    SceneObject::Create("Icon", &hidden);

    SceneObject& copy = eng::Instantiate(root, nullptr);

    EXPECT_NE(&copy, &root);
    EXPECT_EQ(copy.Name(), "Panel");
    EXPECT_EQ(copy.Tag(), "Popup");
    EXPECT_EQ(copy.Layer(), 5);
    EXPECT_TRUE(copy.ActiveSelf());
    EXPECT_EQ(copy.Parent(), nullptr);
    // Without a parent the copy becomes a root of the active scene.
    EXPECT_EQ(&copy.GetScene(), &engine.ActiveScene());
    EXPECT_EQ(copy.GetTransform().LocalPosition(), glm::vec3(1, 2, 3));
    EXPECT_NEAR(copy.GetTransform().LocalEulerAngles().z, 30, 1e-3);
    EXPECT_EQ(copy.GetTransform().LocalScale(), glm::vec3(2, 2, 1));
    // Fatal, so that the Child calls below never ask for a child that is not there.
    ASSERT_EQ(copy.ChildCount(), 2u);
    EXPECT_EQ(copy.Child(0).Name(), "Title");
    EXPECT_EQ(copy.Child(0).GetTransform().LocalPosition(), glm::vec3(0, 5, 0));
    EXPECT_EQ(copy.Child(1).Name(), "Hidden");
    EXPECT_FALSE(copy.Child(1).ActiveSelf());
    ASSERT_EQ(copy.Child(1).ChildCount(), 1u);
    EXPECT_EQ(copy.Child(1).Child(0).Name(), "Icon");
    EXPECT_EQ(root.ChildCount(), 2u);  // the original is untouched
}

TEST_F(InstantiateTest, UnderAParentTheCopyKeepsTheOriginalsLocalTransform) {
    SceneObject& parent = SceneObject::Create("Canvas");
    parent.GetTransform().SetLocalPosition({100, 0, 0});
    SceneObject& item = SceneObject::Create("Item");
    item.GetTransform().SetLocalPosition({1, 0, 0});
    SceneObject& copy = eng::Instantiate(item, &parent);
    EXPECT_EQ(copy.Parent(), &parent);
    EXPECT_EQ(copy.GetTransform().LocalPosition(), glm::vec3(1, 0, 0));
    // The local position (1, 0, 0) is kept, so under a parent at x = 100 the copy lands at x = 101
    // in the world, while the original stays at x = 1.
    EXPECT_EQ(copy.GetTransform().Position(), glm::vec3(101, 0, 0));
}

TEST_F(InstantiateTest, ComponentsAreCopiedBeforeTheyWakeAndWakeAsAFreshTreeParentsFirstInOrder) {
    SceneObject& root = SceneObject::Create("Root");
    AddRecorder(root, "a");
    AddRecorder(root, "b");
    SceneObject& child = SceneObject::Create("Child", &root);
    AddRecorder(child, "c");
    // Lets the originals run their own Start now; otherwise it would appear in the journal beside
    // the copies' Start below.
    engine.Frame(1.0 / 60);
    journal.clear();

    SceneObject& copy = eng::Instantiate(root, nullptr);
    // Awake and OnEnable have already run when Instantiate returns. The quoted labels show that
    // the fields were copied before Awake, because an Awake that came first would have journaled
    // an empty label.
    EXPECT_EQ(journal, (Journal{"a'.Awake", "a'.OnEnable", "b'.Awake", "b'.OnEnable", "c'.Awake", "c'.OnEnable"}));
    journal.clear();
    engine.Frame(1.0 / 60);
    // Start is not part of Instantiate; it waits for the next frame, in the same order as the
    // waking.
    EXPECT_EQ(journal, (Journal{"a'.Start", "b'.Start", "c'.Start"}));
    ASSERT_NE(copy.Child(0).GetComponent<Recorder>(), nullptr);
    EXPECT_EQ(copy.Child(0).GetComponent<Recorder>()->copies, 1);
    EXPECT_EQ(root.GetComponent<Recorder>()->copies, 0);
}

TEST_F(InstantiateTest, ACopyOfAnInactiveOriginalSleepsUntilItIsActivated) {
    SceneObject& original = SceneObject::Create("Template");
    AddRecorder(original, "t");
    original.SetActive(false);
    journal.clear();

    SceneObject& copy = eng::Instantiate(original, nullptr);
    // The frame gives a wrongly woken copy the chance to run Start before the journal is checked.
    engine.Frame(1.0 / 60);
    EXPECT_FALSE(copy.ActiveSelf());
    EXPECT_TRUE(journal.empty());

    copy.SetActive(true);
    // The first activation runs both hooks inside SetActive, without waiting for a frame. The
    // quoted label shows that the copied fields were kept while the object slept.
    EXPECT_EQ(journal, (Journal{"t'.Awake", "t'.OnEnable"}));
}

TEST_F(InstantiateTest, ADisabledBehaviourIsCopiedDisabledAndOnlyAwakens) {
    SceneObject& original = SceneObject::Create("Original");
    // Only the component is disabled and its object stays active, so Awake is still due but
    // OnEnable is not.
    AddRecorder(original, "off").SetEnabled(false);
    journal.clear();
    SceneObject& copy = eng::Instantiate(original, nullptr);
    EXPECT_EQ(journal, (Journal{"off'.Awake"}));
    EXPECT_FALSE(copy.GetComponent<Recorder>()->Enabled());
}

TEST_F(InstantiateTest, AComponentWithoutACopierIsReportedByTypeAndFixAndNothingIsBuilt) {
    SceneObject& original = SceneObject::Create("Dialog");
    SceneObject& body = SceneObject::Create("Body", &original);
    AddRecorder(original, "d");
    // The type without a copier sits on the child, while the root holds a copyable Recorder. A
    // copy that woke the root before reaching the child would show up in the journal.
    body.AddComponent<Uncopyable>();
    const std::size_t rootsBefore = engine.ActiveScene().Roots().size();
    journal.clear();
    try {
        eng::Instantiate(original, nullptr);
        FAIL() << "no error";
    } catch (const eng::InvalidOperationException& e) {
        const std::string message = e.what();
        // The path from the root down is expected, so the object can be found in a larger tree.
        EXPECT_NE(message.find("'Dialog/Body'"), std::string::npos) << message;
        EXPECT_NE(message.find("Uncopyable"), std::string::npos) << message;
        EXPECT_NE(message.find("eng::Cloning::Register"), std::string::npos) << message;
    }
    // The count of roots would grow by one if a half-built copy had been left in the scene.
    EXPECT_EQ(engine.ActiveScene().Roots().size(), rootsBefore);
    EXPECT_TRUE(journal.empty());
}

TEST_F(InstantiateTest, ACopierThatThrowsLeavesNoCopyAndWakesNothing) {
    // This copier throws after the Recorder added first has had its turn, so the failure comes in
    // the middle of a copy and not before it starts.
    eng::Cloning::Register<FailsToCopy>([](FailsToCopy&, const FailsToCopy&) { throw std::runtime_error("boom"); });
    SceneObject& original = SceneObject::Create("Original");
    AddRecorder(original, "o");
    original.AddComponent<FailsToCopy>();
    engine.Frame(1.0 / 60);  // the original's own Start
    const std::size_t rootsBefore = engine.ActiveScene().Roots().size();
    journal.clear();
    EXPECT_THROW(eng::Instantiate(original, nullptr), std::runtime_error);
    // A leftover copy could still wake or start in a later frame, so one is run before checking
    // that nothing remains.
    engine.Frame(1.0 / 60);
    EXPECT_EQ(engine.ActiveScene().Roots().size(), rootsBefore);
    EXPECT_TRUE(journal.empty());
}

TEST_F(InstantiateTest, CopyingATreeIntoItselfCopiesItAsItWasBeforeTheCopy) {
    SceneObject& list = SceneObject::Create("List");
    SceneObject::Create("Row", &list);
    // The copy is attached to the very object being copied. Walking the live children would risk
    // meeting the new copy, so the result must hold just the one original row.
    SceneObject& copy = eng::Instantiate(list, &list);
    ASSERT_EQ(list.ChildCount(), 2u);
    EXPECT_EQ(&list.Child(1), &copy);
    ASSERT_EQ(copy.ChildCount(), 1u);
    EXPECT_EQ(copy.Child(0).Name(), "Row");
}

TEST_F(InstantiateTest, RectTransformsAndAnimationsAreCopyableFromTheStart) {
    SceneObject& original = SceneObject::Create("Button");
    // SetUp registers no copier for this type or for the animation, so both have to be known to
    // Cloning already.
    auto& rect = original.AddComponent<eng::RectTransform>();
    rect.SetAnchorMin({0, 0});
    rect.SetAnchorMax({1, 0.5f});
    rect.SetPivot({0, 1});
    rect.SetAnchoredPosition({3, 4});
    rect.SetSizeDelta({50, 20});
    auto clip = std::make_shared<eng::AnimationClip>("Press", 1);
    clip->SetCurve(eng::AnimatedProperty::Alpha, eng::AnimationCurve({{0, 0}, {1, 1}}));
    auto& animation = original.AddComponent<eng::LegacyAnimation>();
    // The state is moved to the middle of the clip before Play, so the copy is taken from an
    // animation that is already under way.
    animation.AddClip(clip).SetNormalizedTime(0.5f);
    animation.Play("Press");

    SceneObject& copy = eng::Instantiate(original, nullptr);
    auto* copiedRect = copy.GetComponent<eng::RectTransform>();
    ASSERT_NE(copiedRect, nullptr);
    EXPECT_EQ(copiedRect->AnchorMin(), glm::vec2(0, 0));
    EXPECT_EQ(copiedRect->AnchorMax(), glm::vec2(1, 0.5f));
    EXPECT_EQ(copiedRect->Pivot(), glm::vec2(0, 1));
    EXPECT_EQ(copiedRect->AnchoredPosition(), glm::vec2(3, 4));
    EXPECT_EQ(copiedRect->SizeDelta(), glm::vec2(50, 20));
    auto* copiedAnimation = copy.GetComponent<eng::LegacyAnimation>();
    ASSERT_NE(copiedAnimation, nullptr);
    ASSERT_EQ(copiedAnimation->GetClipCount(), 1);
    EXPECT_EQ(&copiedAnimation->StateAt(0)->Clip(), clip.get());  // clips are shared, states are not
    EXPECT_NE(copiedAnimation->StateAt(0), animation.StateAt(0));
    EXPECT_TRUE(copiedAnimation->IsPlaying("Press"));

    // Stopping the original must not reach the copy, which would happen if the two shared their
    // playing state.
    animation.Stop();
    EXPECT_TRUE(copiedAnimation->IsPlaying("Press"));
}

TEST_F(InstantiateTest, ATypeGetsOneCopierAndAnEmptyOneIsRefused) {
    EXPECT_TRUE(eng::Cloning::IsRegistered<Recorder>());
    // The second registration is refused instead of silently replacing the copier that SetUp put
    // in place.
    EXPECT_THROW(eng::Cloning::RegisterCopyFrom<Recorder>(), eng::InvalidOperationException);
    EXPECT_THROW(eng::Cloning::Register<FailsToCopy>(nullptr), eng::ArgumentNullException);
    // The refused registration must leave no entry behind, or a later copy would find a copier
    // that cannot be called.
    EXPECT_FALSE(eng::Cloning::IsRegistered<FailsToCopy>());
}

}  // namespace
