/*
 * Warms a shader collection when the component is enabled and logs how long that took. The
 * contract's WarmUp command leads to the same method, so the work can be asked for again later.
 * One disposable bag holds both the subscription and the registration, and clearing it on disable
 * ends the two together.
 */
#include "graphics/m_shaders_warm_up_helper.h"

#include <chrono>

#include "core/contract_extension.h"
#include "core/modules.h"
#include "engine/platform/driver.h"
#include "engine/quality/shader_variant_collection.h"
#include "utils/nimbrel_log.h"

namespace Nimbrel::GameGraphics {

void MShadersWarmUpHelper::OnEnable() {
    _contract = Corvane::Common::Extensions::ContractExtension::Get<CShadersWarmUpHelper>(this);
    _lifetimeDisposables.Add(_contract->WarmUp.Subscribe([this](const eng::rx::Unit&) { WarmUp(); }));
    WarmUp();
    // Comes last, so whoever waits for the contract is answered after the attempt above. The
    // registration happens even if that attempt found no collection or no renderer.
    _lifetimeDisposables.Add(Corvane::Common::Modules::Modules::All().Register(_contract));
}

void MShadersWarmUpHelper::OnDisable() { _lifetimeDisposables.Clear(); }

void MShadersWarmUpHelper::WarmUp() {
    if (!Shaders || Shaders->IsWarmedUp()) return;
    // The driver's renderer is looked up on each call and not stored in _renderer, so a command
    // sent once a driver runs can still warm a collection left cold at enabling.
    eng::render::Renderer* renderer = _renderer;
    if (renderer == nullptr) {
        if (auto* driver = eng::Driver::TryCurrent()) renderer = &driver->GetRenderer();
    }
    if (renderer == nullptr) {
        Nimbrel::Utils::NimbrelLog::LogError(
            "MShadersWarmUpHelper: there is no renderer to warm the shaders on: start a driver before enabling it, "
            "or hand one in with SetRenderer",
            this);
        return;
    }
    const auto started = std::chrono::steady_clock::now();
    Shaders->WarmUp(*renderer);
    const double milliseconds = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
    Nimbrel::Utils::NimbrelLog::LogFormat("Shaders {0} with variants {1} were warmed. ({2} ms)", Shaders->ShaderCount(),
                                          Shaders->VariantCount(), milliseconds);
}

}  // namespace Nimbrel::GameGraphics
