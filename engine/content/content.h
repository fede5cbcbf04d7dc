#pragma once
// The content root: the folder all scenes, templates and resources are read from.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace eng {

// Set once at start-up, before anything is loaded. Caches keyed by content name
// (templates, resources, the scene list) belong to one root: pointing the root
// elsewhere (a test, a tool) drops them, which they notice through `Generation()`.
class Content {
public:
    // Start-up: the `--content DIR` value when given (non-empty), otherwise `builtInDir`.
    // Throws ContentError naming the directory when it does not exist.
    static void Configure(const std::string& commandLineDir, const std::filesystem::path& builtInDir);
    // Uses `dir` as the root. Throws ContentError naming `dir` when it is not a directory.
    static void SetRoot(const std::filesystem::path& dir);
    static bool HasRoot();
    // The root; throws InvalidOperationException when none was set.
    static const std::filesystem::path& Root();
    // `relative` ("templates/Enemy.json") under the root.
    static std::filesystem::path Path(std::string_view relative);
    // Changes whenever the root is set; caches compare it to know they are stale.
    static std::uint64_t Generation();

    // Whether `name` is safe to turn into a path under the root: not empty, relative,
    // no "." or ".." parts and no backslashes, so content cannot reach outside it.
    static bool IsPlainName(std::string_view name);
};

}  // namespace eng
