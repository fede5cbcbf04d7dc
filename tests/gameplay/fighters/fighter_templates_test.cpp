// The shipped fighter templates: each loads, links every part it names and stands on the
// right layer; a pooled enemy felled in one level comes back whole and at rest in the next.
#include "engine/layers.h"
#include "engine/pool/pool_manager.h"
#include "engine/pool/spawn_pool.h"
#include "engine/scene/templates.h"
#include "fighter_fixture.h"

namespace fighters_test {
namespace {

const std::vector<std::string> kEnemies = {"fighters/EnemyRed",    "fighters/EnemyBlue", "fighters/EnemyGreen",
                                           "fighters/EnemyYellow", "fighters/BossBrute", "fighters/BossKnight"};

class FighterTemplatesTest : public FighterTest {
protected:
    FighterTemplatesTest() { RegisterFighterContentTypes(); }

    // The local pose of every object below `root`, by path, in tree order.
    struct Placed {
        std::string name;
        glm::vec3 position;
        glm::quat rotation;
        bool operator==(const Placed&) const = default;
    };
    static std::vector<Placed> Pose(const eng::SceneObject& root) {
        std::vector<Placed> pose;
        for (auto& child : root.Children()) {
            pose.push_back(
                {child->Name(), child->GetTransform().LocalPosition(), child->GetTransform().LocalRotation()});
            auto below = Pose(*child);
            pose.insert(pose.end(), below.begin(), below.end());
        }
        return pose;
    }
};

TEST_F(FighterTemplatesTest, EveryEnemyTemplateLinksItsPartsAndStandsOnTheEnemyLayer) {
    for (const std::string& name : kEnemies) {
        SCOPED_TRACE(name);
        eng::SceneObject& enemy = eng::Templates::Instantiate(name, nullptr);
        auto* info = enemy.GetComponent<CharactersInfo>();
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(eng::Layers::LayerToName(enemy.Layer()), "Enemy");
        EXPECT_NE(info->anim, nullptr);
        EXPECT_NE(info->canvasBar, nullptr);
        EXPECT_NE(info->lineHpBar, nullptr);
        ASSERT_NE(info->ExplosionHead, nullptr);
        EXPECT_FALSE(info->ExplosionHead->Owner().ActiveSelf());
        ASSERT_EQ(info->SimpleHead.size(), 1u);
        ASSERT_NE(info->SimpleHead[0], nullptr);
        EXPECT_TRUE(info->SimpleHead[0]->Owner().ActiveSelf());
        EXPECT_NE(info->HeadCollider, nullptr);
        auto* events = info->anim->GameObject().GetComponent<AnimationInfo>();
        ASSERT_NE(events, nullptr);
        EXPECT_EQ(events->rb.size(), eng::physics::Ragdoll::kParts.size());
        auto* effects = info->anim->GameObject().GetComponent<CharacterEffects>();
        ASSERT_NE(effects, nullptr);
        EXPECT_NE(effects->stars, nullptr);
        EXPECT_EQ(effects->splashes.size(), 3u);
    }
    EXPECT_EQ(errors, std::vector<std::string>{});
}

TEST_F(FighterTemplatesTest, ThePlayerTemplateLinksItsPartsAndStandsOnThePlayerLayer) {
    eng::SceneObject& object = eng::Templates::Instantiate("fighters/Player", nullptr);
    auto* info = object.GetComponent<PlayerInfo>();
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(eng::Layers::LayerToName(object.Layer()), "Player");
    EXPECT_NE(info->anim, nullptr);
    EXPECT_NE(info->lineHpBar, nullptr);
    EXPECT_EQ(info->anim->GameObject().GetComponent<AnimationInfo>()->playerOrEnemy,
              AnimationInfo::PlayerOrEnemy::Player);
    EXPECT_EQ(errors, std::vector<std::string>{});
}

TEST_F(FighterTemplatesTest, APooledEnemyFelledInOneLevelIsWholeAndAtRestWhenSpawnedAgain) {
    eng::SpawnPool& pool = eng::PoolManager::CreatePool("Fighters");
    eng::SceneObject& first = pool.Spawn("fighters/EnemyRed");
    const auto restPose = Pose(first);
    auto& enemy = *first.GetComponent<CharactersInfo>();
    Seconds(0.3);
    ASSERT_TRUE(enemy.firstStart);
    eng::SceneObject& hat = enemy.SimpleHead[0]->Owner();
    eng::SceneObject& loose = enemy.ExplosionHead->Owner();
    eng::SceneObject* slot = loose.Parent();
    // Felled: the animator stops, the ragdoll falls, the hat flies.
    enemy.Die();
    enemy.HeadExplode();
    enemy.anim->GameObject().GetComponent<AnimationInfo>()->RagdollEvent();
    Seconds(1);
    ASSERT_NE(Pose(first), restPose);
    // The level ends: heads reset, fighters back in the pool; the next level takes it again.
    enemy.ResetHead();
    ASSERT_TRUE(pool.Despawn(first));
    Frames(1);
    eng::SceneObject& again = pool.Spawn("fighters/EnemyRed");
    ASSERT_EQ(&again, &first);
    Frames(1);
    EXPECT_TRUE(hat.ActiveSelf());
    EXPECT_FALSE(loose.ActiveSelf());
    EXPECT_EQ(loose.Parent(), slot);
    EXPECT_TRUE(enemy.anim->Enabled());
    EXPECT_FALSE(again.GetComponent<eng::physics::Ragdoll>()->IsRagdollActive());
    // Every part where a fresh copy has it (the animator has not posed it yet this frame).
    const auto pose = Pose(again);
    ASSERT_EQ(pose.size(), restPose.size());
    for (std::size_t i = 0; i < pose.size(); ++i) {
        EXPECT_NEAR(glm::distance(pose[i].position, restPose[i].position), 0.0f, 1e-4f) << pose[i].name;
    }
    EXPECT_EQ(errors, std::vector<std::string>{});
}

}  // namespace
}  // namespace fighters_test
