#pragma once
// ColorSchemeMaterialInfo: a part of a level with one material per colour scheme.
#include <cstdint>

#include "engine/object.h"
#include "engine/world/mesh_renderer.h"
#include "gameplay/skins/color_scheme_info.h"

namespace Nimbrel::HyperCasualTemplate {

// `materials[i]` is the look in the scheme whose id is i, so it needs an entry for every
// scheme id of the colour configuration.
class ColorSchemeMaterialInfo : public ColorSchemeInfo {
public:
    // The renderer's slot 0 takes materials[schemeId]. An id without an entry, or no
    // renderer, logs an error naming the object and the count, and changes nothing.
    void SetColorScheme(std::int32_t schemeId) override;

    void CopyFrom(const ColorSchemeMaterialInfo& other) { ColorSchemeInfo::CopyFrom(other); }

protected:
    // Only takes the MeshRenderer on its own object; awaits nothing.
    eng::async::Task<> OnInfoEnable() override;

private:
    eng::WeakRef<eng::world::MeshRenderer> _mesh;
};

}  // namespace Nimbrel::HyperCasualTemplate
