#pragma once
// Which groups of a cheat list are unfolded, as the authored asset content/CheatFoldouts.json
// says ({"unfolded": ["root", "Level"]}); without one, only the root group.
#include <string>
#include <string_view>
#include <vector>

#include "utils/asset_singleton.h"

namespace Nimbrel::HyperCasualTemplate::Gui {

class CheatFoldouts final : public Nimbrel::Utils::AssetSingleton<CheatFoldouts> {
public:
    static constexpr std::string_view kAssetExtension = ".json";

    // The unfolded groups' names.
    std::vector<std::string> unfolded;

    // Teaches Resources to read the asset; the file's mistakes are ContentErrors naming the
    // file and the field. Calling again changes nothing.
    static void RegisterLoader();

protected:
    // A default instance has the root group unfolded.
    void OnCreate() override { unfolded = {"root"}; }
};

}  // namespace Nimbrel::HyperCasualTemplate::Gui
