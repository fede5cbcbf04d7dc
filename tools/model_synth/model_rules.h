#pragma once
// What the game expects of each model file beyond valid glTF, by the file's name:
// fighter_*.gltf and boss_*.gltf are figures with the named parts clips move, and the
// loose and paired pieces come with their partners.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace models {

// The parts of every figure and the part each hangs from ("" for the root's child).
struct FigurePart {
    const char* name;
    const char* parent;
};
const std::vector<FigurePart>& FigureParts();

// Every problem of the file `fileName` holding `text`, each naming the file and the field
// or node; empty when the file is fine.
std::vector<std::string> CheckModelText(std::string_view fileName, std::string_view text);
// CheckModelText for every .gltf file in `folder`, in name order, and the pairs: each
// hat_X.gltf with its hat_X_loose.gltf, each *_l.gltf with its *_r.gltf; at least one fighter.
std::vector<std::string> CheckModelFolder(const std::filesystem::path& folder);

}  // namespace models
