#pragma once
// The looks the player's fighter wears: one per collection skin id, authored in
// content/config/skins.json as a body model (whose materials give the colours by name),
// the shirt's tint and a hat.
//   {"looks": [{"id": 0, "name": "street_rookie", "body": "models/fighter_blue.gltf",
//               "tint": "#F2F2F2", "hat": ""}, …]}
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/render/color.h"

namespace eng {
class SceneObject;
}
namespace eng::world {
class Material;
}

namespace Nimbrel::HyperCasualTemplate {

struct FighterLook {
    std::int32_t id = 0;
    std::string name;                                      // the collection's preview name without "skins/"
    std::string body;                                      // a figure model under the content root
    eng::render::Color tint = eng::render::colors::White;  // the shirt (material "Body")
    std::string hat;                                       // one of kHats, or "" for none
};

class FighterLooks {
public:
    // The hats a look may name, and the worn hat's object under the figure's HatSlot.
    static const std::map<std::string, std::string, std::less<>>& Hats();

    // content/config/skins.json, read once per content root (engine/content/resources.h).
    // Throws ContentError naming the file and field: a missing or repeated id, a body that
    // is no figure model, an unknown hat.
    static std::shared_ptr<const FighterLooks> Load();
    // Reads and checks `json`; errors name `file`.
    static std::shared_ptr<FighterLooks> Read(const nlohmann::json& json, const std::string& file);

    const std::vector<FighterLook>& Looks() const { return _looks; }
    // The look of skin `id`, or null.
    const FighterLook* Find(std::int32_t id) const;

    // Dresses the figure below `fighter`: every renderer slot holding a material the body
    // model also has (by name) takes the body's, the shirt tinted; the worn hat of the look
    // is shown under "…/Head/HatSlot" and the other hats there hidden. Renderers of other
    // materials (hats, accessories) are left as they are.
    void Apply(const FighterLook& look, eng::SceneObject& fighter) const;

private:
    using MaterialsByName = std::map<std::string, std::shared_ptr<eng::world::Material>, std::less<>>;
    // The body's materials with the tinted shirt, made on first use and shared by every
    // fighter wearing the look.
    const MaterialsByName& MaterialsOf(const FighterLook& look) const;

    std::vector<FighterLook> _looks;
    mutable std::map<std::int32_t, MaterialsByName> _materials;
};

}  // namespace Nimbrel::HyperCasualTemplate
