// The GUI's own object pool: a free stack and a spawned set per template object, the
// process-wide registry, and the spawn and unspawn notifications.
#include "gui/gui_pool/pool.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animation/legacy_animation.h"
#include "engine/clone/cloning.h"
#include "engine/exceptions.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_content.h"
#include "gui/gui_component_types.h"
#include "gui/gui_pool/pool_component.h"
#include "gui/gui_pool/pool_registry.h"
#include "gui/gui_pool/poolable.h"
#include "gui/gui_pool/poolable_utils.h"
#include "gui_test_support.h"
#include "utils/gentle_animation.h"

namespace {

using namespace Nimbrel::Gui::GuiPool;

// A row component that hears the pool's notifications, in a journal shared by a tree.
class Row : public eng::Component, public IPoolable {
public:
    // Must be set before the pool notifies this row, because both handlers use it unchecked.
    std::vector<std::string>* journal = nullptr;
    void OnSpawn() override { journal->push_back("spawn " + GameObject().Name()); }
    void OnUnspawn() override { journal->push_back("unspawn " + GameObject().Name()); }
    // Instances are clones of the template. Passing the pointer on makes them write to the same
    // journal as the template.
    void CopyFrom(const Row& other) { journal = other.journal; }
};

class GuiPoolTest : public dwtest::EngineTest {
protected:
    // Runs once, before the first test of the suite. The types must be known to the cloning code
    // before a pool copies a template that uses them.
    static void SetUpTestSuite() {
        eng::ui::RegisterUiComponentTypes();
        Nimbrel::Gui::RegisterGuiComponentTypes();
        if (!eng::Cloning::IsRegistered<Row>()) eng::Cloning::RegisterCopyFrom<Row>();
    }

    // The members declared below are initialised before this body runs, so the template and the
    // journal can be used here.
    GuiPoolTest() {
        rowTemplate.SetActive(false);  // a template kept in the scene, out of sight
        auto& rect = rowTemplate.AddComponent<eng::RectTransform>();
        // Both anchors lie on the parent's top edge, from its left to its right end. With the
        // offsets the row is 80 high and keeps 12 free at either side.
        rect.SetAnchorMin({0, 1});
        rect.SetAnchorMax({1, 1});
        rect.SetOffsetMin({12, -80});
        rect.SetOffsetMax({-12, 0});
        rowTemplate.AddComponent<Row>().journal = &journal;
    }

    std::vector<std::string> journal;
    eng::SceneObject& rowTemplate = eng::SceneObject::Create("RowTemplate");
    eng::SceneObject& holder = eng::SceneObject::Create("Holder");
    eng::SceneObject& list = eng::SceneObject::Create("List");
};

TEST_F(GuiPoolTest, SpawnUnspawnSpawnHandsOutTheSameInstanceResetToPositionZeroAndScaleOne) {
    Pool pool(rowTemplate, &holder);
    eng::SceneObject& first = pool.Spawn();
    // The template is inactive, so its clone would be too: the spawn has to switch it on.
    EXPECT_TRUE(first.ActiveSelf());
    EXPECT_EQ(first.Parent(), &holder);
    // The user moves, shifts and scales the row, so that the second spawn has something to reset.
    first.SetParent(&list);
    first.GetTransform().SetLocalPosition({40, 7, 0});
    first.GetTransform().SetLocalScale({2, 2, 2});

    pool.Unspawn(first);
    EXPECT_FALSE(first.ActiveSelf());
    // A returned instance goes back under the holder even though it was moved to the list
    // meanwhile.
    EXPECT_EQ(first.Parent(), &holder);
    EXPECT_EQ(pool.FreeCount(), 1u);

    eng::SceneObject& second = pool.Spawn();
    // The same object comes back, so the position and scale checked next were really reset and do
    // not come from a new copy.
    EXPECT_EQ(&second, &first);
    EXPECT_EQ(second.GetTransform().LocalPosition(), glm::vec3(0));
    EXPECT_EQ(second.GetTransform().LocalScale(), glm::vec3(1));
    EXPECT_EQ(pool.FreeCount(), 0u);
    EXPECT_EQ(pool.SpawnedCount(), 1u);
}

TEST_F(GuiPoolTest, FreeInstancesAreReusedLastFreedFirstAndMadeOnlyWhenNoneIsFree) {
    Pool pool(rowTemplate, &holder);
    // Makes two instances ahead of use. They wait inactive under the holder, and each carries a
    // mark that names its pool.
    pool.Allocate(2);
    EXPECT_EQ(pool.FreeCount(), 2u);
    EXPECT_EQ(holder.ChildCount(), 2u);
    for (const auto& made : holder.Children()) {
        EXPECT_FALSE(made->ActiveSelf());
        ASSERT_NE(made->GetComponent<PoolComponent>(), nullptr);
        EXPECT_EQ(made->GetComponent<PoolComponent>()->OwnerPool(), &pool);
    }
    eng::SceneObject& a = pool.Spawn();
    eng::SceneObject& b = pool.Spawn();
    eng::SceneObject& c = pool.Spawn();  // the stack is empty: one more is made
    EXPECT_EQ(holder.ChildCount(), 3u);
    pool.Unspawn(a);
    pool.Unspawn(c);
    // The free instances form a stack: a was returned first and c after it, so c comes out first.
    EXPECT_EQ(&pool.Spawn(), &c);
    EXPECT_EQ(&pool.Spawn(), &a);
    EXPECT_TRUE(pool.IsSpawned(b));
}

TEST_F(GuiPoolTest, UnspawningAnObjectOfAnotherPoolLogsAndLeavesBothPoolsAsTheyWere) {
    Pool rows(rowTemplate, &holder);
    Pool others(rowTemplate, &holder);
    eng::SceneObject& row = rows.Spawn();
    row.SetParent(&list);
    // The row goes through a full round trip before the mix-up, so the check also covers a reused
    // instance.
    rows.Unspawn(row);
    eng::SceneObject& spawnedAgain = rows.Spawn();
    spawnedAgain.SetParent(&list);
    eng::SceneObject& other = others.Spawn();

    // Each pool is handed the other's object. Sharing a template does not make two pools
    // interchangeable.
    rows.Unspawn(other);
    others.Unspawn(spawnedAgain);

    // One error per wrong call where development logging is on, and none where it is off. The
    // refusal itself does not depend on logging.
    EXPECT_EQ(log.OfType(eng::LogType::Error).size(), dwtest::kDevLog ? 2u : 0u);
    EXPECT_EQ(dwtest::Logged(log, eng::LogType::Error, "Trying to unspawn object from another pool"), dwtest::kDevLog);
    EXPECT_TRUE(rows.IsSpawned(spawnedAgain));
    EXPECT_TRUE(others.IsSpawned(other));
    EXPECT_EQ(rows.FreeCount() + others.FreeCount(), 0u);
    EXPECT_TRUE(spawnedAgain.ActiveSelf());
    EXPECT_EQ(spawnedAgain.Parent(), &list);  // not touched
}

TEST_F(GuiPoolTest, UnspawningTwiceIsReportedTheSecondTime) {
    Pool pool(rowTemplate, &holder);
    eng::SceneObject& row = pool.Spawn();
    pool.Unspawn(row);
    pool.Unspawn(row);
    EXPECT_EQ(dwtest::Logged(log, eng::LogType::Error, "Trying to unspawn object from another pool"), dwtest::kDevLog);
    // The second call must not put the row on the free stack again. With two entries, the next two
    // spawns would hand the same object to two users.
    EXPECT_EQ(pool.FreeCount(), 1u);
}

TEST_F(GuiPoolTest, SpawnInParentPlacesTheRowAndKeepsTheTemplatesOffsetsWhenAsked) {
    Pool pool(rowTemplate, &holder);
    Row* plain = pool.SpawnInParent<Row>(list);
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->GameObject().Parent(), &list);
    auto* plainRect = plain->GameObject().GetComponent<eng::RectTransform>();
    // Changes the offset from the template's (12, -80), so the second spawn can show whether it is
    // restored.
    plainRect->SetOffsetMin({0, 0});
    pool.Unspawn(plain->GameObject());

    Row* kept = pool.SpawnInParent<Row>(list, true);
    // Must be the same instance. A fresh clone would have the template's offsets anyway, and
    // plainRect would point at another row.
    ASSERT_EQ(kept, plain);
    EXPECT_EQ(plainRect->OffsetMin(), glm::vec2(12, -80));
    EXPECT_EQ(plainRect->OffsetMax(), glm::vec2(-12, 0));
}

TEST_F(GuiPoolTest, SpawnInParentForAComponentTheTemplateLacksNamesBothAndPutsTheInstanceBack) {
    Pool pool(rowTemplate, &holder);
    // The component can be looked for only after an instance has been taken, so on failure that
    // instance is returned to the pool and the caller gets null.
    EXPECT_EQ(pool.SpawnInParent<eng::LegacyAnimation>(list), nullptr);
    EXPECT_EQ(dwtest::Logged(log, eng::LogType::Error, "eng::LegacyAnimation"), dwtest::kDevLog);
    EXPECT_EQ(dwtest::Logged(log, eng::LogType::Error, "'RowTemplate'"), dwtest::kDevLog);
    EXPECT_EQ(pool.SpawnedCount(), 0u);
    EXPECT_EQ(pool.FreeCount(), 1u);
}

TEST_F(GuiPoolTest, ADestroyedTemplateStopsNewInstancesWithAMessageButNotReuse) {
    Pool pool(rowTemplate, &holder);
    eng::SceneObject& row = pool.Spawn();
    pool.Unspawn(row);
    engine.Destroy(rowTemplate);
    // Destroy takes effect at the end of a frame, so one has to pass before the template is really
    // gone.
    Frames(1);
    // A free instance needs no template. The spawn after it finds the stack empty, has to clone,
    // and throws.
    EXPECT_EQ(&pool.Spawn(), &row);
    const std::string message = dwtest::ThrownMessage<eng::InvalidOperationException>([&] { pool.Spawn(); });
    EXPECT_TRUE(dwtest::Mentions(message, "template object was destroyed")) << message;
}

TEST_F(GuiPoolTest, AnInstanceDestroyedFromOutsideLeavesThePool) {
    Pool pool(rowTemplate, &holder);
    eng::SceneObject& row = pool.Spawn();
    engine.Destroy(row);
    Frames(1);
    // The pool drops an instance that was destroyed behind its back, so it neither counts it nor
    // hands it out again.
    EXPECT_EQ(pool.SpawnedCount(), 0u);
    eng::SceneObject& next = pool.Spawn();  // a fresh instance, not the destroyed one
    EXPECT_TRUE(pool.IsSpawned(next));
    EXPECT_TRUE(next.ActiveSelf());
    EXPECT_EQ(pool.SpawnedCount(), 1u);
}

TEST_F(GuiPoolTest, TheRegistryKeepsOnePoolPerTemplateAndReturnsInstancesToTheirOwn) {
    auto& otherTemplate = eng::SceneObject::Create("HeaderTemplate");
    otherTemplate.SetActive(false);
    Pool& rows = PoolRegistry::GetPool(rowTemplate);
    // The template object is the key: asking again returns the same pool and not a new one.
    EXPECT_EQ(&PoolRegistry::GetPool(rowTemplate), &rows);
    eng::SceneObject& row = PoolRegistry::Spawn(rowTemplate);
    eng::SceneObject& header = PoolRegistry::Spawn(otherTemplate);
    EXPECT_EQ(PoolRegistry::PoolCount(), 2u);
    // Pools made by the registry use its own object as the holder.
    EXPECT_EQ(row.Parent(), &PoolRegistry::GetInstance().GameObject());
    EXPECT_EQ(PoolRegistry::GetInstance().GameObject().Name(), "PoolRegistry");

    row.SetParent(&list);
    // There are two ways back: the registry finds the owner for the caller, and the mark on the
    // instance can return it directly.
    PoolRegistry::Unspawn(row);
    EXPECT_EQ(rows.FreeCount(), 1u);
    header.GetComponent<PoolComponent>()->Unspawn();
    EXPECT_EQ(PoolRegistry::GetPool(otherTemplate).FreeCount(), 1u);
}

TEST_F(GuiPoolTest, TheRegistryDestroysAnObjectNoPoolEverMade) {
    auto& stray = eng::SceneObject::Create("Stray", &list);
    PoolRegistry::Unspawn(stray);
    // Marked at once, but it stays a child of the list until the frame ends.
    EXPECT_TRUE(stray.IsDestroying());
    Frames(1);
    EXPECT_EQ(list.ChildCount(), 0u);
}

TEST_F(GuiPoolTest, AFreshRegistryIsMadeOnceTheOldOneIsGone) {
    PoolRegistry& first = PoolRegistry::GetInstance();
    // Puts one pool into the registry, so the count of 0 below shows that it went away with the
    // old registry.
    PoolRegistry::GetPool(rowTemplate);
    engine.Destroy(first.GameObject());
    // Holds right after Destroy, with no frame in between: a registry that is being destroyed no
    // longer counts.
    EXPECT_EQ(PoolRegistry::PoolCount(), 0u);
    PoolRegistry& second = PoolRegistry::GetInstance();
    EXPECT_NE(&second, &first);
}

TEST_F(GuiPoolTest, AnInstanceWhosePoolIsGoneIsReportedInsteadOfReturned) {
    // Held in an optional so that the pool can be destroyed in the middle of the test while its
    // instance lives on.
    std::optional<Pool> pool(std::in_place, rowTemplate, &holder);
    eng::SceneObject& row = pool->Spawn();
    pool.reset();
    auto* mark = row.GetComponent<PoolComponent>();
    // The mark reads null once its pool is gone and does not keep a dangling pointer, which lets
    // Unspawn report the case.
    EXPECT_EQ(mark->OwnerPool(), nullptr);
    mark->Unspawn();
    EXPECT_EQ(dwtest::Logged(log, eng::LogType::Error, "belongs to no live pool"), dwtest::kDevLog);
    EXPECT_TRUE(row.ActiveSelf());
}

TEST_F(GuiPoolTest, NotificationsReachEveryPoolableInTheTreeActiveOrNotInSceneOrder) {
    auto& root = eng::SceneObject::Create("Root");
    root.AddComponent<Row>().journal = &journal;
    auto& hidden = eng::SceneObject::Create("Hidden", &root);
    // Switching this object off makes Leaf below it inactive in the hierarchy as well, and both
    // must still hear the pool.
    hidden.SetActive(false);
    hidden.AddComponent<Row>().journal = &journal;
    eng::SceneObject::Create("Leaf", &hidden).AddComponent<Row>().journal = &journal;
    eng::SceneObject::Create("Plain", &root);

    PoolableUtils::NotifySpawn(root);
    PoolableUtils::NotifyUnspawn(root);
    // Parents come before their children, and unspawning uses the same order, not the reverse.
    // Plain has no poolable component and is skipped.
    EXPECT_EQ(journal, (std::vector<std::string>{"spawn Root", "spawn Hidden", "spawn Leaf", "unspawn Root",
                                                 "unspawn Hidden", "unspawn Leaf"}));
}

TEST_F(GuiPoolTest, UnspawnNotificationPutsAPlayingGentleAnimationBackToIdle) {
    auto& popup = eng::SceneObject::Create("Popup");
    auto& animation = popup.AddComponent<eng::LegacyAnimation>();
    auto clip = std::make_shared<eng::AnimationClip>("Open", 0.5f);
    animation.AddClip(clip);
    auto& gentle = popup.AddComponent<Nimbrel::Utils::GentleAnimation>();
    gentle.Play("Open");
    ASSERT_TRUE(gentle.IsPlaying());
    // No frame runs after Play, so the half-second clip cannot have ended by itself. Only the
    // notification can have stopped it, and a pooled popup does not come back in the middle of an
    // animation.
    PoolableUtils::NotifyUnspawn(popup);
    EXPECT_FALSE(gentle.IsPlaying());
}

}  // namespace
