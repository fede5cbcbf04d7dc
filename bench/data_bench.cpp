// What one change of a stored value costs the way the data manager makes it: a reactive
// property set, its binding, and one committed store write.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "core/app.h"
#include "core/modules.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/scene_object.h"
#include "engine/store/kv_store.h"
#include "contracts/managers/c_collection.h"
#include "contracts/managers/c_data.h"
#include "managers/configs/game_configuration.h"
#include "managers/m_config.h"
#include "managers/m_data.h"
#include "modules/vibrations/vibrations_manager.h"

namespace {

namespace fs = std::filesystem;
using namespace Nimbrel::HyperCasualTemplate;

template <class T>
void DisposeContracts() {
    auto live = Corvane::Common::Contract<T>::Contracts();  // a copy: Dispose edits the list
    for (auto& c : live) c->Dispose();
}

// The game scene's data side over a fresh store: MConfig with the shipped configuration,
// the vibrations module, a registered CCollection and MData. Leaves the global
// containers empty again.
class DataSide {
public:
    DataSide() {
        std::string pattern = (fs::temp_directory_path() / "data_bench-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot create " + pattern);
        _dir = pattern;
        _store.emplace(_dir / "save.db");
        _engine = std::make_unique<eng::Engine>();
        const auto configuration = Configs::LoadConfiguration(DW_CONTENT_DIR);
        eng::SceneObject::Create("MConfig").AddComponent<Managers::MConfig>(configuration);
        eng::SceneObject::Create("Vibrations")
            .AddComponent<Corvane::Common::Modules::Vibrations::VibrationsManager>(configuration.vibrations);
        _collection = App::Common().Register(std::make_shared<Managers::CCollection>());
        eng::SceneObject::Create("MData").AddComponent<Managers::MData>(*_store);
        data = App::Common().Resolve<Managers::CData>();
        if (!data) throw std::runtime_error("MData did not register CData");
    }
    ~DataSide() {
        _collection.Dispose();
        _engine.reset();
        App::Common().Dispose();
        Corvane::Common::Modules::Modules::All().Dispose();
        DisposeContracts<Managers::CConfig>();
        DisposeContracts<Managers::CData>();
        DisposeContracts<Managers::CCollection>();
        DisposeContracts<Corvane::Common::Modules::Vibrations::CVibrationsManager>();
        _store.reset();
        std::error_code ignored;
        fs::remove_all(_dir, ignored);
    }
    DataSide(const DataSide&) = delete;
    DataSide& operator=(const DataSide&) = delete;

    std::shared_ptr<Managers::CData> data;

private:
    fs::path _dir;
    std::optional<eng::KeyValueStore> _store;
    std::unique_ptr<eng::Engine> _engine;
    eng::rx::Disposable _collection;
};

void BM_DataManagerMoneyWrite(benchmark::State& state) {
    eng::Log::SetConsoleEnabled(false);
    DataSide side;
    std::int32_t money = side.data->Money.Value();
    for (auto _ : state) side.data->Money = ++money;  // one change, one SetInt
    state.SetItemsProcessed(state.iterations());
}
// Wall time: the store's commits wait on the disk, which CPU time would hide.
BENCHMARK(BM_DataManagerMoneyWrite)->UseRealTime();

}  // namespace
