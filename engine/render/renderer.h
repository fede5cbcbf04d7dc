#pragma once
// The 2D drawing the game and the engine's overlay use, over one SDL render target.
#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <glm/vec2.hpp>

#include "engine/render/color.h"
#include "engine/render/game_view.h"
#include "engine/render/geometry.h"
#include "engine/render/image.h"
#include "engine/render/lru_cache.h"
#include "engine/render/text_style.h"
#include "engine/render/texture.h"

struct SDL_Renderer;

namespace eng::render {

class FontLibrary;

// Settings of a renderer; the defaults suit the game.
struct RendererOptions {
    std::filesystem::path fontDir = DW_FONT_DIR;
    std::size_t textCacheEntries = 512;        // rendered texts kept
    std::size_t textCacheBytes = 32u << 20;    // their pixel memory, 4 bytes a pixel
};

// Draws shapes, text and textures in output pixels onto one SDL renderer, which it
// owns. Colours blend by their alpha. Main thread only. Calls that fail inside SDL
// (rare: a lost device) are logged once and drawing goes on.
class Renderer {
public:
    // Takes ownership of `target` (not null). Throws FontError naming the font file
    // and its package when the regular face is missing from `options.fontDir`.
    explicit Renderer(SDL_Renderer* target, RendererOptions options = {});
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // The target's size in pixels (for a window: its drawable size, not its size in screen units).
    Size OutputSize() const;
    // The game's view of the output as it is now: FitGameView(OutputSize(), WidestAspect()).
    GameView View() const;
    // The widest shape the game is laid out for (width ÷ height); 0, the default, fits
    // any shape. Throws std::invalid_argument for a value below 0 or not finite.
    float WidestAspect() const { return _widestAspect; }
    void SetWidestAspect(float aspect);

    // Called by the drivers before each frame's drawing: no clip, alpha blending on.
    void BeginFrame();
    // Sets every pixel of the target to `color`, alpha included; the clip does not apply.
    void Clear(Color color);
    void FillRect(const Rect& rect, Color color);
    // A border `thickness` pixels wide lying inside `rect`.
    void DrawRect(const Rect& rect, Color color, float thickness = 1);
    // Corners of `radius` pixels, clamped to half the shorter side (0 gives a plain rectangle).
    void FillRoundedRect(const Rect& rect, float radius, Color color);
    void DrawRoundedRect(const Rect& rect, float radius, Color color, float thickness = 1);

    // Draws UTF-8 `text` with its box's top at `anchor.y` and its left, centre or right
    // (per `style.align`) at `anchor.x`; returns the box's size. Empty text draws nothing.
    // Lines break at '\n' and, with a wrap width, as BreakLines (text_lines.h) says.
    // Throws FontError when the style's face file is missing.
    Size DrawText(std::string_view text, glm::vec2 anchor, const TextStyle& style, Color color);
    // The size DrawText would return; the text is rendered into the cache if absent.
    Size MeasureText(std::string_view text, const TextStyle& style);
    // The same size from the font's metrics alone, without rendering (a pixel short at
    // small sizes at most): for trying sizes until a text fits. Throws FontError as DrawText.
    Size TextExtent(std::string_view text, const TextStyle& style);
    // Rendered texts kept for reuse, keyed by text, face, size and wrap width.
    const CacheStats& TextCacheStats() const;

    // A texture from a picture file (PNG, JPEG, …); throws ImageFileError naming the file.
    Texture LoadTexture(const std::filesystem::path& path);
    // A texture with the pixels of `image`; throws RenderError when the image is empty.
    Texture CreateTexture(const Image& image);
    // A texture of `size` pixels that drawing can be sent into (SDL_SetRenderTarget), for
    // pictures drawn at run time. Throws RenderError when the device cannot make one.
    Texture CreateTargetTexture(Size size);
    // Draws `texture` (or its `source` part) stretched over `dest`, multiplied by `tint`.
    // An invalid texture, or a source not inside the texture, draws nothing.
    void DrawTexture(const Texture& texture, const Rect& dest, Color tint = colors::White,
                     std::optional<Rect> source = std::nullopt);

    // Limits drawing to `clip`; nullopt draws everywhere again.
    void SetClip(std::optional<Rect> clip);

    // The target's pixels as drawn so far this frame.
    Image ReadPixels() const;

    // The SDL renderer, for the engine's drivers only.
    SDL_Renderer* Native() const { return _target; }

private:
    struct TextEntry;
    struct TextKey;
    struct TextKeyHash;
    struct TextCache;

    const TextEntry& RenderText(std::string_view text, const TextStyle& style);
    void Fail(const char* call) const;

    SDL_Renderer* _target;
    std::shared_ptr<int> _life;  // textures watch it to learn the renderer is gone
    std::unique_ptr<FontLibrary> _fonts;
    std::unique_ptr<TextCache> _texts;
    float _widestAspect = 0;
    mutable bool _reportedFailure = false;
};

}  // namespace eng::render
