// Cost of one committed write to the save store, the price of every setting change
// and every answered question that updates progress; and how long single saves keep the
// main thread, against SQLite alone with its checkpoint on the writing thread.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/store/kv_store.h"

namespace {

namespace fs = std::filesystem;

// A store in its own temporary directory, removed afterwards.
class TempDir {
public:
    TempDir() {
        std::string pattern = (fs::temp_directory_path() / "kv_store_bench-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr)
            throw std::runtime_error("cannot create a temp directory in " + pattern);
        _dir = pattern;
    }
    ~TempDir() {
        std::error_code ignored;
        fs::remove_all(_dir, ignored);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const fs::path& Path() const { return _dir; }

private:
    fs::path _dir;
};

class TempStore {
public:
    TempStore() { _store.emplace(_dir.Path() / "save.db"); }
    ~TempStore() { _store.reset(); }
    TempStore(const TempStore&) = delete;
    TempStore& operator=(const TempStore&) = delete;
    eng::KeyValueStore& Store() { return *_store; }

private:
    TempDir _dir;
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

// How long single saves took on the calling thread, as counters in milliseconds. A frame
// at 60 Hz has about 16 ms; a save over 2 ms is a visible share of it.
void ReportLatencies(benchmark::State& state, std::vector<double>& ms) {
    if (ms.empty()) return;
    std::sort(ms.begin(), ms.end());
    const auto at = [&](double share) {
        return ms[std::min(ms.size() - 1, static_cast<std::size_t>(share * static_cast<double>(ms.size())))];
    };
    state.counters["p50 ms"] = at(0.5);
    state.counters["p99 ms"] = at(0.99);
    state.counters["p99.9 ms"] = at(0.999);
    state.counters["max ms"] = ms.back();
    state.counters["saves over 2 ms"] =
        static_cast<double>(ms.end() - std::upper_bound(ms.begin(), ms.end(), 2.0));
}

// Enough saves for about thirty journal checkpoints at SQLite's default of one per 1000 pages.
constexpr int kLatencySaves = 30000;

// The benchmarks' argument: microseconds between saves. 0 is a burst; 1000 leaves the
// journal's checkpoint room to finish between saves, as the game's few saves a second do.
void PauseBetweenSaves(const benchmark::State& state) {
    if (state.range(0) > 0) std::this_thread::sleep_for(std::chrono::microseconds(state.range(0)));
}

// How long the journal beside `file` has grown; it restarts from its beginning only
// once a checkpoint has caught up with the writes.
double JournalMegabytes(const fs::path& file) {
    std::error_code ec;
    const auto size = fs::file_size(file.string() + "-wal", ec);
    return ec ? 0.0 : static_cast<double>(size) / (1024.0 * 1024.0);
}

double MillisecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// The bare baseline: SQLite alone, the same table, journal and sync settings as the store,
// and SQLite's automatic checkpoint on the writing thread.
void BM_SaveLatencyBareSqlite(benchmark::State& state) {
    TempDir dir;
    sqlite3* db = nullptr;
    if (sqlite3_open((dir.Path() / "bare.db").c_str(), &db) != SQLITE_OK ||
        sqlite3_exec(db,
                     "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL; "
                     "CREATE TABLE kv(key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID",
                     nullptr, nullptr, nullptr) != SQLITE_OK) {
        state.SkipWithError(sqlite3_errmsg(db));
        sqlite3_close(db);
        return;
    }
    sqlite3_stmt* set = nullptr;
    sqlite3_prepare_v2(db,
                       "INSERT INTO kv(key, value) VALUES('best streak', ?1) "
                       "ON CONFLICT(key) DO UPDATE SET value = excluded.value",
                       -1, &set, nullptr);
    std::vector<double> ms;
    ms.reserve(kLatencySaves);
    int value = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        sqlite3_bind_int(set, 1, ++value);
        const int rc = sqlite3_step(set);
        sqlite3_reset(set);
        ms.push_back(MillisecondsSince(start));
        if (rc != SQLITE_DONE) state.SkipWithError(sqlite3_errmsg(db));
        PauseBetweenSaves(state);
    }
    state.counters["journal MB"] = JournalMegabytes(dir.Path() / "bare.db");
    sqlite3_finalize(set);
    sqlite3_close(db);
    ReportLatencies(state, ms);
}
BENCHMARK(BM_SaveLatencyBareSqlite)
    ->Arg(0)
    ->Arg(1000)
    ->UseRealTime()
    ->Iterations(kLatencySaves)
    ->Unit(benchmark::kMicrosecond);

// The same saves through the store, whose checkpoints run on a thread of their own.
void BM_SaveLatencyKeyValueStore(benchmark::State& state) {
    TempStore temp;
    std::vector<double> ms;
    ms.reserve(kLatencySaves);
    int value = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        temp.Store().SetInt("best streak", ++value);
        ms.push_back(MillisecondsSince(start));
        PauseBetweenSaves(state);
    }
    state.counters["journal MB"] = JournalMegabytes(temp.Store().Path());
    ReportLatencies(state, ms);
}
BENCHMARK(BM_SaveLatencyKeyValueStore)
    ->Arg(0)
    ->Arg(1000)
    ->UseRealTime()
    ->Iterations(kLatencySaves)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
