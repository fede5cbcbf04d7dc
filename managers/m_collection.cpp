#include "managers/m_collection.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/app.h"
#include "core/contract_extension.h"
#include "core/extensions/weight_extension.h"
#include "core/modules.h"
#include "engine/async/routine.h"
#include "engine/exceptions.h"
#include "engine/log.h"

namespace Nimbrel::HyperCasualTemplate::Managers {

MCollection::MCollection(ShowCollectionPage showCollection) : _showCollection(std::move(showCollection)) {
    if (!_showCollection) throw eng::ArgumentNullException("showCollection");
}

void MCollection::OnEnable() { lifetimeDisposables.Add(eng::async::StartRoutine(Enable(), "MCollection")); }

void MCollection::OnDisable() { lifetimeDisposables.Clear(); }

eng::async::Task<> MCollection::Enable() {
    contract = Corvane::Common::Extensions::ContractExtension::Get<CCollection>(this);
    config = co_await App::Common().ResolveAsync<CConfig>();
    data = co_await App::Common().ResolveAsync<CData>();
    guiManager = co_await Corvane::Common::Modules::Modules::All().ResolveAsync<Gui::CGUI>();
    BuildItems();

    // CCollection stays registered for the process, so the handle is dropped (as MSound's).
    // A second enable finds it still there; registering again would throw and cut the
    // routine off before the subscriptions below.
    auto& common = App::Common();
    if (common.Resolve<CCollection>() != contract) common.RegisterLocal(contract, &typeid(CCollection));

    game = co_await App::Common().ResolveAsync<CGame>();
    lifetimeDisposables.Add(contract->BuyRandomSkinItem.Subscribe([this](const std::int32_t& page) { Buy(page); }));
    lifetimeDisposables.Add(contract->OpenIfAvailable.Subscribe([this](const eng::rx::Unit&) { OpenIfEnoughMoney(); }));
    lifetimeDisposables.Add(
        data->SelectedSkinId.Subscribe([this](const std::int32_t& id) { contract->SelectedItem = contract->GetItem(id); }));
}

void MCollection::BuildItems() {
    contract->Items.clear();
    const auto& stored = data->SkinItemsData;
    std::int32_t id = 0;
    for (const auto& pageConfig : config->CollectionPages()) {
        auto page = std::make_unique<CCollection::Page>();
        for (const auto& skin : pageConfig->skinItemConfigs) {
            // The data manager fits the stored list to the configuration; a shorter one
            // (a hand-made CData) leaves the rest locked rather than reading past its end.
            const auto index = static_cast<std::size_t>(id);
            const bool unlocked = index < stored.Count() && stored[index].IsUnlocked;
            page->Add(std::make_shared<CollectionItem>(id, skin.preview, skin.weight, unlocked));
            ++id;
        }
        contract->Items.push_back(std::move(page));
    }
}

bool MCollection::IsPage(std::int32_t pageNum) const {
    return pageNum >= 0 && static_cast<std::size_t>(pageNum) < contract->Items.size() &&
           static_cast<std::size_t>(pageNum) < config->CollectionPages().size();
}

std::int32_t MCollection::GetPrice(std::int32_t pageNum) const {
    if (!contract || !IsPage(pageNum)) {
        const std::size_t pages = contract ? contract->Items.size() : 0;
        throw std::out_of_range("MCollection::GetPrice: page " + std::to_string(pageNum) + " is not one of the " +
                                std::to_string(pages) + " pages of the collection");
    }
    const auto& items = contract->Items[static_cast<std::size_t>(pageNum)]->Items();
    const auto unlocked = std::count_if(items.begin(), items.end(), [](const auto& item) { return item->IsUnlocked(); });
    return config->CollectionPages()[static_cast<std::size_t>(pageNum)]->GetSkinItemPrice(
        static_cast<std::int32_t>(unlocked));
}

void MCollection::Buy(std::int32_t pageNum) {
    if (!IsPage(pageNum)) {
        // A screen's page index gone wrong must not end the game; nothing is spent.
        eng::Log::Warning("[MCollection] BuyRandomSkinItem: page " + std::to_string(pageNum) + " is not one of the " +
                              std::to_string(contract->Items.size()) + " pages; nothing bought",
                          this);
        return;
    }
    std::vector<CCollection::ItemPtr> locked;
    for (const auto& item : contract->Items[static_cast<std::size_t>(pageNum)]->Items()) {
        if (!item->IsUnlocked()) locked.push_back(item);
    }
    if (locked.empty()) return;
    const std::int32_t price = GetPrice(pageNum);
    if (data->Money.Value() < price) return;
    // Drawn before the money is taken: locked skins that all weigh 0 (stored data at odds
    // with the configuration) cannot be drawn, and the player must not pay for nothing.
    if (std::none_of(locked.begin(), locked.end(), [](const auto& item) { return item->Weight() > 0; })) {
        eng::Log::Warning("[MCollection] BuyRandomSkinItem: the locked skins of page " + std::to_string(pageNum) +
                              " all weigh 0, so none can be drawn; nothing bought",
                          this);
        return;
    }
    CCollection::ItemPtr bought = Corvane::Common::Extensions::WeightExtension::GetRandomWeight(locked);
    data->Money = data->Money.Value() - price;
    bought->SetIsUnlocked(true);
    contract->OnItemBought.Execute(bought);
}

void MCollection::OpenIfEnoughMoney() {
    if (contract->GetLockedItems().empty()) return;
    const auto pages = static_cast<std::int32_t>(contract->Items.size());
    for (std::int32_t page = 0; page < pages; ++page) {
        // The price alone decides: a page with nothing left to sell still opens.
        if (data->Money.Value() >= GetPrice(page)) {
            // A screen that cannot be shown (its template missing) is reported, and the
            // button that asked goes on working.
            eng::LogIfThrows([&] { _showCollection(*guiManager, page); }, this, "MCollection.OpenIfAvailable");
            return;
        }
    }
}

}  // namespace Nimbrel::HyperCasualTemplate::Managers
