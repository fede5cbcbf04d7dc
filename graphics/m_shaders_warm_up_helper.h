#pragma once
// Prepares the renderer's fonts, glyphs and pictures at start-up, so the first frames do not stall.
#include <memory>

#include "engine/component.h"
#include "engine/rx/composite_disposable.h"
#include "contracts/graphics/c_shaders_warm_up_helper.h"

namespace eng {
namespace quality {
class ShaderVariantCollection;
}
namespace render {
class Renderer;
}
}  // namespace eng

namespace Nimbrel::GameGraphics {

// When enabled it obtains its contract, answers its WarmUp command, warms the collection
// up once at once and then registers the contract in Modules::All(), so whoever resolves
// the contract finds the renderer prepared. When disabled it drops the subscription and
// the registration. It warms on the renderer handed in, else the running driver's.
// Main thread only.
class MShadersWarmUpHelper : public eng::Behaviour {
public:
    // Null means the running driver's renderer; a given one must outlive this component.
    void SetRenderer(eng::render::Renderer* renderer) { _renderer = renderer; }

    // Does nothing without a collection or when it is warmed up already. Otherwise warms it
    // and logs "Shaders {shader count} with variants {variant count} were warmed. ({ms} ms)".
    // Without a renderer it logs an error naming the fix and leaves the collection cold.
    void WarmUp();

    // The collection to warm, set before enabling; may stay unset (then there is nothing to do).
    std::shared_ptr<eng::quality::ShaderVariantCollection> Shaders;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    eng::render::Renderer* _renderer = nullptr;
    std::shared_ptr<CShadersWarmUpHelper> _contract;
    eng::rx::DisposableBag _lifetimeDisposables;
};

}  // namespace Nimbrel::GameGraphics
