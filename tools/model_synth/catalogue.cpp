/*
 * Pairs each model's file name with a function that returns the model. The list is made on the
 * first call to Catalogue and the same static object is returned from then on. Fighters, bosses
 * and props are built when their function is called, while hats and accessories are built along
 * with the list and handed out as copies.
 */
#include "tools/model_synth/catalogue.h"

#include "tools/model_synth/accessories.h"
#include "tools/model_synth/bosses.h"
#include "tools/model_synth/fighter.h"
#include "tools/model_synth/hats.h"
#include "tools/model_synth/props.h"

namespace models {

const std::vector<ModelFile>& Catalogue() {
    static const std::vector<ModelFile> files = [] {
        std::vector<ModelFile> list;
        for (const auto& skin : FighterSkins()) {
            list.push_back({"fighter_" + skin.name + ".gltf", [skin] { return BuildFighter(skin); }});
        }
        list.push_back({"boss_brute.gltf", BuildBrute});
        list.push_back({"boss_knight.gltf", BuildKnight});
        for (const auto& hat : BuildHats()) {
            list.push_back({"hat_" + hat.name + ".gltf", [m = hat.worn] { return m; }});
            list.push_back({"hat_" + hat.name + "_loose.gltf", [m = hat.loose] { return m; }});
        }
        // BuildAccessories returns a temporary, so each function keeps its own copy of the model.
        for (const auto& piece : BuildAccessories()) list.push_back({piece.fileName, [m = piece.model] { return m; }});
        list.push_back({"ground_tile.gltf", BuildGroundTile});
        list.push_back({"rock.gltf", BuildRock});
        list.push_back({"tree.gltf", BuildTree});
        list.push_back({"bush.gltf", BuildBush});
        list.push_back({"fence.gltf", BuildFence});
        list.push_back({"crate.gltf", BuildCrate});
        return list;
    }();
    return files;
}

}  // namespace models
