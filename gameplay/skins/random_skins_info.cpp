/*
 * Turns the authored skin paths into object pointers when the info is created. CopyFrom carries
 * over just the paths, so each copy looks up its own children instead of pointing into the
 * template.
 */
#include "gameplay/skins/random_skins_info.h"

#include "engine/log.h"
#include "engine/ui/object_path.h"

namespace Nimbrel::HyperCasualTemplate {

void RandomSkinsInfo::Resolve(const std::vector<std::string>& paths, std::vector<eng::SceneObject*>& into,
                              const char* list) {
    if (paths.empty()) return;  // lists set in code stay as they are
    into.clear();
    for (const auto& path : paths) {
        if (auto* found = eng::ui::FindByPath(GameObject(), path)) {
            into.push_back(found);
        } else {
            // A missing entry leaves no gap, so later ones move down: of three paths with the
            // second wrong, the third lands at index 1. Lists paired by index, such as hatSkins
            // and hatsForExplode, line up reliably only if every path resolves.
            eng::Log::Error("RandomSkinsInfo on '" + eng::ui::ObjectPath(GameObject()) + "': " + list + " names '" +
                                path + "', which is not below it; fix the path in the template",
                            this);
        }
    }
}

void RandomSkinsInfo::OnCreate() {
    Resolve(_paths.enemySkins, enemySkins, "enemySkins");
    Resolve(_paths.hatSkins, hatSkins, "hatSkins");
    Resolve(_paths.accessorySkins, accessorySkins, "accessorySkins");
    Resolve(_paths.hatsForExplode, hatsForExplode, "hatsForExplode");
}

}  // namespace Nimbrel::HyperCasualTemplate
