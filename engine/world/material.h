#pragma once
// How a surface looks: its colour, picture and whether light shades it.
#include <memory>
#include <string>

#include "engine/render/color.h"

namespace eng::render {
class Texture;
}

namespace eng::world {

// A surface's look, shared by every renderer slot that holds it; a renderer that is
// asked for its own materials copies it first (MeshRenderer::Materials).
class Material {
public:
    // The suffix an object's own copy gets after the shared material's name: how the
    // game tells a copy, which it may free, from a shared asset, which it must not.
    static constexpr const char* kInstanceSuffix = " (Instance)";

    explicit Material(std::string name = "Default") : _name(std::move(name)) {}

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    // The base colour; its alpha is the surface's opacity (below 255 it blends).
    render::Color GetColor() const { return _color; }
    void SetColor(render::Color color) { _color = color; }
    // A sprite name (a picture under the content root, as UI images use) multiplied by
    // the colour through the mesh's UVs; empty for none.
    const std::string& Texture() const { return _texture; }
    void SetTexture(std::string sprite) { _texture = std::move(sprite); }
    // A picture drawn at run time (a world canvas's), shown instead of Texture() when set.
    // Not owned: whoever sets it keeps it alive as long as the material is drawn.
    const render::Texture* RenderTexture() const { return _renderTexture; }
    // `premultiplied`: its colours are already multiplied by their alpha (as drawing onto a
    // clear picture leaves them) and it has been given premultiplied blending, so the
    // world pass keeps that blending instead of blending it again.
    void SetRenderTexture(const render::Texture* picture, bool premultiplied = false) {
        _renderTexture = picture;
        _premultiplied = premultiplied;
    }
    bool RenderTexturePremultiplied() const { return _renderTexture != nullptr && _premultiplied; }
    // Lit surfaces are shaded by the light and the ambient term; unlit ones show the colour as it is.
    bool Lit() const { return _lit; }
    void SetLit(bool lit) { _lit = lit; }

    // A copy named "<name> (Instance)", owned by whoever asked.
    std::shared_ptr<Material> MakeInstance() const;

private:
    std::string _name;
    render::Color _color = render::colors::White;
    std::string _texture;
    bool _lit = true;
    const render::Texture* _renderTexture = nullptr;
    bool _premultiplied = false;
};

}  // namespace eng::world
