#pragma once
// World canvases (overhead bars) as pictures: every one is drawn by the UI's own code into
// a texture of its own, which the world pass shows as a quad at its place; a picture is
// drawn again only on a frame when something in it changed.
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <SDL_blendmode.h>
#include <glm/mat4x4.hpp>

#include "engine/render/geometry.h"
#include "engine/render/texture.h"
#include "engine/ui/draw_list.h"
#include "engine/ui/element_painter.h"
#include "engine/ui/look_record.h"
#include "engine/ui/sprite_cache.h"
#include "engine/world/bounds.h"
#include "engine/world/material.h"

namespace eng::render {
class Renderer;
}
namespace eng::ui {
class Canvas;
}

namespace eng::world {

class Mesh;

// One world canvas's picture and where it stands.
struct CanvasPicture {
    const ui::Canvas* canvas = nullptr;
    glm::mat4 quadToWorld{1};  // Quad()'s unit square onto the canvas's rectangle in the world
    Bounds worldBounds;
    std::unique_ptr<render::Texture> texture;  // held apart: the material points at it
    std::unique_ptr<Material> material;        // unlit, white, showing `texture`
    // The renderer took premultiplied blending for `texture`; else its pixels are divided
    // back by their alpha after each drawing (see Redraw).
    bool premultiplied = false;
    // What `texture` shows, as Redraw wrote it down; `lookKnown` false draws it again.
    ui::LookRecord look;
    bool lookKnown = false;
};

// Main thread only.
class WorldCanvasPictures {
public:
    // The unit square 0…1 in x and y (z 0), facing -z: the way a canvas turned like the
    // camera faces it; UV (0, 0) at its top-left (x 0, y 1).
    static const std::shared_ptr<const Mesh>& Quad();

    // Draws every enabled root canvas in WorldSpace mode into its picture on `renderer`
    // (remade when its size changes) and notes where it stands; canvases gone since the
    // last call lose theirs. A picture whose canvas lays out and looks as when it was drawn
    // (the same graphics, places, colours and alphas, and each graphic's RecordLook) keeps
    // its pixels: fills, texts, activity and sizes are compared, not guessed from setters. The picture is the canvas's RectTransform size (canvas units)
    // times its pixels per unit: its CanvasScaler's constant scale factor, else 1. A canvas
    // without a RectTransform, or whose picture is not 1…4096 pixels a side, is left out
    // (said once). Drawing goes back to the target that was set before, with no clip.
    //
    // What the UI paints onto a clear picture comes out premultiplied: a colour c at alpha
    // a blended over transparent black leaves (c·a, a). Shown with ordinary blending it
    // would be darkened by a a second time, so the picture is shown with premultiplied
    // blending where the renderer has it (accelerated ones), and otherwise (the software
    // renderer, whose pictures are in memory) its pixels are divided back by their alpha.
    void Redraw(render::Renderer& renderer);

    // Source colour and alpha times one, the target's times one minus the source alpha.
    static SDL_BlendMode PremultipliedBlend();

    // The pictures of the last Redraw, in canvas enable order.
    const std::vector<CanvasPicture>& Pictures() const { return _pictures; }
    // How many pictures were drawn into since this was made (kept ones not counted).
    std::size_t Redraws() const { return _redraws; }

private:
    CanvasPicture* Prepare(render::Renderer& renderer, const ui::Canvas& canvas, render::Size size);
    void ReportOnce(const ui::Canvas& canvas, const std::string& problem);
    // Writes into `_look` what the laid-out `_list` would paint; false when a graphic
    // cannot say, so the picture is drawn every frame.
    bool RecordLook(render::Size size, float pixelsPerUnit);

    std::vector<CanvasPicture> _pictures;
    ui::DrawList _list;
    ui::ElementPainter _painter;
    ui::SpriteCache _sprites;
    std::set<std::string> _reported;
    std::vector<std::uint8_t> _scratch;  // a picture's pixels while they are straightened
    ui::LookRecord _look;                 // this frame's, swapped into the picture when drawn
    std::size_t _redraws = 0;
};

}  // namespace eng::world
