/*
 * Dresses an object by matching the current scheme's ground name against its authored materials
 * and writing the match into the renderer. OnInfoEnable must have delivered _game first, since
 * SetColorScheme reads the scheme from there and not from its argument. Both failure paths log and
 * return before the renderer is changed.
 */
#include "gameplay/skins/color_scheme_info.h"

#include <algorithm>
#include <string>

#include "core/app.h"
#include "engine/log.h"
#include "engine/ui/object_path.h"
#include "engine/world/mesh_renderer.h"

namespace Nimbrel::HyperCasualTemplate {

eng::async::Task<> ColorSchemeInfo::OnInfoEnable() { _game = co_await App::Common().ResolveAsync<CGame>(); }

std::string ColorSchemeInfo::Describe(const char* type) const {
    return std::string(type) + " on '" + eng::ui::ObjectPath(GameObject()) + "'";
}

void ColorSchemeInfo::SetColorScheme(std::int32_t /*schemeId*/) {
    auto* renderer = GameObject().GetComponent<eng::world::MeshRenderer>();
    if (renderer == nullptr) {
        eng::Log::Error(Describe("ColorSchemeInfo") + " has no MeshRenderer to dress: add one to its object", this);
        return;
    }
    const std::string& ground = _game->CurrentColorScheme.Value().ground;
    // Null entries are skipped, and of several materials with the same name the first one wins.
    const auto found = std::find_if(materials.begin(), materials.end(),
                                    [&](const auto& m) { return m != nullptr && m->Name() == ground; });
    if (found == materials.end()) {
        std::string names;
        for (const auto& m : materials) names += (names.empty() ? "" : ", ") + (m ? m->Name() : std::string("(none)"));
        eng::Log::Error(Describe("ColorSchemeInfo") + ": no material named '" + ground +
                            "' (the colour scheme's ground) among its materials (" +
                            (names.empty() ? std::string("none") : names) + "); add it",
                        this);
        return;
    }
    // The slot list is copied, filled and handed back, so the number of slots stays: a renderer
    // with three slots gets the same material three times.
    eng::world::MeshRenderer::MaterialList slots = renderer->SharedMaterials();
    std::fill(slots.begin(), slots.end(), *found);
    renderer->SetSharedMaterials(std::move(slots));
}

void ColorSchemeInfo::CopyFrom(const ColorSchemeInfo& other) { materials = other.materials; }

}  // namespace Nimbrel::HyperCasualTemplate
