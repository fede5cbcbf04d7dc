#pragma once
// The scene-wide look of the world: the ambient term and the fog.
#include "engine/render/color.h"
#include "engine/world/enabled_list.h"

namespace eng::world {

// Settings that belong to no single object. The first enabled one (in enable order)
// applies; without any, the ambient term is kAmbient and there is no fog.
class WorldSettings : public EnabledList<WorldSettings> {
public:
    static constexpr render::Color kAmbient{51, 51, 51, 255};

    // Light every lit surface gets from all around, added to the directional light.
    render::Color AmbientColor() const { return _ambient; }
    void SetAmbientColor(render::Color color) { _ambient = color; }

    // Linear fog: surfaces at FogStart or nearer (distance along the view) keep their
    // colour, at FogEnd or further they take FogColor, in between they mix.
    bool Fog() const { return _fog; }
    void SetFog(bool on) { _fog = on; }
    render::Color FogColor() const { return _fogColor; }
    void SetFogColor(render::Color color) { _fogColor = color; }
    float FogStart() const { return _fogStart; }
    float FogEnd() const { return _fogEnd; }
    // Throws std::invalid_argument unless start < end.
    void SetFogRange(float start, float end);

    void CopyFrom(const WorldSettings& other);

private:
    render::Color _ambient = kAmbient;
    bool _fog = false;
    render::Color _fogColor{128, 128, 128, 255};
    float _fogStart = 0;
    float _fogEnd = 300;
};

}  // namespace eng::world
