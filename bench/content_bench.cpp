// Cost of making objects from content: a fresh 20-object template copy (a level piece or
// a screen), reading and validating that template from disk (start-up), and a spawn that
// reuses a pooled instance (every fighter and every screen shown).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "engine/content/component_registry.h"
#include "engine/content/content.h"
#include "engine/engine.h"
#include "engine/pool/pool_manager.h"
#include "engine/pool/spawn_pool.h"
#include "engine/scene/templates.h"
#include "engine/scene_object.h"

namespace {

namespace fs = std::filesystem;

class Spin : public eng::Behaviour {
public:
    float speed = 0;
    glm::vec3 axis{0, 1, 0};
};

// A 20-object template (a four-way tree, each object with a component and a transform) in
// a temporary content root, with its component type registered.
class BenchContent {
public:
    BenchContent() {
        std::string pattern = (fs::temp_directory_path() / "content_bench-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot create a temp directory in " + pattern);
        _dir = pattern;
        fs::create_directories(_dir / "templates");
        std::ofstream(_dir / "templates" / "Piece.json") << Node(0);
        eng::Content::SetRoot(_dir);
        if (!eng::ComponentRegistry::Has("Spin")) {
            eng::ComponentRegistry::Register<Spin>("Spin", [](Spin& s, const eng::FieldReader& f) {
                s.speed = f.Optional<float>("speed", 0.0f);
                s.axis = f.Optional<glm::vec3>("axis", glm::vec3(0, 1, 0));
            });
        }
    }
    ~BenchContent() {
        std::error_code ignored;
        fs::remove_all(_dir, ignored);
    }

private:
    static constexpr int kObjects = 20;
    static std::string Node(int i) {
        std::string text = R"({"name": "Part)" + std::to_string(i) + R"(", "position": [1, 0, 0], "rotation": [0, 15, 0],)" +
                           R"( "components": [{"type": "Spin", "fields": {"speed": 2.5, "axis": [0, 0, 1]}}], "children": [)";
        for (int child = 4 * i + 1, n = 0; child < kObjects && n < 4; ++child, ++n) text += (n ? ", " : "") + Node(child);
        return text + "]}";
    }
    fs::path _dir;
};

void BM_InstantiateTemplate(benchmark::State& state) {
    BenchContent content;
    eng::Engine engine;
    eng::Templates::Load("Piece");
    int live = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(&eng::Templates::Instantiate("Piece"));
        if (++live == 512) {
            // Free the copies now and then so memory stays flat; not part of the cost.
            state.PauseTiming();
            for (auto* root : engine.AllRoots()) engine.Destroy(*root);
            engine.Frame(0);
            live = 0;
            state.ResumeTiming();
        }
    }
    state.SetItemsProcessed(state.iterations() * 20);
}
BENCHMARK(BM_InstantiateTemplate);

void BM_LoadAndValidateTemplate(benchmark::State& state) {
    BenchContent content;
    for (auto _ : state) {
        eng::Templates::ClearCache();
        eng::Templates::Load("Piece");
    }
}
BENCHMARK(BM_LoadAndValidateTemplate);

void BM_SpawnReusedInstance(benchmark::State& state) {
    BenchContent content;
    eng::Engine engine;
    eng::SpawnPool& pool = eng::PoolManager::CreatePool("Bench");
    pool.Prefill("Piece", 1);
    eng::SceneObject& parent = eng::SceneObject::Create("Level");
    for (auto _ : state) {
        eng::SceneObject& piece = pool.Spawn("Piece", {1, 2, 3}, glm::quat(1, 0, 0, 0), &parent);
        pool.Despawn(piece);
    }
}
BENCHMARK(BM_SpawnReusedInstance);

}  // namespace
