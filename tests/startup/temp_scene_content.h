/*
 * The constructor fills a folder and makes it the content root, Write adds or replaces files while
 * the object lives, and the destructor deletes the tree.
 */
#pragma once
// A content folder of its own for one test: scenes.json and a few scene files in a
// fresh temporary directory, made the content root, removed afterwards.
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/content/content.h"

namespace duelwise_test {

class TempSceneContent {
public:
    TempSceneContent() {
        static std::atomic<int> counter{0};
        // The process id separates test processes running at once, the counter instances within
        // one: process 412 gets duelwise-startup-412-0, then duelwise-startup-412-1.
        _root = std::filesystem::temp_directory_path() /
                ("duelwise-startup-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        // Comes before the writes because an ofstream creates no missing directories.
        std::filesystem::create_directories(_root / "scenes");
        Write("scenes/scenes.json", R"(["Loading", "Game", "Broken"])");
        Write("scenes/Loading.json", R"({"name": "Loading", "objects": [{"name": "LoadingScreen"}]})");
        Write("scenes/Game.json",
              R"({"name": "Game", "objects": [{"name": "App"}, {"name": "Managers"}, {"name": "Level"}]})");
        Write("scenes/Broken.json", R"({"name": "Broken", "objects": [{"name": "Root", "colour": "red"}]})");
        eng::Content::SetRoot(_root);
    }
    ~TempSceneContent() {
        // File-system errors land here instead of being thrown out of the destructor, which would
        // end the process.
        std::error_code ignored;
        std::filesystem::remove_all(_root, ignored);
    }
    // A copy's destructor would delete the folder the other still uses.
    TempSceneContent(const TempSceneContent&) = delete;
    TempSceneContent& operator=(const TempSceneContent&) = delete;

    // The temporary stream closes within the statement, so the text is flushed before this
    // returns.
    void Write(const std::string& relative, const std::string& text) const {
        std::ofstream(_root / relative) << text;
    }
    const std::filesystem::path& Root() const { return _root; }

private:
    std::filesystem::path _root;
};

}  // namespace duelwise_test
