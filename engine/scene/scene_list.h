#pragma once
// The scenes the game ships, in build order: content/scenes/scenes.json, a JSON array
// of scene names (["Loading", "Game"]). A scene's position in it is its build index.
#include <string>
#include <vector>

namespace eng {

class SceneList {
public:
    // The names in build order, read on first use (again after the content root changes).
    // Throws ContentError naming scenes.json and the entry when the list is broken: not an
    // array, an entry that is not a non-empty plain name, or a name listed twice.
    static const std::vector<std::string>& Names();
    // The build index of `name`, or -1 when it is not listed.
    static int IndexOf(const std::string& name);
    // The list's file, for messages.
    static std::string File();
    // The file of scene `name`: content/scenes/<name>.json.
    static std::string FileOf(const std::string& name);
};

}  // namespace eng
