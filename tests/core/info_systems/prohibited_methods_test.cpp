// Infos and systems that declare methods named like engine hooks are reported at
// construction. (Redeclaring a hook with the engine's own signature does not compile at
// all: the bases declare the hooks final.)
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/info_systems/base_system.h"
#include "core/info_systems/prohibited_methods.h"
#include "info_systems_fixture.h"
#include "test_infos.h"

namespace info_systems_test {
namespace {

using Corvane::Common::InfoSystems::AddSystem;
using Corvane::Common::InfoSystems::BaseSystem;
using Corvane::Common::InfoSystems::OwnLifecycleHookNames;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// These classes hide engine hooks on purpose: they are the mistake the check reports,
// and clang's -Woverloaded-virtual reports the same mistake at compile time.
#ifdef __clang__
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Woverloaded-virtual"
#endif

// Meant as its enable hook; the engine never calls it.
class InfoWithOwnEnable : public BaseInfo<InfoWithOwnEnable> {
public:
    void OnEnable(int /*unused*/) {}
};

class InfoWithTwoHooks : public BaseInfo<InfoWithTwoHooks> {
public:
    void Update(float /*dt*/) {}
    bool Awake() const { return true; }
    int Start = 0;  // a field, not a method: not reported
};

// Only the class that declares the method is reported, not one deriving from it.
class DerivedFromTwoHooks : public InfoWithTwoHooks {};

class SystemWithOwnFixedUpdate : public BaseSystem<AInfo> {
public:
    void FixedUpdate(float /*dt*/) {}
};

#ifdef __clang__
#pragma clang diagnostic pop
#endif

using ProhibitedMethodsTest = InfoSystemsTest;

TEST(ProhibitedMethods, OnlyMethodsTheClassDeclaresItselfAreNamed) {
    EXPECT_THAT(OwnLifecycleHookNames<AInfo>(), IsEmpty());
    EXPECT_THAT(OwnLifecycleHookNames<InfoWithTwoHooks>(), ElementsAre("Awake", "Update"));
    EXPECT_THAT(OwnLifecycleHookNames<DerivedFromTwoHooks>(), IsEmpty());
}

TEST_F(ProhibitedMethodsTest, AnInfoThatDeclaresItsOwnEnableHookLogsTheErrorOnceAtConstruction) {
    MakeInfo<InfoWithOwnEnable>("own enable");
    Frames(1);
    EXPECT_THAT(log.TextsOf(eng::LogType::Error),
                ElementsAre("[BaseInfo]: Prohibited method declared! BaseInfo = "
                            "info_systems_test::(anonymous namespace)::InfoWithOwnEnable; methodName = OnEnable"));
    EXPECT_EQ(InfoWithOwnEnable::GetAllInfos().size(), 1u) << "nothing else happens: the info works";
}

TEST_F(ProhibitedMethodsTest, EveryOffendingMethodIsReportedAndCleanInfosAreNot) {
    MakeInfo<AInfo>("clean");
    MakeInfo<InfoWithTwoHooks>("two");
    EXPECT_THAT(log.TextsOf(eng::LogType::Error),
                ElementsAre("[BaseInfo]: Prohibited method declared! BaseInfo = "
                            "info_systems_test::(anonymous namespace)::InfoWithTwoHooks; methodName = Awake",
                            "[BaseInfo]: Prohibited method declared! BaseInfo = "
                            "info_systems_test::(anonymous namespace)::InfoWithTwoHooks; methodName = Update"));
}

TEST_F(ProhibitedMethodsTest, ASystemAddedWithAddSystemIsCheckedUnderItsOwnName) {
    AddSystem<SystemWithOwnFixedUpdate>(eng::SceneObject::Create("Systems"));
    EXPECT_THAT(log.TextsOf(eng::LogType::Error),
                ElementsAre("[BaseSystem]: Prohibited method declared! BaseSystem = "
                            "info_systems_test::(anonymous namespace)::SystemWithOwnFixedUpdate; "
                            "methodName = FixedUpdate"));
}

}  // namespace
}  // namespace info_systems_test
