/*
 * Checks how templates, read from JSON files or made by registered code, become live object trees.
 * Each test runs on a fixture that writes one sample enemy file, then instantiates it or writes
 * further files, and reads the outcome from the objects themselves and from the shared journal,
 * where Probe components record their lifecycle calls. The journal is one static list cleared
 * before each test, so an expectation on it covers everything the test has woken so far. Refusals
 * are caught as exceptions and checked for file, field or problem text, in several tests followed
 * by an object count that must be zero.
 */
#include "engine/scene/templates.h"

#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "engine/exceptions.h"
#include "engine/layers.h"
#include "engine/scene/scene_test_support.h"

namespace {

using scene_test::ContentTest;
using scene_test::Journal;
using scene_test::Mover;
using scene_test::Probe;
using Strings = std::vector<std::string>;

// The tolerance applies to each component, not to the distance: {1.00005, 2, 3} matches {1, 2, 3},
// while {1.001, 2, 3} does not.
bool Near(glm::vec3 a, glm::vec3 b) { return glm::all(glm::epsilonEqual(a, b, 1e-4f)); }

// An enemy with a body, a head and a weapon held back until the fight.
const char* const kEnemy = R"({
  "name": "Enemy", "tag": "Foe", "layer": "UI",
  "position": [1, 2, 3], "rotation": [0, 90, 0], "scale": [2, 2, 2],
  "components": [
    {"type": "Probe", "fields": {"label": "enemy"}},
    {"type": "Mover", "fields": {"speed": 2.5, "lives": 5}}
  ],
  "children": [
    {"name": "Body", "position": [0, 1, 0],
     "components": [{"type": "Probe", "fields": {"label": "body"}}],
     "children": [{"name": "Head", "components": [{"type": "Probe", "fields": {"label": "head"}}]}]},
    {"name": "Weapon", "active": false, "components": [{"type": "Probe", "fields": {"label": "weapon"}}]}
  ]
})";

class Templates : public ContentTest {
protected:
    void SetUp() override {
        // The base clears the journal and registers Mover, Probe and Fragile, the type names the
        // JSON refers to, so it has to run before anything is loaded.
        ContentTest::SetUp();
        content.Write("templates/Enemy.json", kEnemy);
    }
    void TearDown() override {
        // This runs after each test, including those that registered neither name. A test that
        // registers a builder under another name has to add it here.
        for (const char* name : {"Spark", "Enemy"}) eng::Templates::UnregisterBuilder(name);
        ContentTest::TearDown();
    }
};

TEST_F(Templates, InstantiateBuildsTheAuthoredHierarchyWithComponentsAndTransforms) {
    eng::SceneObject& enemy = eng::Templates::Instantiate("Enemy");
    EXPECT_EQ(enemy.Name(), "Enemy");
    EXPECT_EQ(enemy.Tag(), "Foe");
    // The file gives the layer by name, so the expected number is looked up rather than written
    // down.
    EXPECT_EQ(enemy.Layer(), eng::Layers::NameToLayer("UI"));
    // Neither a parent nor a scene was passed, so the copy belongs in the active scene.
    EXPECT_EQ(&enemy.GetScene(), &engine.ActiveScene());
    EXPECT_TRUE(Near(enemy.GetTransform().LocalPosition(), {1, 2, 3}));
    EXPECT_TRUE(Near(enemy.GetTransform().LocalEulerAngles(), {0, 90, 0}));
    EXPECT_TRUE(Near(enemy.GetTransform().LocalScale(), {2, 2, 2}));
    ASSERT_NE(enemy.GetComponent<Mover>(), nullptr);
    EXPECT_FLOAT_EQ(enemy.GetComponent<Mover>()->speed, 2.5f);
    EXPECT_EQ(enemy.GetComponent<Mover>()->lives, 5);

    ASSERT_EQ(enemy.ChildCount(), 2u);
    EXPECT_EQ(enemy.Child(0).Name(), "Body");
    EXPECT_EQ(enemy.Child(0).Child(0).Name(), "Head");
    EXPECT_TRUE(Near(enemy.Child(0).GetTransform().LocalPosition(), {0, 1, 0}));
    EXPECT_EQ(enemy.Child(1).Name(), "Weapon");
    // The Weapon's own flag comes from "active": false. It does not affect the parent, which is
    // checked as active on the next line.
    EXPECT_FALSE(enemy.Child(1).ActiveSelf());
    EXPECT_TRUE(enemy.ActiveInHierarchy());
}

TEST_F(Templates, AwakeRunsAfterTheWholeTreeIsBuiltSoComponentsSeeTheirSiblingsAndChildren) {
    eng::SceneObject& enemy = eng::Templates::Instantiate("Enemy");
    // Parents before children, Awake then OnEnable per component; the inactive weapon sleeps.
    EXPECT_EQ(Journal(), (Strings{"Awake enemy", "OnEnable enemy", "Awake body", "OnEnable body", "Awake head",
                                  "OnEnable head"}));
    auto* probe = enemy.GetComponent<Probe>();
    EXPECT_FLOAT_EQ(probe->siblingSpeedSeenInAwake, 2.5f);  // the Mover is added after the Probe
    // Body and Weapon. Head sits one level deeper, so it is not counted here, though its label
    // shows up in the list below.
    EXPECT_EQ(probe->childrenSeenInAwake, 2u);
    // Probe searches with inactive objects included and leaves itself out. The weapon's label is
    // there although the weapon never woke, which shows that fields are filled in across the whole
    // tree before the first Awake.
    EXPECT_EQ(probe->grandchildLabelsSeenInAwake, (Strings{"body", "head", "weapon"}));

    // The first activation is what wakes the weapon. Only the last journal entry is checked, since
    // the six from the enemy come before it.
    enemy.Child(1).SetActive(true);
    EXPECT_EQ(Journal().back(), "OnEnable weapon");
}

TEST_F(Templates, ValidatingATemplateWakesNothing) {
    eng::Templates::Load("Enemy");
    EXPECT_TRUE(Journal().empty());
    // The count covers the loaded scenes and the persistent one, so a hidden trial copy left in
    // any of them would fail this.
    EXPECT_EQ(ObjectCount(), 0u);
}

TEST_F(Templates, ARootAuthoredInactiveOrAnInactiveParentKeepsTheCopyAsleep) {
    content.Write("templates/Sleeper.json",
                  R"({"name": "Sleeper", "active": false, "components": [{"type": "Probe", "fields": {"label": "s"}}]})");
    eng::SceneObject& sleeper = eng::Templates::Instantiate("Sleeper");
    EXPECT_FALSE(sleeper.ActiveSelf());

    eng::SceneObject& shelf = eng::SceneObject::Create("Shelf");
    shelf.SetActive(false);
    eng::SceneObject& enemy = eng::Templates::Instantiate("Enemy", &shelf);
    // The copy's own flag stays true under the inactive shelf; it sleeps only because of its
    // parent.
    EXPECT_TRUE(enemy.ActiveSelf());
    // One check for both ways of sleeping: neither the sleeper nor the enemy under the shelf has
    // run a hook.
    EXPECT_TRUE(Journal().empty());
    shelf.SetActive(true);
    // The journal was empty until the shelf was activated, so its first entry is also the first
    // hook run, and it belongs to the root of the copy.
    EXPECT_EQ(Journal().front(), "Awake enemy");
}

TEST_F(Templates, InstantiateWithAPlaceSetsTheRootsWorldPositionAndRotation) {
    eng::SceneObject& holder = eng::SceneObject::Create("Holder");
    // The holder is both moved and turned so that world and local values differ. If {1, 2, 3} were
    // taken as local, the world position would not come out as {1, 2, 3}.
    holder.GetTransform().SetLocalPosition({10, 0, 0});
    holder.GetTransform().SetLocalEulerAngles({0, 45, 0});
    const glm::quat facing(glm::radians(glm::vec3(0, 180, 0)));
    eng::SceneObject& enemy = eng::Templates::Instantiate("Enemy", &holder, {1, 2, 3}, facing);
    EXPECT_EQ(enemy.Parent(), &holder);
    EXPECT_TRUE(Near(enemy.GetTransform().Position(), {1, 2, 3}));
    // A quaternion and its negative are the same rotation, hence the absolute value. The dot
    // product is the cosine of half the angle between the two, so this limit allows a difference
    // of about 1.6 degrees.
    EXPECT_GT(glm::abs(glm::dot(enemy.GetTransform().Rotation(), facing)), 1.0f - 1e-4f);
    // Passing a place replaces position and rotation only; the scale is still the authored one.
    EXPECT_TRUE(Near(enemy.GetTransform().LocalScale(), {2, 2, 2}));

    eng::Scene& arena = engine.CreateScene("Arena");
    // The glm constructor takes w first, so this is the identity rotation.
    eng::SceneObject& other = eng::Templates::Instantiate("Enemy", arena, {5, 0, 0}, glm::quat(1, 0, 0, 0));
    EXPECT_EQ(&other.GetScene(), &arena);
    EXPECT_TRUE(Near(other.GetTransform().Position(), {5, 0, 0}));
}

TEST_F(Templates, EveryInstanceIsAFreshIndependentCopy) {
    eng::SceneObject& a = eng::Templates::Instantiate("Enemy");
    // These edits touch a component field and a child's name. If copies shared either one, or
    // wrote through to the template, the second copy would show 9 or "Renamed".
    a.GetComponent<Mover>()->speed = 9.0f;
    a.Child(0).SetName("Renamed");
    eng::SceneObject& b = eng::Templates::Instantiate("Enemy");
    EXPECT_NE(&a, &b);
    EXPECT_FLOAT_EQ(b.GetComponent<Mover>()->speed, 2.5f);
    EXPECT_EQ(b.Child(0).Name(), "Body");
}

TEST_F(Templates, BuilderTemplatesAreMadeInCodeAndWakeAfterTheBuilderReturns) {
    eng::Templates::RegisterBuilder("Spark", [](eng::SceneObject& root) {
        // The label is set only after AddComponent has returned. Were Awake to run inside that
        // call, the journal would hold "Awake " without a label.
        root.AddComponent<Probe>().label = "spark";
        eng::SceneObject::Create("Glow", &root).AddComponent<Probe>().label = "glow";
        // Marks the end of the builder. As the first journal entry, it shows that hooks wait for
        // the return, for the child as well as the root.
        Journal().push_back("built");
    });
    EXPECT_TRUE(eng::Templates::Exists("Spark"));
    eng::SceneObject& spark = eng::Templates::Instantiate("Spark");
    // The builder gives the root no name, so this one comes from the name the template was
    // registered under.
    EXPECT_EQ(spark.Name(), "Spark");
    EXPECT_EQ(Journal(), (Strings{"built", "Awake spark", "OnEnable spark", "Awake glow", "OnEnable glow"}));
    // Glow was created after the root's Probe was added, yet Awake already sees it.
    EXPECT_EQ(spark.GetComponent<Probe>()->childrenSeenInAwake, 1u);
}

TEST_F(Templates, ABuilderWinsOverAFileOfTheSameNameAndLoadAllReportsTheClash) {
    // The speed tells the two sources apart: 7 from the builder, 2.5 from the file.
    eng::Templates::RegisterBuilder("Enemy", [](eng::SceneObject& root) { root.AddComponent<Mover>().speed = 7; });
    EXPECT_FLOAT_EQ(eng::Templates::Instantiate("Enemy").GetComponent<Mover>()->speed, 7.0f);
    auto errors = eng::Templates::LoadAll();
    // The clash is returned as an error against the file and not thrown, although Instantiate has
    // just worked with the same name.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].File(), content.FileName("templates/Enemy.json"));
    EXPECT_NE(errors[0].Problem().find("also registered as a builder"), std::string::npos);
}

TEST_F(Templates, RegisteringABuilderTwiceIsAnErrorNamingTheFix) {
    eng::Templates::RegisterBuilder("Spark", [](eng::SceneObject&) {});
    try {
        eng::Templates::RegisterBuilder("Spark", [](eng::SceneObject&) {});
        // FAIL returns from the test body only, so TearDown still runs and unregisters "Spark".
        FAIL() << "no error";
    } catch (const eng::InvalidOperationException& e) {
        EXPECT_NE(std::string(e.what()).find("register each builder once"), std::string::npos) << e.what();
    }
}

TEST_F(Templates, AnUnknownTemplateIsAContentErrorAndCreatesNothing) {
    try {
        eng::Templates::Instantiate("Dragon");
        FAIL() << "no error";
    } catch (const eng::ContentError& e) {
        // The error names the path where the template would have been, though no such file exists.
        EXPECT_EQ(e.File(), content.FileName("templates/Dragon.json"));
        EXPECT_NE(e.Problem().find("no template named 'Dragon'"), std::string::npos);
    }
    EXPECT_FALSE(eng::Templates::Exists("Dragon"));
    EXPECT_EQ(ObjectCount(), 0u);
}

TEST_F(Templates, ACopyThatFailsHalfWayIsDestroyedBeforeAnythingWakes) {
    content.Write("templates/Crate.json", R"({"name": "Crate", "components": [{"type": "Probe", "fields": {"label": "crate"}}],
        "children": [{"name": "Lid", "components": [{"type": "Fragile"}]}]})");
    eng::Templates::Load("Crate");  // validates while the component still accepts its fields
    // From here on the Fragile setter fails. The file has already passed validation, so the error
    // can only come up while the copy is being built.
    scene_test::Fragile::failing = true;
    try {
        eng::Templates::Instantiate("Crate");
        FAIL() << "no error";
    } catch (const eng::ContentError& e) {
        // The path leads to the first child, its first component and the field the setter asked
        // about. The JSON writes neither "fields" nor "mood" there.
        EXPECT_EQ(e.Field(), "children[0].components[0].fields.mood");
    }
    // Destroyed objects stay reachable until the frame ends, so one frame is run before counting.
    engine.Frame(0.016);
    EXPECT_EQ(ObjectCount(), 0u);
    // An empty journal rules out OnDestroy as well as Awake: the crate's Probe had been built
    // before the lid failed, and it goes without a single hook.
    EXPECT_TRUE(Journal().empty());
}

TEST_F(Templates, LoadAllReportsEveryBrokenFileWithItsFieldAndLogsEachError) {
    content.Write("templates/gui/Lobby.json", R"({"name": "Lobby"})");
    content.Write("templates/Orc.json", R"({"name": "Orc", "scale": 2})");
    content.Write("templates/gui/Broken.json", R"({"name": "B", "components": [{"type": "Cannon"}]})");
    content.Write("templates/notes.txt", "not a template");
    // Has to exist before LoadAll, since it collects only messages logged during its lifetime.
    scene_test::LogCapture errorsLogged(eng::LogType::Error);
    auto errors = eng::Templates::LoadAll();
    // Orc and Broken. Enemy and Lobby are good, and notes.txt is not taken for a template.
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0].File(), content.FileName("templates/Orc.json"));
    // A single number is refused where the enemy file writes a list of three.
    EXPECT_EQ(errors[0].Field(), "scale");
    EXPECT_EQ(errors[1].File(), content.FileName("templates/gui/Broken.json"));
    EXPECT_EQ(errors[1].Field(), "components[0].type");
    // One log message per returned error, in the same order and with the same text.
    EXPECT_EQ(errorsLogged.messages, (Strings{errors[0].what(), errors[1].what()}));
    // The good ones are loaded and usable by their names, subfolders included.
    EXPECT_EQ(eng::Templates::Instantiate("gui/Lobby").Name(), "Lobby");
}

}  // namespace

namespace {

// A camp holding two enemies from the template and one written out.
const char* const kCamp = R"({
  "name": "Camp",
  "children": [
    {"template": "Enemy"},
    {"template": "Enemy", "name": "Guard", "active": false, "position": [5, 0, 0], "rotation": [0, 180, 0]},
    {"name": "Fire", "components": [{"type": "Probe", "fields": {"label": "fire"}}]}
  ]
})";

TEST_F(Templates, AChildWrittenAsATemplateIsAFreshCopyOfItWithTheFieldsWrittenBesideIt) {
    content.Write("templates/Camp.json", kCamp);
    eng::SceneObject& camp = eng::Templates::Instantiate("Camp");
    ASSERT_EQ(camp.ChildCount(), 3u);
    eng::SceneObject& first = camp.Child(0);
    EXPECT_EQ(first.Name(), "Enemy");
    EXPECT_EQ(first.Tag(), "Foe") << "the template's own fields";
    // No position is written beside the first "template" entry, so the copy keeps the one from the
    // enemy's own file.
    EXPECT_TRUE(Near(first.GetTransform().LocalPosition(), {1, 2, 3}));
    ASSERT_NE(first.GetComponent<Mover>(), nullptr);
    EXPECT_EQ(first.Child(0).Child(0).Name(), "Head");
    eng::SceneObject& guard = camp.Child(1);
    EXPECT_EQ(guard.Name(), "Guard");
    EXPECT_FALSE(guard.ActiveSelf());
    EXPECT_TRUE(Near(guard.GetTransform().LocalPosition(), {5, 0, 0}));
    EXPECT_TRUE(Near(guard.GetTransform().LocalEulerAngles(), {0, 180, 0}));
    EXPECT_TRUE(Near(guard.GetTransform().LocalScale(), {2, 2, 2})) << "not written: the template's";
    EXPECT_EQ(camp.Child(2).Name(), "Fire");
    // The copies wake with the camp, in tree order; the guard sleeps until it is activated.
    EXPECT_EQ(Journal(), (Strings{"Awake enemy", "OnEnable enemy", "Awake body", "OnEnable body", "Awake head",
                                  "OnEnable head", "Awake fire", "OnEnable fire"}));
    guard.SetActive(true);
    // Activating the guard wakes its tree down to the head. Its weapon is inactive in the template
    // and stays asleep, so it adds no entry after that.
    EXPECT_EQ(Journal().back(), "OnEnable head");
    EXPECT_NE(first.GetComponent<Mover>(), guard.GetComponent<Mover>());
}

TEST_F(Templates, ATemplateInstanceThatCannotBeMadeIsAnErrorNamingTheFileAndField) {
    struct Case {
        // The JSON text to be written as Camp.json, not a path.
        const char* file;
        std::string field;
        const char* problem;
    };
    // The last case puts "template" on the root object. The key is accepted on children only, so
    // there it counts as an unknown field.
    const Case cases[] = {
        {R"({"name": "Camp", "children": [{"template": "Dragon"}]})", "children[0].template",
         "no template named 'Dragon'"},
        {R"({"name": "Camp", "children": [{"template": "Enemy", "components": []}]})", "children[0].components",
         "write components in the template's file"},
        {R"({"name": "Camp", "children": [{"template": "../Enemy"}]})", "children[0].template",
         "is not a template name"},
        {R"({"name": "Camp", "children": [{"template": "Enemy", "positon": [0, 0, 0]}]})", "children[0].positon",
         "unknown field"},
        {R"({"name": "Camp", "template": "Enemy"})", "template", "unknown field"},
    };
    for (const auto& c : cases) {
        // Each round rewrites the same file, so the cache is emptied to make Load read the new
        // text.
        eng::Templates::ClearCache();
        content.Write("templates/Camp.json", c.file);
        try {
            eng::Templates::Load("Camp");
            // Unlike FAIL, this records the failure and carries on with the remaining cases.
            ADD_FAILURE() << "no error for " << c.file;
        } catch (const eng::ContentError& e) {
            // The blame falls on the file holding the reference. Even for the absent Dragon it is
            // Camp.json, whereas instantiating Dragon directly names Dragon.json.
            EXPECT_EQ(e.File(), content.FileName("templates/Camp.json")) << c.file;
            EXPECT_EQ(e.Field(), c.field) << c.file;
            EXPECT_NE(e.Problem().find(c.problem), std::string::npos) << e.what();
        }
    }
    EXPECT_EQ(ObjectCount(), 0u);
}

TEST_F(Templates, ATemplateThatHoldsItselfThroughAnotherIsRefusedNamingTheCircle) {
    content.Write("templates/Egg.json", R"({"name": "Egg", "children": [{"template": "Hen"}]})");
    content.Write("templates/Hen.json", R"({"name": "Hen", "children": [{"template": "Egg"}]})");
    try {
        // Reading Egg leads to Hen, and Hen leads back to Egg while Egg is still being read. That
        // closes the circle named in the message.
        eng::Templates::Load("Egg");
        FAIL() << "no error";
    } catch (const eng::ContentError& e) {
        EXPECT_NE(std::string(e.what()).find("holds a copy of itself (Egg → Hen → Egg)"), std::string::npos)
            << e.what();
    }
    // Nothing half-read stays behind: with the circle broken both load.
    content.Write("templates/Egg.json", R"({"name": "Egg"})");
    // No ClearCache comes before this, so the failed load must have left neither name cached nor
    // marked as being read.
    EXPECT_NO_THROW(eng::Templates::Load("Hen"));
    EXPECT_EQ(eng::Templates::Instantiate("Hen").Child(0).Name(), "Egg");
}

}  // namespace
