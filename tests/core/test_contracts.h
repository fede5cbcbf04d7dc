#pragma once
// Small contracts for the container and contract tests, and a fixture that leaves the
// global containers and contract lists as it found them.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/app.h"
#include "core/contract_t.h"
#include "core/modules.h"
#include "engine/engine.h"
#include "engine/rx/reactive_command.h"
#include "engine/rx/reactive_property.h"

namespace dw_test {

// An interface a contract may implement, to resolve by instance-of.
class IScoreBoard {
public:
    virtual ~IScoreBoard() = default;
    virtual int Score() const = 0;
};

class CTestConfig : public Corvane::Common::Contract<CTestConfig> {
public:
    DW_CONTRACT_OUTPUT(StartMoney, "Money a new player starts with");
    eng::rx::ReactiveProperty<int> StartMoney{0};
};

class CTestData : public Corvane::Common::Contract<CTestData>, public IScoreBoard {
public:
    DW_CONTRACT_OUTPUT(Money);
    eng::rx::ReactiveProperty<int> Money{0};
    DW_CONTRACT_INPUT(ResetData, "Deletes every stored key");
    eng::rx::ReactiveCommand<> ResetData;

    int Score() const override { return Money.Value(); }
    void Initialize() override { ++initializeCalls; }
    int initializeCalls = 0;
};

// A subclass of CTestData, to register under its own key and satisfy CTestData waiters.
class CTestDataVariant : public CTestData {};

template <class T>
void DisposeAllContracts() {
    auto live = Corvane::Common::Contract<T>::Contracts();  // copy: Dispose edits the list
    for (auto& c : live) c->Dispose();
}

class ContractTest : public ::testing::Test {
protected:
    void TearDown() override {
        Nimbrel::HyperCasualTemplate::App::Common().Dispose();
        Corvane::Common::Modules::Modules::All().Dispose();
        DisposeAllContracts<CTestConfig>();
        DisposeAllContracts<CTestData>();
    }
    eng::Engine engine;
};

}  // namespace dw_test
