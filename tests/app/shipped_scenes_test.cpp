// The scenes the game ships with load as the start-up expects.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/component_types.h"
#include "app/game_services.h"
#include "engine/content/content.h"
#include "engine/engine.h"
#include "engine/scene.h"
#include "engine/scene/scene_list.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene_object.h"
#include "engine/render/temp_dir.h"

namespace {

TEST(SceneShippedContent, TheLoadingSceneComesFirstAndTheGameSceneLoadsBesideIt) {
    eng::Engine engine;
    duelwise::RegisterGameComponentTypes();
    eng::Content::SetRoot(DW_CONTENT_DIR);
    // The game scene's managers are built on the services the boot opens.
    const auto dataDir = dwtest::ProcessTempRoot() / "shipped-scenes";
    std::filesystem::remove_all(dataDir);
    auto& services = eng::SceneObject::Create("GameServices");
    services.MarkDontDestroyOnLoad();
    services.AddComponent<duelwise::GameServices>(duelwise::ServiceOptions{DW_CONTENT_DIR, dataDir, true});
    EXPECT_EQ(eng::SceneList::Names(), (std::vector<std::string>{"Loading", "Game", "Showcase"}));

    eng::Scene& loading = eng::SceneManager::LoadScene("Loading");
    EXPECT_EQ(loading.BuildIndex(), 0);
    ASSERT_EQ(loading.Roots().size(), 1u);
    EXPECT_EQ(loading.Roots()[0]->Name(), "LoadingRoot");

    auto op = eng::SceneManager::LoadSceneAsync("Game", eng::LoadSceneMode::Additive);
    for (int i = 0; i < 120 && !op->HasEnded(); ++i) engine.Frame(1.0 / 60);  // built a part per frame
    ASSERT_TRUE(op->IsDone()) << op->Error();
    eng::Scene* game = eng::SceneManager::GetSceneByName("Game");
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->BuildIndex(), 1);
    // The pools and canvases move to the persistent scene as they wake; the world stays.
    std::vector<std::string> roots;
    for (const auto& root : game->Roots()) roots.push_back(root->Name());
    EXPECT_EQ(roots, (std::vector<std::string>{"App", "InputCanvas", "CameraRig", "Sun", "World"}));
}

}  // namespace
