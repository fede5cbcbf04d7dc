// The info registry: listing, announcements, the enable routine, debug lines and the
// registry's own singleton lifecycle.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <typeindex>

#include "core/info_systems/infos.h"
#include "engine/exceptions.h"
#include "info_systems_fixture.h"
#include "test_infos.h"

namespace info_systems_test {
namespace {

using Corvane::Common::Singleton;
using Corvane::Common::InfoSystems::InfoNode;
using Corvane::Common::InfoSystems::InfoPair;
using Corvane::Common::InfoSystems::SystemImplementation::Infos;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

using InfosTest = InfoSystemsTest;

// Records every announcement of the registry as "+Name" / "-Name".
struct Announcements {
    explicit Announcements(Infos& registry) {
        // Builds one observer for each sign. The inner lambda copies the sign but refers to this
        // object, so an Announcements must stay in place while it is subscribed.
        auto record = [this](char sign) {
            return [this, sign](const InfoPair& pair) {
                // The name is read during the announcement, so on a removal too the info and its
                // scene object must still be readable at that moment.
                lines.push_back(sign + pair.second->GameObject().Name());
                types.push_back(pair.first);
            };
        };
        bag.Add(registry.NewInfoAdded.Subscribe(record('+')));
        bag.Add(registry.InfoRemoved.Subscribe(record('-')));
    }
    std::vector<std::string> lines;
    std::vector<std::type_index> types;
    // Declared last and so destroyed first, before the vectors that the subscribed observers write
    // to.
    eng::rx::DisposableBag bag;
};

TEST_F(InfosTest, InfosAreListedInEnableOrderAndReEnablingMovesOneToTheEnd) {
    Announcements heard(Registry());
    AInfo& a = MakeInfo<AInfo>("A");
    MakeInfo<AInfo>("B");
    EXPECT_THAT(NamesIn(AInfo::GetAllInfos()), ElementsAre("A", "B"));

    a.SetEnabled(false);
    EXPECT_THAT(NamesIn(AInfo::GetAllInfos()), ElementsAre("B"));
    a.SetEnabled(true);
    // Enabling again appends a new listing; the old place in front of B is not restored.
    EXPECT_THAT(NamesIn(AInfo::GetAllInfos()), ElementsAre("B", "A"));
    EXPECT_THAT(heard.lines, ElementsAre("+A", "+B", "-A", "+A"));
}

TEST_F(InfosTest, AnInfoIsListedAndAnnouncedUnderItsTypeParameterNotItsRunTimeClass) {
    Announcements heard(Registry());
    MakeInfo<SpecialAInfo>("Special");
    EXPECT_THAT(NamesIn(Registry().GetInfosOfType<AInfo>()), ElementsAre("Special"));
    // Asking for the run-time class finds nothing, because the key is the type parameter AInfo
    // that SpecialAInfo is listed under.
    EXPECT_TRUE(Registry().GetInfosOfType(typeid(SpecialAInfo)).empty());
    EXPECT_THAT(heard.types, ElementsAre(std::type_index(typeid(AInfo))));
}

TEST_F(InfosTest, DestroyingAnInfoRemovesItAndAnnouncesTheRemovalOnce) {
    Announcements heard(Registry());
    AInfo& a = MakeInfo<AInfo>("A");
    engine.Destroy(a.GameObject());
    Frames(1);
    EXPECT_THAT(NamesIn(AInfo::GetAllInfos()), IsEmpty());
    // Destruction also disables the info, yet the two together may announce only one removal.
    EXPECT_THAT(heard.lines, ElementsAre("+A", "-A"));
}

TEST_F(InfosTest, AnInfoIsListedOnlyOnceItsEnableRoutineHasCompleted) {
    Gate contract;
    int liveFrames = 0;
    Announcements heard(Registry());
    MakeInfo<GatedInfo>("Gated", contract, liveFrames);
    // The gate is closed, so passing frames alone must not get the info listed.
    Frames(2);
    EXPECT_THAT(NamesIn(GatedInfo::GetAllInfos()), IsEmpty());
    // The counter lives in the enable routine's coroutine frame: 1 means that the routine is
    // suspended there, 0 that its frame has been freed.
    EXPECT_EQ(liveFrames, 1);

    contract.Open();
    // No frame runs in between: opening the gate resumes the routine at once, and the listing is
    // complete when Open returns.
    EXPECT_THAT(NamesIn(GatedInfo::GetAllInfos()), ElementsAre("Gated"));
    EXPECT_THAT(heard.lines, ElementsAre("+Gated"));
    EXPECT_EQ(liveFrames, 0);
}

TEST_F(InfosTest, AnInfoDisabledWhileItsEnableRoutineWaitsIsNeverListedAndAnnouncesNothing) {
    Gate neverRegistered;
    int liveFrames = 0;
    Announcements heard(Registry());
    GatedInfo& info = MakeInfo<GatedInfo>("Gated", neverRegistered, liveFrames);
    Frames(1);
    info.SetEnabled(false);
    // Checked straight after SetEnabled, so the cancellation must free the frame immediately and
    // not in a later engine frame.
    EXPECT_EQ(liveFrames, 0) << "the cancelled enable routine's frame must be freed";

    neverRegistered.Open();  // too late: nothing may resume
    Frames(1);
    EXPECT_THAT(NamesIn(GatedInfo::GetAllInfos()), IsEmpty());
    // There is no "-Gated" either: an info that was never listed has no removal to announce.
    EXPECT_THAT(heard.lines, IsEmpty());
}

TEST_F(InfosTest, TheListOfANeverRegisteredTypeIsEmptyAndIsTheSameListThatLaterFills) {
    // Asking for an unknown type creates its empty list. Callers may keep the reference, so the
    // list must not move when lists for other types are added.
    auto& early = Registry().GetInfosOfType(typeid(BInfo));
    EXPECT_TRUE(early.empty());
    MakeInfo<AInfo>("other types make new lists");
    MakeInfo<CInfo>("so the map grows");
    MakeInfo<BInfo>("B");
    EXPECT_EQ(&early, &Registry().GetInfosOfType(typeid(BInfo)));
    ASSERT_EQ(early.size(), 1u);
    EXPECT_EQ(early.front()->GameObject().Name(), "B");
}

TEST_F(InfosTest, WithLogDebugEveryAdditionAndRemovalLogsOneLine) {
    AInfo& quiet = MakeInfo<AInfo>("quiet");
    quiet.SetEnabled(false);
    EXPECT_THAT(log.TextsOf(eng::LogType::Log), IsEmpty()) << "debug lines are off by default";

    // The switch affects later changes only; nothing is logged afterwards for the info that came
    // and went before.
    Registry().SetLogDebug(true);
    AInfo& a = MakeInfo<AInfo>("A");
    a.SetEnabled(false);
    EXPECT_THAT(log.TextsOf(eng::LogType::Log),
                ElementsAre("[Infos]:\tAdded info of type #info_systems_test::AInfo#",
                            "[Infos]:\tRemoved info of type #info_systems_test::AInfo#"));
}

TEST_F(InfosTest, RemovingAnInfoThatIsNotListedDoesNothing) {
    Announcements heard(Registry());
    AInfo& a = MakeInfo<AInfo>("A");
    // An info is removed through the node it received when added, so an empty node means "not
    // listed", even though A itself is listed through a node of its own.
    std::optional<InfoNode> neverAdded;
    Registry().RemoveInfo<AInfo>(a, neverAdded);  // no node
    // MakeInfo runs first and lists B, which announces "+B"; the removal with the empty node then
    // leaves B where it is.
    Registry().RemoveInfo<BInfo>(MakeInfo<BInfo>("B"), neverAdded);
    a.SetEnabled(false);
    // Already disabled, so the second call changes nothing and announces no second "-A".
    a.SetEnabled(false);

    EXPECT_THAT(heard.lines, ElementsAre("+A", "+B", "-A"));
    EXPECT_THAT(NamesIn(BInfo::GetAllInfos()), ElementsAre("B"));
}

TEST_F(InfosTest, AddingAnInfoThatIsAlreadyListedThrowsAndKeepsTheListAsItWas) {
    AInfo& a = MakeInfo<AInfo>("A");
    std::optional<InfoNode> node;
    // Being listed is judged by the node and not by the info: A already has a listing of its own,
    // but this node is still empty, so the call succeeds. The next call passes the node now filled
    // and throws.
    Registry().AddInfo<AInfo>(a, node);
    EXPECT_THROW(Registry().AddInfo<AInfo>(a, node), eng::InvalidOperationException);
    EXPECT_EQ(Registry().GetInfosOfType(typeid(AInfo)).size(), 2u);  // its own listing and ours
    // Removes only the listing that belongs to this node; the one A made for itself remains.
    Registry().RemoveInfo<AInfo>(a, node);
    EXPECT_THAT(NamesIn(AInfo::GetAllInfos()), ElementsAre("A"));
}

TEST_F(InfosTest, TheRegistryIsOnePersistentObjectNamedAfterItsType) {
    Infos* first = Infos::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, Infos::Instance());
    EXPECT_EQ(first->GameObject().Name(), "Corvane::Common::InfoSystems::SystemImplementation::Infos (Singleton)");
    // Living in the persistent scene keeps the registry across scene changes.
    EXPECT_EQ(&first->GameObject().GetScene(), &engine.PersistentScene());
}

TEST_F(InfosTest, ARegistryPlacedInTheSceneIsAdoptedInsteadOfMakingASecond) {
    // Has to come before the first Instance call, which would otherwise create a registry of its
    // own.
    auto& placed = eng::SceneObject::Create("Level").AddComponent<Infos>();
    EXPECT_EQ(Infos::Instance(), &placed);
    MakeInfo<AInfo>("A");
    EXPECT_EQ(placed.GetInfosOfType(typeid(AInfo)).size(), 1u);
}

TEST_F(InfosTest, OnceTheRegistryIsDestroyedInstanceWarnsAndInfosLiveWithoutIt) {
    Announcements heard(Registry());
    AInfo& before = MakeInfo<AInfo>("before");
    engine.Destroy(Registry().GameObject());
    Frames(1);

    EXPECT_EQ(Infos::Instance(), nullptr);
    // Checked before more infos are made, so the single warning belongs to the Instance call
    // above.
    EXPECT_THAT(log.TextsOf(eng::LogType::Warning),
                ElementsAre("[Singleton] Instance 'Corvane::Common::InfoSystems::SystemImplementation::Infos' "
                            "already destroyed. Returning null."));

    AInfo& after = MakeInfo<AInfo>("after");  // no registry: never listed
    after.SetEnabled(false);
    before.SetEnabled(false);  // its registry is gone: nothing to leave
    // Destroying the registry does not announce the removal of the infos it still lists, so
    // "-before" is missing.
    EXPECT_THAT(heard.lines, ElementsAre("+before"));
    // With no registry there is no list to return a reference to, so the call throws instead of
    // returning an empty one.
    EXPECT_THROW(AInfo::GetAllInfos(), eng::InvalidOperationException);
}

// A plain test without the fixture, because the engine has to shut down inside the test body for
// its messages to be checked. The reset that the fixture would do is therefore done by hand.
TEST(InfosShutdown, AnInfoThatOutlivesTheRegistryAtShutdownSkipsLeavingIt) {
    Singleton<Infos>::ResetForTests();
    // Created outside the block so that it is still listening while the engine shuts down.
    LogCapture log;
    {
        eng::Engine engine;
        AInfo& info = MakeInfo<AInfo>("kept across scenes");  // the registry's object comes first
        info.GameObject().MarkDontDestroyOnLoad();
    }  // the registry goes before the info, whose OnDisable then must not touch it
    EXPECT_THAT(log.TextsOf(eng::LogType::Exception), IsEmpty());
}

}  // namespace
}  // namespace info_systems_test
