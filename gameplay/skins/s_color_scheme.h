#pragma once
// SColorScheme: dresses every colour-scheme info in the level's colour scheme.
#include <memory>

#include "contracts/gameplay/c_game.h"
#include "core/info_systems/base_system.h"
#include "engine/async/task.h"
#include "gameplay/skins/color_scheme_info.h"

namespace Nimbrel::HyperCasualTemplate {

// Enable: awaits CGame. Each ColorSchemeInfo (or ColorSchemeMaterialInfo) it receives gets
// SetColorScheme(CGame::CurrentColorScheme's id) at once. The scheme is chosen when the
// level loads; a later change reaches only infos received afterwards.
class SColorScheme final : public Corvane::Common::InfoSystems::BaseSystem<ColorSchemeInfo> {
public:
    // A system holds nothing authored: a copy starts as a fresh one.
    void CopyFrom(const SColorScheme&) {}

protected:
    using BaseSystem::OnInfoRemoved;  // the framework's overloads stay visible
    eng::async::Task<> OnSystemEnable() override;
    void OnInfoRegistered(ColorSchemeInfo& info) override;
    void OnInfoRemoved(ColorSchemeInfo&) override {}

private:
    std::shared_ptr<CGame> _game;
};

}  // namespace Nimbrel::HyperCasualTemplate
