#pragma once
// Test double of the collection manager: registers a bare CCollection in App::Common()
// when enabled and withdraws it when disabled, so the data manager can be run before the
// real collection manager exists.
#include <memory>

#include "core/app.h"
#include "core/contract_extension.h"
#include "engine/component.h"
#include "engine/rx/composite_disposable.h"
#include "contracts/managers/c_collection.h"

namespace managers_test {

class TestCollectionManager : public eng::Behaviour {
public:
    std::shared_ptr<Nimbrel::HyperCasualTemplate::Managers::CCollection> contract;

    // Announces that `id` was bought and is to be stored, as the collection screen does.
    void Unlock(int id) {
        auto item = std::make_shared<Nimbrel::HyperCasualTemplate::Managers::CollectionItem>(id, "", 1, true);
        contract->OnItemUnlocked.Execute(item);
    }

protected:
    void OnEnable() override {
        contract = Corvane::Common::Extensions::ContractExtension::Get<
            Nimbrel::HyperCasualTemplate::Managers::CCollection>(this);
        _registration.Add(Nimbrel::HyperCasualTemplate::App::Common().Register(contract));
    }
    void OnDisable() override { _registration.Clear(); }

private:
    eng::rx::DisposableBag _registration;
};

}  // namespace managers_test
