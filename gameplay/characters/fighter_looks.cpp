/*
 * Reads the fighters' skins from config/skins.json and dresses a fighter in one of them. Load
 * hands the file to Read, which checks each look, including its body model and hat, before
 * returning the set; Find picks a look by id. Apply then replaces the fighter's materials by name
 * and switches its hats. MaterialsOf builds a look's materials on first use and keeps them, so
 * fighters with the same look share them.
 */
#include "gameplay/characters/fighter_looks.h"

#include <set>

#include "engine/content/content.h"
#include "engine/content/content_error.h"
#include "engine/content/field_reader.h"
#include "engine/content/json_file.h"
#include "engine/content/resources.h"
#include "engine/scene_object.h"
#include "engine/ui/object_path.h"
#include "engine/ui/ui_fields.h"
#include "engine/world/material.h"
#include "engine/world/mesh_renderer.h"
#include "engine/world/model.h"
#include "engine/world/model_cache.h"

namespace Nimbrel::HyperCasualTemplate {
namespace {

constexpr const char* kFile = "config/skins.json";
constexpr const char* kShirt = "Body";
constexpr const char* kHatSlot = "Hips/Spine/Head/HatSlot";

std::shared_ptr<const eng::world::Model> BodyModel(const FighterLook& look) {
    return eng::world::Models::Load(look.body);
}

}  // namespace

const std::map<std::string, std::string, std::less<>>& FighterLooks::Hats() {
    static const std::map<std::string, std::string, std::less<>> hats = {
        {"beanie", "HatBeanie"}, {"cap", "HatCap"},     {"crown", "HatCrown"},  {"helmet", "HatHelmet"},
        {"horns", "HatHorns"},   {"party", "HatParty"}, {"tophat", "HatTopHat"}};
    return hats;
}

std::shared_ptr<const FighterLooks> FighterLooks::Load() {
    // Registered on first use, as the animators' loader is.
    if (!eng::Resources::HasLoader<const FighterLooks>()) {
        eng::Resources::RegisterLoader<const FighterLooks>(".json", [](const std::filesystem::path& file) {
            // kFile, not the path on disk, becomes the file name in error messages, and Read
            // compares it with the file of a caught error.
            return std::shared_ptr<const FighterLooks>(Read(eng::ReadJsonFile(file), kFile));
        });
    }
    return eng::Resources::Load<const FighterLooks>("config/skins");
}

std::shared_ptr<FighterLooks> FighterLooks::Read(const nlohmann::json& json, const std::string& file) {
    auto looks = std::make_shared<FighterLooks>();
    const eng::FieldReader root(json, file);
    std::set<std::int32_t> ids;
    for (const eng::FieldReader& f : root.Objects("looks")) {
        FighterLook look;
        look.id = f.Required<int>("id");
        // insert reports false for an id already seen. Find returns the first match, so a second
        // look with the same id could never be reached.
        if (!ids.insert(look.id).second)
            f.LocationOf("id").Fail("skin " + std::to_string(look.id) + " has a look already");
        look.name = f.Required<std::string>("name");
        look.body = f.Required<std::string>("body");
        try {
            const auto model = BodyModel(look);
            bool hasSlot = false;
            for (const auto& node : model->nodes) hasSlot = hasSlot || node.name == "HatSlot";
            if (!hasSlot) f.LocationOf("body").Fail("'" + look.body + "' is no fighter figure (it has no HatSlot)");
        } catch (const eng::ContentError& e) {
            // The missing-slot error raised just above belongs to this file and passes unchanged;
            // an error from elsewhere, such as the model's own file, is restated at the "body"
            // field that led to it.
            if (e.File() == file) throw;
            f.LocationOf("body").Fail("cannot use '" + look.body + "': " + e.what());
        }
        look.tint = f.Optional<eng::render::Color>("tint", look.tint);
        look.hat = f.Optional<std::string>("hat", "");
        if (!look.hat.empty() && !Hats().contains(look.hat)) {
            std::string known;
            // Lists the hats in the map's key order, so the message reads "beanie, cap, crown" and
            // so on.
            for (const auto& [hat, object] : Hats()) known += (known.empty() ? "" : ", ") + hat;
            f.LocationOf("hat").Fail("no hat '" + look.hat + "' (hats: " + known + ", or \"\" for none)");
        }
        // A misspelt optional key such as "tnt" is refused here instead of quietly leaving the
        // default tint.
        f.RejectUnknownFields();
        looks->_looks.push_back(std::move(look));
    }
    root.RejectUnknownFields();
    return looks;
}

// The pointer leads into _looks, so it is valid only while this FighterLooks lives; an unknown id
// gives null.
const FighterLook* FighterLooks::Find(std::int32_t id) const {
    for (const FighterLook& look : _looks) {
        if (look.id == id) return &look;
    }
    return nullptr;
}

const FighterLooks::MaterialsByName& FighterLooks::MaterialsOf(const FighterLook& look) const {
    // One lookup both finds and creates the entry. An id met before returns its stored materials,
    // so a look is tinted only once.
    auto [it, made] = _materials.try_emplace(look.id);
    if (!made) return it->second;
    for (const auto& mesh : BodyModel(look)->meshes) {
        for (const auto& material : mesh.materials) {
            if (!material || it->second.contains(material->Name())) continue;
            // Tinting a copy leaves the loaded model's own material unchanged for other looks with
            // the same body.
            auto own = std::make_shared<eng::world::Material>(*material);
            if (own->Name() == kShirt) own->SetColor(look.tint);
            it->second.emplace(own->Name(), std::move(own));
        }
    }
    return it->second;
}

void FighterLooks::Apply(const FighterLook& look, eng::SceneObject& fighter) const {
    const MaterialsByName& materials = MaterialsOf(look);
    for (eng::world::MeshRenderer* renderer : fighter.GetComponentsInChildren<eng::world::MeshRenderer>(true)) {
        auto slots = renderer->SharedMaterials();
        bool changed = false;
        for (auto& slot : slots) {
            if (!slot) continue;
            // Matching by name lets a fighter change from one look to another. A slot that already
            // holds this look's material is left alone, so dressing a fighter twice in the same
            // look sets nothing on its renderers.
            if (auto found = materials.find(slot->Name()); found != materials.end() && found->second != slot) {
                slot = found->second;
                changed = true;
            }
        }
        if (changed) renderer->SetSharedMaterials(std::move(slots));
    }
    eng::SceneObject* figure = fighter.FindChild("Fighter");
    eng::SceneObject* slot = figure != nullptr ? eng::ui::FindByPath(*figure, kHatSlot) : nullptr;
    // A figure without the slot keeps its new materials and simply gets no hat.
    if (slot == nullptr) return;
    const auto worn = Hats().find(look.hat);
    for (const auto& child : slot->Children()) {
        if (child->Name().rfind("Hat", 0) != 0) continue;
        // With the hat "crown" HatCrown is switched on and the other hats off; with "" worn is
        // end(), so each hat is hidden. Children without the "Hat" prefix are not touched.
        child->SetActive(worn != Hats().end() && child->Name() == worn->second);
    }
}

}  // namespace Nimbrel::HyperCasualTemplate
