#pragma once
// ColorSchemeInfo: a part of a level dressed in the level's colour scheme; the base kind
// puts the scheme's ground material into every slot of its object's renderer.
#include <cstdint>
#include <memory>
#include <vector>

#include "contracts/gameplay/c_game.h"
#include "core/info_systems/base_info.h"
#include "engine/async/task.h"
#include "engine/world/material.h"

namespace Nimbrel::HyperCasualTemplate {

// Received by SColorScheme, which calls SetColorScheme with the current scheme's id. The
// scheme names its ground material (ColorConfig::Scheme::ground); the info finds it by
// name among `materials`, the looks this part may take, authored with it.
class ColorSchemeInfo : public Corvane::Common::InfoSystems::InfoImplementation::BaseInfo<ColorSchemeInfo> {
public:
    std::shared_ptr<CGame> _game;
    std::vector<std::shared_ptr<eng::world::Material>> materials;

    // The MeshRenderer on this object gets the current scheme's ground material in every
    // slot (`schemeId` is not read). Without a renderer, or without a material of the
    // ground's name, it logs an error naming the object and changes nothing.
    virtual void SetColorScheme(std::int32_t schemeId);

    void CopyFrom(const ColorSchemeInfo& other);

protected:
    // Awaits CGame.
    eng::async::Task<> OnInfoEnable() override;
    // "ColorSchemeInfo on 'Ground'": how errors name the info.
    std::string Describe(const char* type) const;
};

}  // namespace Nimbrel::HyperCasualTemplate
