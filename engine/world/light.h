#pragma once
// The sun: one directional light shading every lit surface.
#include <glm/vec3.hpp>

#include "engine/render/color.h"
#include "engine/world/enabled_list.h"

namespace eng::world {

// A directional light shining along its object's forward direction. The world is lit
// by the first enabled one (in enable order); further ones are ignored.
class Light : public EnabledList<Light> {
public:
    render::Color GetColor() const { return _color; }
    void SetColor(render::Color color) { _color = color; }
    // Multiplies the colour; 0 turns the light off, above 1 brightens (results clamp).
    float Intensity() const { return _intensity; }
    void SetIntensity(float intensity) { _intensity = intensity; }
    // The way the light travels, unit length (the object's forward).
    glm::vec3 Direction() const;

    void CopyFrom(const Light& other);

private:
    render::Color _color = render::colors::White;
    float _intensity = 1;
};

}  // namespace eng::world
