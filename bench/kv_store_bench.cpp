// Cost of one committed write to the save store, the price of every setting change
// and every answered question that updates progress.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>

#include "engine/store/kv_store.h"

namespace {

namespace fs = std::filesystem;

// A store in its own temporary directory, removed afterwards.
class TempStore {
public:
    TempStore() {
        std::string pattern = (fs::temp_directory_path() / "kv_store_bench-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr)
            throw std::runtime_error("cannot create a temp directory in " + pattern);
        _dir = pattern;
        _store.emplace(_dir / "save.db");
    }
    ~TempStore() {
        _store.reset();
        std::error_code ignored;
        fs::remove_all(_dir, ignored);
    }
    TempStore(const TempStore&) = delete;
    TempStore& operator=(const TempStore&) = delete;
    eng::KeyValueStore& Store() { return *_store; }

private:
    fs::path _dir;
    std::optional<eng::KeyValueStore> _store;
};

void BM_KeyValueStoreSetInt(benchmark::State& state) {
    TempStore temp;
    int value = 0;
    for (auto _ : state) temp.Store().SetInt("best streak", ++value);
    state.SetItemsProcessed(state.iterations());
}
// Wall time: the periodic checkpoint waits on the disk, which CPU time would hide.
BENCHMARK(BM_KeyValueStoreSetInt)->UseRealTime();

void BM_KeyValueStoreSetString(benchmark::State& state) {
    TempStore temp;
    // About what a finished duel's summary weighs.
    std::string summary = R"({"duel":"d-000000","opponent":"player-4711","round":3,"category":"geography",)"
                          R"("answers":[{"q":101,"ok":true,"ms":4210},{"q":102,"ok":false,"ms":9800},)"
                          R"({"q":103,"ok":true,"ms":2875}],"score":[2,1],"finished":false})";
    int duel = 0;
    for (auto _ : state) {
        // Vary the content so no layer can skip an identical rewrite.
        const std::string number = std::to_string(++duel % 1000000);
        summary.replace(11 + 6 - number.size(), number.size(), number);
        temp.Store().SetString("last duel", summary);
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["bytes per value"] = static_cast<double>(summary.size());
}
BENCHMARK(BM_KeyValueStoreSetString)->UseRealTime();

}  // namespace
