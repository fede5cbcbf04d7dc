// Random skins: one body, one hat with its flying copy, one accessory pair, and what an
// enemy whose lists cannot be drawn from says.
#include "gameplay/skins/s_random_skins.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/app.h"
#include "core/info_systems/base_system.h"
#include "core/info_systems/infos.h"
#include "core/singleton.h"
#include "engine/engine.h"
#include "engine/random.h"
#include "engine/scene_object.h"
#include "engine/support/log_capture.h"
#include "gameplay/characters/characters_info.h"

namespace {

using Nimbrel::HyperCasualTemplate::App;
using Nimbrel::HyperCasualTemplate::CGame;
using Nimbrel::HyperCasualTemplate::CharactersInfo;
using Nimbrel::HyperCasualTemplate::RandomSkinsInfo;
using Nimbrel::HyperCasualTemplate::SRandomSkins;
using Nimbrel::HyperCasualTemplate::Managers::CConfig;
using Nimbrel::HyperCasualTemplate::Managers::CData;

class RandomSkinsTest : public ::testing::Test {
protected:
    RandomSkinsTest() {
        // The info registry is shared by the whole process; without the reset, infos from an
        // earlier test could still be in it.
        Corvane::Common::Singleton<Corvane::Common::InfoSystems::SystemImplementation::Infos>::ResetForTests();
        for (const auto& c : std::vector<std::shared_ptr<Corvane::Common::Contract<>>>{game, data, config}) {
            _registrations.push_back(App::Common().Register(c));
        }
    }
    // Registrations are withdrawn first, then the contracts are disposed. The engine goes last,
    // because members are destroyed after this body and it is declared before the others.
    ~RandomSkinsTest() override {
        for (auto& r : _registrations) r.Dispose();
        game->Dispose();
        data->Dispose();
        config->Dispose();
    }

    // An enemy with `bodies`, `hats` (each with its copy) and `accessories` children, shown.
    RandomSkinsInfo& Enemy(int bodies, int hats, int accessories, int explodes = -1) {
        auto& enemy = eng::SceneObject::Create("Enemy");
        // The enemy stays inactive until its four lists are filled, so it is never shown with half
        // of them.
        enemy.SetActive(false);
        enemy.AddComponent<CharactersInfo>();
        auto& info = enemy.AddComponent<RandomSkinsInfo>();
        const auto make = [&](const std::string& prefix, int n, std::vector<eng::SceneObject*>& into) {
            for (int i = 0; i < n; ++i) into.push_back(&eng::SceneObject::Create(prefix + std::to_string(i), &enemy));
        };
        make("Body", bodies, info.enemySkins);
        make("Hat", hats, info.hatSkins);
        // A negative count means one flying copy per hat. An explicit 0 with one hat gives a hat
        // that has no copy.
        make("FlyingHat", explodes < 0 ? hats : explodes, info.hatsForExplode);
        make("Accessory", accessories, info.accessorySkins);
        enemy.SetActive(true);
        return info;
    }
    // Gives the indexes of the active entries in ascending order. It reads each object's own flag,
    // so an inactive parent makes no difference.
    static std::vector<int> Shown(const std::vector<eng::SceneObject*>& list) {
        std::vector<int> shown;
        for (std::size_t i = 0; i < list.size(); ++i) {
            if (list[i]->ActiveSelf()) shown.push_back(static_cast<int>(i));
        }
        return shown;
    }
    eng::SceneObject& StartSystem() {
        auto& systems = eng::SceneObject::Create("Systems");
        // The object is already active when the system is added, and the tests read the look
        // straight afterwards without running a frame, so the first draw must happen within this
        // call.
        Corvane::Common::InfoSystems::AddSystem<SRandomSkins>(systems);
        return systems;
    }

    eng::Engine engine;
    std::shared_ptr<CGame> game = std::make_shared<CGame>();
    std::shared_ptr<CData> data = std::make_shared<CData>();
    std::shared_ptr<CConfig> config = std::make_shared<CConfig>();

private:
    std::vector<eng::rx::Disposable> _registrations;
};

TEST_F(RandomSkinsTest, OneBodyOneHatAndOnePairFromIndexTwoAreShownAndTheHatIsWhatFliesOff) {
    auto& info = Enemy(3, 2, 6);
    auto& systems = StartSystem();
    std::map<int, int> pairs;
    constexpr int kRounds = 2000;
    // The seed makes the counts repeatable. The look checked in round 0 was drawn earlier, by
    // StartSystem; the later rounds follow from the seed.
    eng::Random::InitState(42);
    for (int round = 0; round < kRounds; ++round) {
        const auto bodies = Shown(info.enemySkins);
        const auto hats = Shown(info.hatSkins);
        const auto accessories = Shown(info.accessorySkins);
        ASSERT_EQ(bodies.size(), 1u);
        ASSERT_EQ(hats.size(), 1u);
        EXPECT_TRUE(Shown(info.hatsForExplode).empty()) << "the flying copies stay hidden until death";
        ASSERT_EQ(accessories.size(), 2u);
        // Six accessories form the pairs 0-1, 2-3 and 4-5. With the first pair excluded, the lower
        // index can only be 2 or 4.
        EXPECT_EQ(accessories[1], accessories[0] + 1);
        EXPECT_EQ(accessories[0] % 2, 0);
        EXPECT_GE(accessories[0], 2) << "entries 0 and 1 are never shown";
        ++pairs[accessories[0]];
        auto* fighter = info.GameObject().GetComponent<CharactersInfo>();
        ASSERT_FALSE(fighter->SimpleHead.empty());
        // One index serves both lists: if hat 1 is shown, SimpleHead starts with Hat1 and
        // ExplosionHead must be FlyingHat1, or a different hat would fly off.
        EXPECT_EQ(fighter->SimpleHead[0], &info.hatSkins[static_cast<std::size_t>(hats[0])]->GetTransform());
        EXPECT_EQ(fighter->ExplosionHead, &info.hatsForExplode[static_cast<std::size_t>(hats[0])]->GetTransform());
        // The same enemy is used in all rounds, so a redraw also has to hide the previous choice;
        // otherwise the counts of shown entries would grow past one body, one hat and two
        // accessories.
        systems.SetActive(false);  // the next level: drawn again
        systems.SetActive(true);
    }
    // Each pair has probability one half: 1000 expected, over six standard deviations (22) off.
    EXPECT_EQ(pairs.size(), 2u);
    // Indexing a map inserts a missing key, which is why its size is checked before these reads.
    EXPECT_NEAR(pairs[2], 1000, 140);
    EXPECT_NEAR(pairs[4], 1000, 140);
}

// The look is drawn in the order body, hat, flying copy, accessories, and stops at the first list
// that fails. What was shown before that stays: with two bodies and no hats, one body is visible
// and the four accessories remain hidden.
TEST_F(RandomSkinsTest, ListsThatCannotBeDrawnFromAreNamedAndTheRestOfTheLookIsSkipped) {
    struct Case {
        const char* name;
        int bodies, hats, accessories, explodes;
        const char* error;
        std::size_t bodiesShown, hatsShown, accessoriesShown;
    };
    // Where a hat exists without its copy, it is the only one, so the drawn index is certainly 0
    // and the message can be matched exactly. Two accessories fail because they are just the
    // excluded pair 0-1, and five because the last has no partner.
    const std::vector<Case> cases = {
        {"no bodies", 0, 2, 4, 2, "enemySkins is empty", 0, 0, 0},
        {"no hats", 2, 0, 4, 0, "hatSkins is empty", 1, 0, 0},
        {"a hat without its copy", 1, 1, 4, 0, "hatsForExplode has no entry 0", 1, 1, 0},
        {"two accessories", 1, 1, 2, 1, "accessorySkins has 2 entries", 1, 1, 0},
        {"an odd count of accessories", 1, 1, 5, 1, "accessorySkins has 5 entries", 1, 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new capture for each case keeps the expected count at exactly one error.
        dwtest::LogCapture log;
        auto& info = Enemy(c.bodies, c.hats, c.accessories, c.explodes);
        auto& systems = StartSystem();
        const auto errors = log.OfType(eng::LogType::Error);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].condition.find("RandomSkinsInfo on 'Enemy': " + std::string(c.error)), std::string::npos)
            << errors[0].condition;
        EXPECT_EQ(Shown(info.enemySkins).size(), c.bodiesShown);
        EXPECT_EQ(Shown(info.hatSkins).size(), c.hatsShown);
        EXPECT_EQ(Shown(info.accessorySkins).size(), c.accessoriesShown);
        // The engine outlives the loop, so this enemy and its system are switched off; left
        // active, they could take part in the next case and upset its error count.
        info.GameObject().SetActive(false);
        systems.SetActive(false);
    }
}

}  // namespace
