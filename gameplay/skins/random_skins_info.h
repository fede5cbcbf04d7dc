#pragma once
// RandomSkinsInfo: the looks an enemy template carries, one of each shown at random every
// time the enemy is in play (SRandomSkins draws them).
#include <string>
#include <vector>

#include "core/info_systems/base_info.h"
#include "engine/object.h"
#include "engine/scene_object.h"

namespace Nimbrel::HyperCasualTemplate {

// Beside the enemy's CharactersInfo. `hatsForExplode[i]` is the piece that flies off at
// death when `hatSkins[i]` is worn. `accessorySkins` is read in pairs from index 2 on:
// (2, 3), (4, 5) …; entries 0 and 1 are never shown. Content writes each list as paths
// below the info's object ("Body/Skin2"), found again in every copy of the template.
class RandomSkinsInfo : public Corvane::Common::InfoSystems::InfoImplementation::BaseInfo<RandomSkinsInfo> {
public:
    struct Paths {
        std::vector<std::string> enemySkins, hatSkins, accessorySkins, hatsForExplode;
    };

    std::vector<eng::SceneObject*> enemySkins;
    std::vector<eng::SceneObject*> hatSkins;
    std::vector<eng::SceneObject*> accessorySkins;
    std::vector<eng::SceneObject*> hatsForExplode;

    // The lists as paths, looked up when the info awakes; an entry naming no object is an
    // error naming the list and the path, and is left out.
    void SetPaths(Paths paths) { _paths = std::move(paths); }

    void CopyFrom(const RandomSkinsInfo& other) { _paths = other._paths; }

protected:
    void OnCreate() override;

private:
    void Resolve(const std::vector<std::string>& paths, std::vector<eng::SceneObject*>& into, const char* list);

    Paths _paths;
};

}  // namespace Nimbrel::HyperCasualTemplate
