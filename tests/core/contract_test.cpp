/*
 * Checks how contracts are tied to engine objects: each contract type keeps a list, and a lookup
 * by target and identifier returns the listed contract or, with Get, creates one. A component
 * passed as such stands for its scene object, so its siblings share contracts. The tests follow a
 * contract from creation through lookup to Dispose or the end of its target, using the size of the
 * list to catch unwanted creations. The last test looks at the annotations on contract members
 * instead.
 */
#include "core/contract_t.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "core/contract_extension.h"
#include "engine/scene_object.h"
#include "test_contracts.h"

namespace {

using Corvane::Common::Contract;
using Corvane::Common::Extensions::ContractExtension;
using dw_test::CTestConfig;
using dw_test::CTestData;

// It adds nothing to the base; it only lets the holder carry two distinct components.
class Probe : public eng::Behaviour {};

// Members are built in declaration order, so `holder` has to come before the two components added
// to it.
class ContractLookupTest : public dw_test::ContractTest {
protected:
    eng::SceneObject& holder = eng::SceneObject::Create("Holder");
    Probe& first = holder.AddComponent<Probe>();
    Probe& second = holder.AddComponent<Probe>();
};

TEST_F(ContractLookupTest, GetTwiceOnOneSceneObjectWithOneIdentifierReturnsOneContract) {
    auto a = Contract<CTestData>::Get(&first);
    auto b = Contract<CTestData>::Get(&second);  // another component, same object
    auto c = Contract<CTestData>::Get(&holder);
    EXPECT_EQ(a, b);
    EXPECT_EQ(a, c);
    EXPECT_EQ(a->Target(), &holder);
    EXPECT_EQ(a->Identifier(), "");
    // Three lookups went through two components and the object, but only the first created a
    // contract, so it was initialized once.
    EXPECT_EQ(a->initializeCalls, 1);
    EXPECT_EQ(Contract<CTestData>::Contracts().size(), 1u);
}

TEST_F(ContractLookupTest, DifferentIdentifiersGiveDifferentContracts) {
    auto plain = Contract<CTestData>::Get(&first);
    auto left = Contract<CTestData>::Get(&first, "left");
    auto right = Contract<CTestData>::Get(&first, "right");
    EXPECT_NE(plain, left);
    EXPECT_NE(left, right);
    EXPECT_EQ(left->Identifier(), "left");
    EXPECT_EQ(Contract<CTestData>::Get(&holder, "left"), left);
    // The plain contract, "left" and "right" make 3; the repeated lookup of "left" through the
    // holder added none.
    EXPECT_EQ(Contract<CTestData>::Contracts().size(), 3u);
}

// TryGet must not fill the list as a side effect. Once a contract exists, it is found through a
// sibling component too, but not under another identifier.
TEST_F(ContractLookupTest, TryGetOnAnObjectNeverSeenIsNullAndCreatesNothing) {
    auto& stranger = eng::SceneObject::Create("Stranger");
    EXPECT_EQ(Contract<CTestData>::TryGet(&stranger), nullptr);
    EXPECT_EQ(Contract<CTestData>::TryGet(&first), nullptr);
    EXPECT_TRUE(Contract<CTestData>::Contracts().empty());

    auto made = Contract<CTestData>::Get(&first);
    EXPECT_EQ(Contract<CTestData>::TryGet(&second), made);
    EXPECT_EQ(Contract<CTestData>::TryGet(&first, "other"), nullptr);
}

TEST_F(ContractLookupTest, ContractTypesKeepSeparateListsOnOneTarget) {
    auto data = Contract<CTestData>::Get(&holder);
    // GetSub looks up the other contract type on the target of `data`, so a plain Get through a
    // component of the holder finds the same config.
    auto config = data->GetSub<CTestConfig>();
    EXPECT_EQ(config->Target(), &holder);
    EXPECT_EQ(Contract<CTestConfig>::Get(&first), config);
    EXPECT_EQ(Contract<CTestData>::Contracts().size(), 1u);
    EXPECT_EQ(Contract<CTestConfig>::Contracts().size(), 1u);
    // This comes after the size checks because asking for a new identifier adds a second config to
    // the list.
    EXPECT_NE(data->GetSub<CTestConfig>("hud"), config);
}

TEST_F(ContractLookupTest, AComponentItselfCanBeATargetApartFromItsSceneObject) {
    auto ofObject = Contract<CTestData>::Get(&holder);
    // The cast picks the overload for plain objects. Without it, the component overload would be
    // chosen and the lookup would lead to the scene object, as in the other tests.
    auto ofComponent = Contract<CTestData>::Get(static_cast<const eng::Object*>(&first));
    EXPECT_NE(ofObject, ofComponent);
    EXPECT_EQ(ofComponent->Target(), &first);
}

TEST_F(ContractLookupTest, DisposeTakesTheContractOutOfItsList) {
    auto made = Contract<CTestData>::Get(&holder);
    made->Dispose();
    EXPECT_TRUE(Contract<CTestData>::Contracts().empty());
    EXPECT_EQ(Contract<CTestData>::TryGet(&holder), nullptr);
    made->Dispose();  // twice: nothing more happens
    auto fresh = Contract<CTestData>::Get(&holder);
    // `made` is still held here, so the new contract cannot share its address and the comparison
    // is reliable.
    EXPECT_NE(fresh, made);
}

TEST_F(ContractLookupTest, DisposingTheLastOwnedReferenceFromItsListIsSafe) {
    std::weak_ptr<CTestData> watch = Contract<CTestData>::Get(&holder);
    // The temporary from lock() keeps the contract alive while Dispose drops the list's reference.
    // It is the last owner and goes at the end of the statement, after Dispose has returned.
    watch.lock()->Dispose();  // the list held the only other reference
    EXPECT_TRUE(watch.expired());
}

TEST_F(ContractLookupTest, AContractOfADestroyedTargetNoLongerMatchesAnyObject) {
    auto& doomed = eng::SceneObject::Create("Doomed");
    auto old = Contract<CTestData>::Get(&doomed);
    engine.Destroy(doomed);
    engine.Frame(1.0 / 60);
    EXPECT_EQ(old->Target(), nullptr);
    auto& next = eng::SceneObject::Create("Next");  // may reuse the freed address
    // `old` is still held, so the inequality means a different contract. Matching by a remembered
    // address alone could hand the dead object's contract to the new one.
    EXPECT_NE(Contract<CTestData>::Get(&next), old);
}

TEST_F(ContractLookupTest, NullArgumentsNameTheArgument) {
    struct Case {
        const char* what;
        std::function<void()> call;
        const char* param;
    };
    // The typed null pointers select the overload to test; a bare nullptr would fit several of
    // them.
    const eng::Component* noComponent = nullptr;
    const eng::SceneObject* noObject = nullptr;
    const eng::Object* noObj = nullptr;
    // The last case has a contract with no target, so GetSub fails under the name "obj", like the
    // lookup for plain objects.
    const std::vector<Case> cases = {
        {"Get(component)", [&] { Contract<CTestData>::Get(noComponent); }, "component"},
        {"Get(gameObject)", [&] { Contract<CTestData>::Get(noObject); }, "gameObject"},
        {"Get(obj)", [&] { Contract<CTestData>::Get(noObj); }, "obj"},
        {"TryGet(component)", [&] { Contract<CTestData>::TryGet(noComponent); }, "component"},
        {"TryGet(gameObject)", [&] { Contract<CTestData>::TryGet(noObject); }, "gameObject"},
        {"TryGet(obj)", [&] { Contract<CTestData>::TryGet(noObj); }, "obj"},
        {"extension Get(component)", [&] { ContractExtension::Get<CTestData>(noComponent); }, "component"},
        {"extension TryGet(gameObject)", [&] { ContractExtension::TryGet<CTestData>(noObject); }, "gameObject"},
        {"GetSub without a target", [&] { std::make_shared<CTestData>()->GetSub<CTestConfig>(); }, "obj"},
    };
    for (const auto& c : cases) {
        try {
            c.call();
            ADD_FAILURE() << c.what << " did not throw";
        } catch (const eng::ArgumentNullException& e) {
            EXPECT_EQ(e.ParamName(), c.param) << c.what;
        }
    }
    // No rejected call may leave an entry behind, not even the one that built a contract without a
    // target.
    EXPECT_TRUE(Contract<CTestData>::Contracts().empty());
}

// The contract is made through one component and found through the object and the sibling, so the
// forwarding must keep the same rule for targets.
TEST_F(ContractLookupTest, ExtensionsForwardToTheContractLookups) {
    auto viaComponent = ContractExtension::Get<CTestData>(&first);
    EXPECT_EQ(ContractExtension::Get<CTestData>(&holder), viaComponent);
    EXPECT_EQ(ContractExtension::TryGet<CTestData>(&second), viaComponent);
    EXPECT_EQ(ContractExtension::TryGet<CTestData>(&holder, "x"), nullptr);
    EXPECT_EQ(ContractExtension::Get<CTestData>(&first, "x")->Identifier(), "x");
}

TEST_F(ContractLookupTest, CreateForBindsInitializesAndListsButRefusesASecondForOneTarget) {
    auto made = Contract<CTestData>::CreateFor(&holder);
    EXPECT_EQ(made->Target(), &holder);
    EXPECT_EQ(made->initializeCalls, 1);
    EXPECT_EQ(Contract<CTestData>::Get(&holder), made);
    // Where Get would return the existing contract, CreateFor throws, and the list stays at one
    // entry.
    EXPECT_THROW(Contract<CTestData>::CreateFor(&holder), eng::InvalidOperationException);
    EXPECT_EQ(Contract<CTestData>::Contracts().size(), 1u);
}

// Construction alone neither binds, initializes nor lists a contract; that is done by Get and
// CreateFor. Disposing such a loose one must cope with its absence from the list.
TEST_F(ContractLookupTest, AParameterlessContractIsNotListed) {
    auto loose = std::make_shared<CTestData>();
    EXPECT_TRUE(Contract<CTestData>::Contracts().empty());
    EXPECT_EQ(loose->initializeCalls, 0);
    EXPECT_EQ(loose->Target(), nullptr);
    loose->Dispose();  // not listed: nothing to remove
}

TEST(ContractAnnotations, MembersCarryTheirKindAndOptionalDescription) {
    using Base = Corvane::Common::Contract<>;
    // decltype on a constant member yields a const type, so the qualifier is stripped before the
    // kinds are compared. These checks run at compile time; only the descriptions are compared
    // when the test runs.
    static_assert(std::is_same_v<std::remove_cv_t<decltype(CTestData::ResetDataAnnotation)>, Base::InputAttribute>);
    static_assert(std::is_same_v<std::remove_cv_t<decltype(CTestData::MoneyAnnotation)>, Base::OutputAttribute>);
    static_assert(std::is_base_of_v<Base::DescriptionAttribute, Base::InternalAttribute>);
    EXPECT_EQ(CTestData::ResetDataAnnotation.Description, "Deletes every stored key");
    EXPECT_EQ(CTestData::MoneyAnnotation.Description, "");
}

}  // namespace
