/*
 * Draws shapes, text and textures through one SDL renderer, which it owns until destruction.
 * Shapes become filled rectangles or triangle lists and rely on the alpha blending that BeginFrame
 * turns on. Text goes through RenderText, which renders it once in white and caches the texture;
 * DrawText then places and tints it through DrawTexture, while TextExtent measures with the font
 * and leaves the cache alone. Textures made here carry _life, which ties them to this renderer's
 * lifetime. Failed drawing calls that are checked go to Fail, whereas a picture texture that
 * cannot be loaded or created throws.
 */
#include "engine/render/renderer.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

#include "engine/log.h"
#include "engine/render/font_library.h"
#include "engine/render/render_error.h"
#include "engine/render/rounded_rect.h"
#include "engine/render/text_lines.h"

namespace eng::render {

// Everything that changes the rendered pixels has to be a field here, or a lookup would return the
// wrong picture. Colour is left out on purpose: the same text in red and in green shares one white
// texture.
struct Renderer::TextKey {
    std::string text;
    FontFace face;
    int size;
    int wrapWidth;
    TextAlign align;  // lines of wrapped text align inside their box, so it changes the pixels
    bool operator==(const TextKey&) const = default;
};

// Folds each number into the running hash with shifts, so swapping two values, such as size and
// wrap width, normally gives another hash. A collision costs only time, since TextKey's equality
// decides the match.
struct Renderer::TextKeyHash {
    std::size_t operator()(const TextKey& k) const noexcept {
        std::size_t h = std::hash<std::string>{}(k.text);
        for (int part : {static_cast<int>(k.face), k.size, k.wrapWidth, static_cast<int>(k.align)}) {
            h ^= std::hash<int>{}(part) + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
        }
        return h;
    }
};

// Rendered in white; DrawText tints it with the draw's colour.
struct Renderer::TextEntry {
    Texture texture;
    // Kept apart from the texture, so the measured size survives when the texture could not be
    // made.
    Size size;
};

struct Renderer::TextCache {
    TextCache(std::size_t entries, std::size_t bytes) : cache(entries, bytes) {}
    LruCache<TextKey, TextEntry, TextKeyHash> cache;
};

namespace {
// Rounds to whole pixels within 1…512, so 12.6 and 13.2 both become 13 and share a font and a
// cache entry.
int PixelSize(float size) {
    if (!std::isfinite(size)) return 24;  // a broken size from content still shows something readable
    return static_cast<int>(std::lround(std::clamp(size, 1.0f, 512.0f)));
}

SDL_FRect ToSdl(const Rect& r) { return {r.x, r.y, r.w, r.h}; }

// Makes the measuring function that BreakLines calls for each run. It holds the bare font pointer,
// so it must not outlive the font. The run is copied because SDL_ttf needs a terminating zero,
// which a string_view does not promise; a run that cannot be measured counts as 0 wide.
TextWidth WidthIn(TTF_Font* font) {
    return [font](std::string_view run) {
        int w = 0, h = 0;
        if (run.empty() || TTF_SizeUTF8(font, std::string(run).c_str(), &w, &h) != 0) return 0;
        return w;
    };
}

// The lines `text` is set in: broken at '\n' and, with a wrap width, by BreakLines.
std::vector<std::string> LinesOf(TTF_Font* font, std::string_view text, int wrapWidth) {
    return BreakLines(text, wrapWidth, WidthIn(font));
}
}  // namespace

// The destructor does not run when a constructor throws, which is why a font failure has to
// destroy `target` by hand here.
Renderer::Renderer(SDL_Renderer* target, RendererOptions options)
    : _target(target), _life(std::make_shared<int>(0)) {
    if (target == nullptr) throw RenderError("Renderer needs an SDL renderer: the driver failed to create one");
    try {
        _fonts = std::make_unique<FontLibrary>(options.fontDir);
    } catch (...) {
        SDL_DestroyRenderer(target);  // we own it from the first line on
        throw;
    }
    // LruCache throws for a limit of 0 entries, so an option of 0 becomes 1.
    _texts = std::make_unique<TextCache>(std::max<std::size_t>(options.textCacheEntries, 1), options.textCacheBytes);
    BeginFrame();
}

// Cached textures and fonts are released while the SDL renderer still exists, and _life ends
// before SDL_DestroyRenderer, which frees the remaining textures itself.
Renderer::~Renderer() {
    _texts.reset();
    _fonts.reset();
    _life.reset();  // textures still held elsewhere learn not to free themselves twice
    SDL_DestroyRenderer(_target);
}

// The flag is never cleared, so this logs one failure in the renderer's whole life, not one per
// frame. It is mutable so that const methods such as OutputSize can report too.
void Renderer::Fail(const char* call) const {
    if (_reportedFailure) return;  // a lost device fails every call; one line says it all
    _reportedFailure = true;
    Log::Error(std::string("Renderer: ") + call + " failed: " + SDL_GetError());
}

Size Renderer::OutputSize() const {
    Size size;
    if (SDL_GetRendererOutputSize(_target, &size.width, &size.height) != 0) Fail("SDL_GetRendererOutputSize");
    return size;
}

GameView Renderer::View() const { return FitGameView(OutputSize(), _widestAspect); }

void Renderer::SetWidestAspect(float aspect) {
    // The negated comparison also turns away NaN; infinity needs the second test.
    if (!(aspect >= 0) || !std::isfinite(aspect)) {
        throw std::invalid_argument("Renderer widest aspect must be 0 (any shape) or above, not " +
                                    std::to_string(aspect) + ": give the layout's width / height, like 1080 / 1920");
    }
    _widestAspect = aspect;
}

// The constructor calls this as well, so drawing before the first frame already has blending on.
void Renderer::BeginFrame() {
    SetClip(std::nullopt);
    if (SDL_SetRenderDrawBlendMode(_target, SDL_BLENDMODE_BLEND) != 0) Fail("SDL_SetRenderDrawBlendMode");
}

void Renderer::Clear(Color c) {
    SDL_SetRenderDrawColor(_target, c.r, c.g, c.b, c.a);
    if (SDL_RenderClear(_target) != 0) Fail("SDL_RenderClear");
}

void Renderer::FillRect(const Rect& rect, Color c) {
    // Negated so that a NaN side is skipped along with zero and negative ones.
    if (!(rect.w > 0 && rect.h > 0)) return;
    SDL_SetRenderDrawColor(_target, c.r, c.g, c.b, c.a);
    const SDL_FRect r = ToSdl(rect);
    // An opaque fill needs no blending; the software renderer is several times faster without it.
    const bool opaque = c.a == 255;
    if (opaque) SDL_SetRenderDrawBlendMode(_target, SDL_BLENDMODE_NONE);
    const int result = SDL_RenderFillRectF(_target, &r);
    // The blend mode is renderer state that the rounded shapes also draw with, so it must go back
    // to blending here.
    if (opaque) SDL_SetRenderDrawBlendMode(_target, SDL_BLENDMODE_BLEND);
    if (result != 0) Fail("SDL_RenderFillRectF");
}

void Renderer::DrawRect(const Rect& rect, Color c, float thickness) {
    if (!(rect.w > 0 && rect.h > 0) || !(thickness > 0)) return;
    // At most half the shorter side: a 10 × 4 rectangle with thickness 5 gets 2, so the top and
    // bottom strips fill it and the side strips, 0 high, are skipped by FillRect.
    const float t = std::min(thickness, std::min(rect.w, rect.h) / 2);
    // Four pieces that do not overlap, so a translucent border has one even shade.
    FillRect({rect.x, rect.y, rect.w, t}, c);
    FillRect({rect.x, rect.Bottom() - t, rect.w, t}, c);
    FillRect({rect.x, rect.y + t, t, rect.h - 2 * t}, c);
    FillRect({rect.Right() - t, rect.y + t, t, rect.h - 2 * t}, c);
}

void Renderer::FillRoundedRect(const Rect& rect, float radius, Color c) {
    if (!(rect.w > 0 && rect.h > 0)) return;
    const float r = ClampCornerRadius(rect, radius);
    // Below half a pixel the rounding would not show, so the cheaper plain rectangle is used.
    if (r < 0.5f) return FillRect(rect, c);
    const auto path = RoundedRectPath(rect, r, CornerSegmentsFor(r));
    const SDL_Color color{c.r, c.g, c.b, c.a};
    std::vector<SDL_Vertex> vertices;
    vertices.reserve(path.size() + 1);
    vertices.push_back({{rect.x + rect.w / 2, rect.y + rect.h / 2}, color, {0, 0}});
    for (auto p : path) vertices.push_back({{p.x, p.y}, color, {0, 0}});
    // A fan from the centre: the shape is convex, and no triangle overlaps another.
    std::vector<int> indices;
    const int n = static_cast<int>(path.size());
    indices.reserve(static_cast<std::size_t>(n) * 3);
    for (int i = 0; i < n; ++i) {
        // Vertex 0 is the centre and the path starts at 1. The modulo closes the fan: with 4
        // points, the last triangle is 0, 4, 1.
        indices.insert(indices.end(), {0, 1 + i, 1 + (i + 1) % n});
    }
    if (SDL_RenderGeometry(_target, nullptr, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                           static_cast<int>(indices.size())) != 0) {
        Fail("SDL_RenderGeometry");
    }
}

void Renderer::DrawRoundedRect(const Rect& rect, float radius, Color c, float thickness) {
    if (!(rect.w > 0 && rect.h > 0) || !(thickness > 0)) return;
    const float r = ClampCornerRadius(rect, radius);
    if (r < 0.5f) return DrawRect(rect, c, thickness);
    // When the two borders meet there is no hole left, and an inner outline would turn inside out.
    if (thickness * 2 >= std::min(rect.w, rect.h)) return FillRoundedRect(rect, r, c);
    // Both outlines use the same segment count, so point i of the outer one pairs with vertex n +
    // i of the inner one.
    const int segments = CornerSegmentsFor(r);
    const auto outer = RoundedRectPath(rect, r, segments);
    const auto inner = RoundedRectPath(rect.Inset(thickness), r - thickness, segments);
    const SDL_Color color{c.r, c.g, c.b, c.a};
    std::vector<SDL_Vertex> vertices;
    vertices.reserve(outer.size() * 2);
    for (auto p : outer) vertices.push_back({{p.x, p.y}, color, {0, 0}});
    for (auto p : inner) vertices.push_back({{p.x, p.y}, color, {0, 0}});
    const int n = static_cast<int>(outer.size());
    std::vector<int> indices;
    indices.reserve(static_cast<std::size_t>(n) * 6);
    for (int i = 0; i < n; ++i) {
        const int j = (i + 1) % n;
        // Two triangles fill the strip between neighbouring point pairs. With 4 points, the last
        // step (i = 3, j = 0) gives 3, 0, 4 and 3, 4, 7, which closes the ring.
        indices.insert(indices.end(), {i, j, n + j, i, n + j, n + i});
    }
    if (SDL_RenderGeometry(_target, nullptr, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                           static_cast<int>(indices.size())) != 0) {
        Fail("SDL_RenderGeometry");
    }
}

// Returns the cached entry, rendering it on a miss. The reference points into the cache, and a
// later miss may evict that entry, so use it before asking for another text.
const Renderer::TextEntry& Renderer::RenderText(std::string_view text, const TextStyle& style) {
    // Negative wrap widths all become 0, meaning no wrapping, so they share one entry.
    TextKey key{std::string(text), style.face, PixelSize(style.size), std::max(style.wrapWidth, 0), style.align};
    if (auto* hit = _texts->cache.Find(key)) return *hit;

    TTF_Font* font = _fonts->Get(key.face, key.size);
    TextEntry entry;
    SDL_Surface* surface = nullptr;
    if (!key.text.empty()) {
        const SDL_Color white{255, 255, 255, 255};
        const bool multiline = key.wrapWidth > 0 || key.text.find('\n') != std::string::npos;
        if (multiline) {
            // The alignment is stored in the font, which other texts of this face and size may use
            // too, so it is set before each wrapped rendering.
            TTF_SetFontWrappedAlign(font, style.align == TextAlign::Center  ? TTF_WRAPPED_ALIGN_CENTER
                                          : style.align == TextAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                                            : TTF_WRAPPED_ALIGN_LEFT);
            // Our own breaks (long words cut, never inside a code point), set as given.
            const auto lines = LinesOf(font, key.text, key.wrapWidth);
            std::string laid;
            for (std::size_t i = 0; i < lines.size(); ++i) laid.append(i > 0 ? "\n" : "").append(lines[i]);
            // A wrap width of 0 makes SDL_ttf break only at the newlines put in above.
            surface = TTF_RenderUTF8_Blended_Wrapped(font, laid.c_str(), white, 0);
        } else {
            surface = TTF_RenderUTF8_Blended(font, key.text.c_str(), white);
        }
        if (surface == nullptr) {
            Log::Error("Renderer: cannot render text '" + key.text + "': " + TTF_GetError());
        }
    }
    std::size_t bytes = 0;
    if (surface != nullptr) {
        entry.size = {surface->w, surface->h};
        // The cost charged to the cache is 4 bytes a pixel: a 100 × 20 text counts as 8000.
        bytes = static_cast<std::size_t>(surface->w) * static_cast<std::size_t>(surface->h) * 4;
        SDL_Texture* texture = SDL_CreateTextureFromSurface(_target, surface);
        SDL_FreeSurface(surface);
        if (texture == nullptr) {
            Fail("SDL_CreateTextureFromSurface");  // e.g. wider than the device's largest texture
        } else {
            SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
            entry.texture = Texture(texture, _life, entry.size.width, entry.size.height);
        }
    }
    // Empty and failed texts are stored too, without a texture, so a text that cannot be rendered
    // is not tried again on every frame while its entry stays cached. Insert never evicts the
    // entry it has just added, so the returned reference is valid.
    return _texts->cache.Insert(key, std::move(entry), bytes);
}

Size Renderer::DrawText(std::string_view text, glm::vec2 anchor, const TextStyle& style, Color color) {
    const TextEntry& entry = RenderText(text, style);
    if (entry.texture.Valid()) {
        float x = anchor.x;
        // The anchor is the box's centre or right edge here: a centred box 101 wide at x = 200
        // starts at 149.5, which is then rounded to a whole pixel so the glyphs are not resampled.
        if (style.align == TextAlign::Center) x -= static_cast<float>(entry.size.width) / 2;
        if (style.align == TextAlign::Right) x -= static_cast<float>(entry.size.width);
        DrawTexture(entry.texture,
                    {std::round(x), std::round(anchor.y), static_cast<float>(entry.size.width),
                     static_cast<float>(entry.size.height)},
                    color);
    }
    return entry.size;
}

Size Renderer::MeasureText(std::string_view text, const TextStyle& style) { return RenderText(text, style).size; }

// Uses the same pixel size and line breaks as RenderText, so trying many sizes neither creates
// textures nor pushes useful texts out of the cache.
Size Renderer::TextExtent(std::string_view text, const TextStyle& style) {
    if (text.empty()) return {};
    TTF_Font* font = _fonts->Get(style.face, PixelSize(style.size));
    const auto lines = LinesOf(font, text, std::max(style.wrapWidth, 0));
    const TextWidth widthOf = WidthIn(font);
    Size extent;
    for (const std::string& line : lines) extent.width = std::max(extent.width, widthOf(line));
    // Takes the larger of line spacing and glyph height for each line, so 3 lines with spacing 18
    // and height 20 count as 60.
    extent.height = static_cast<int>(lines.size()) * std::max(TTF_FontLineSkip(font), TTF_FontHeight(font));
    return extent;
}

const CacheStats& Renderer::TextCacheStats() const { return _texts->cache.Stats(); }

Texture Renderer::LoadTexture(const std::filesystem::path& path) {
    std::error_code ec;
    // With the error code, a path that cannot be examined ends in the ImageFileError below, not in
    // a filesystem exception.
    if (!std::filesystem::is_regular_file(path, ec)) {
        throw ImageFileError("Cannot load texture '" + path.string() + "': no such file");
    }
    SDL_Surface* surface = IMG_Load(path.string().c_str());
    if (surface == nullptr) throw ImageFileError("Cannot load texture '" + path.string() + "': " + IMG_GetError());
    // A picture stored without alpha (and not keyed) can never show what is under it.
    const bool opaque = !SDL_ISPIXELFORMAT_ALPHA(surface->format->format) && surface->format->palette == nullptr &&
                        SDL_HasColorKey(surface) == SDL_FALSE;
    // RGBA32 is also the offscreen picture's format: the software renderer then stretches
    // an opaque picture with its fast same-format path instead of pixel by pixel.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(surface);
    if (rgba == nullptr) throw ImageFileError("Cannot load texture '" + path.string() + "': " + SDL_GetError());
    SDL_Texture* texture = SDL_CreateTexture(_target, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, rgba->w, rgba->h);
    // The size is read now because the surface is freed before the texture is wrapped.
    const int w = rgba->w, h = rgba->h;
    if (texture != nullptr) SDL_UpdateTexture(texture, nullptr, rgba->pixels, rgba->pitch);
    SDL_FreeSurface(rgba);
    if (texture == nullptr) throw ImageFileError("Cannot load texture '" + path.string() + "': " + SDL_GetError());
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return Texture(texture, _life, w, h, opaque);
}

Texture Renderer::CreateTexture(const Image& image) {
    // SDL reads height rows of width × 4 bytes from the buffer, so its length must match exactly:
    // 2 × 3 pixels need 24 bytes.
    if (image.Empty() || image.rgba.size() != static_cast<std::size_t>(image.width) * image.height * 4) {
        throw RenderError("CreateTexture: the image is empty or its pixel buffer does not match its size");
    }
    SDL_Texture* texture =
        SDL_CreateTexture(_target, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, image.width, image.height);
    if (texture == nullptr) {
        throw RenderError("CreateTexture: cannot make a " + std::to_string(image.width) + "x" +
                          std::to_string(image.height) + " texture: " + SDL_GetError());
    }
    SDL_UpdateTexture(texture, nullptr, image.rgba.data(), image.width * 4);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return Texture(texture, _life, image.width, image.height);
}

Texture Renderer::CreateTargetTexture(Size size) {
    SDL_Texture* texture =
        SDL_CreateTexture(_target, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, size.width, size.height);
    if (texture == nullptr) {
        throw RenderError("CreateTargetTexture: cannot make a " + std::to_string(size.width) + "x" +
                          std::to_string(size.height) + " picture to draw into: " + SDL_GetError());
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return Texture(texture, _life, size.width, size.height);
}

void Renderer::DrawTexture(const Texture& texture, const Rect& dest, Color tint, std::optional<Rect> source) {
    SDL_Texture* native = texture.Native();
    if (native == nullptr || !(dest.w > 0 && dest.h > 0)) return;
    // Tint and blend mode stay on the SDL texture between draws, so each draw sets them again; one
    // white text texture can thus appear in several colours.
    SDL_SetTextureColorMod(native, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(native, tint.a);
    // Skipping the blend is right only if neither the picture nor the tint lets anything show
    // through.
    SDL_SetTextureBlendMode(native, texture.Opaque() && tint.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    const SDL_FRect d = ToSdl(dest);
    SDL_Rect s{};
    if (source) {
        // A broken source (say from a sprite sheet's data) draws nothing rather than garbage.
        const bool usable = source->w > 0 && source->h > 0 && std::isfinite(source->x) && std::isfinite(source->y) &&
                            source->Right() <= static_cast<float>(texture.Width()) &&
                            source->Bottom() <= static_cast<float>(texture.Height()) && source->x >= 0 && source->y >= 0;
        if (!usable) return;
        // SDL takes the source in whole pixels, so fractions are cut off: x = 10.7 reads from
        // column 10.
        s = {static_cast<int>(source->x), static_cast<int>(source->y), static_cast<int>(source->w),
             static_cast<int>(source->h)};
    }
    if (SDL_RenderCopyF(_target, native, source ? &s : nullptr, &d) != 0) Fail("SDL_RenderCopyF");
}

void Renderer::SetClip(std::optional<Rect> clip) {
    if (!clip) {
        SDL_RenderSetClipRect(_target, nullptr);
        return;
    }
    // A clip with no area, or with numbers that do not convert to int (NaN, infinity),
    // clips everything away: an off-target pixel.
    SDL_Rect r{-2, -2, 1, 1};
    const bool usable = clip->w > 0 && clip->h > 0 && std::isfinite(clip->x) && std::isfinite(clip->y) &&
                        std::isfinite(clip->Right()) && std::isfinite(clip->Bottom());
    if (usable) {
        // Far beyond any screen, but small enough that the int arithmetic cannot overflow.
        auto pixel = [](float v) { return static_cast<int>(std::clamp(v, -16777216.0f, 16777216.0f)); };
        // Edges are rounded outwards so that partly covered pixels stay visible: x = 10.2 with
        // width 5.5 ends at 15.7 and becomes 10 to 16, 6 pixels wide.
        const int x0 = pixel(std::floor(clip->x)), y0 = pixel(std::floor(clip->y));
        r = {x0, y0, pixel(std::ceil(clip->Right())) - x0, pixel(std::ceil(clip->Bottom())) - y0};
    }
    if (SDL_RenderSetClipRect(_target, &r) != 0) Fail("SDL_RenderSetClipRect");
}

Image Renderer::ReadPixels() const {
    const Size size = OutputSize();
    Image image = Image::Filled(size.width, size.height, colors::Transparent);
    if (image.Empty()) return image;
    // The last argument is the row length in bytes, as the image's rows follow each other without
    // padding. A failed read is logged and the image is still returned.
    if (SDL_RenderReadPixels(_target, nullptr, SDL_PIXELFORMAT_RGBA32, image.rgba.data(), size.width * 4) != 0) {
        Fail("SDL_RenderReadPixels");
    }
    return image;
}

}  // namespace eng::render
