/*
 * Keeps a list of texts and a list of picture files, and has the renderer go through both in
 * WarmUp. Texts leave nothing behind here, since their result stays in the renderer's caches,
 * while each picture's texture is stored beside its path for FindTexture. Entries added after
 * WarmUp stay unprepared until it runs again.
 */
#include "engine/quality/shader_variant_collection.h"

#include <set>
#include <stdexcept>

#include "engine/log.h"
#include "engine/render/renderer.h"
#include "engine/render/text_style.h"

namespace eng::quality {

void ShaderVariantCollection::AddText(render::FontFace face, float pixelSize, std::string characters) {
    // Written as a negated range check so that NaN, which fails both comparisons, is refused too.
    if (!(pixelSize >= 1 && pixelSize <= 512)) {
        throw std::invalid_argument("A text variant's pixel size must be 1…512, not " + std::to_string(pixelSize));
    }
    if (characters.empty()) throw std::invalid_argument("A text variant needs characters to render");
    _texts.push_back({face, pixelSize, std::move(characters)});
}

void ShaderVariantCollection::AddTexture(std::filesystem::path file) {
    if (file.empty()) throw std::invalid_argument("A picture variant needs a file");
    _pictures.push_back({std::move(file), {}});
}

int ShaderVariantCollection::ShaderCount() const {
    // The set counts a face once however many sizes it has: Sans at 20 and 30, Mono at 15 and two
    // pictures give 2 + 1 = 3 here but 5 variants.
    std::set<render::FontFace> faces;
    for (const auto& text : _texts) faces.insert(text.face);
    return static_cast<int>(faces.size()) + (_pictures.empty() ? 0 : 1);
}

int ShaderVariantCollection::VariantCount() const { return static_cast<int>(_texts.size() + _pictures.size()); }

void ShaderVariantCollection::WarmUp(render::Renderer& renderer) {
    for (const auto& text : _texts) {
        render::TextStyle style;
        style.face = text.face;
        style.size = text.pixelSize;
        try {
            renderer.MeasureText(text.characters, style);  // renders into the caches without drawing
        } catch (const std::exception& e) {
            Log::Error(std::string("Warm-up of ") + render::FontFileName(text.face) + " at " +
                       std::to_string(static_cast<int>(text.pixelSize)) + " px failed: " + e.what());
        }
    }
    for (auto& picture : _pictures) {
        try {
            // When loading throws, the assignment never happens and the entry keeps the texture it
            // had, at first an empty one.
            picture.texture = renderer.LoadTexture(picture.file);
        } catch (const std::exception& e) {
            Log::Error("Warm-up of the picture " + picture.file.string() + " failed: " + e.what());
        }
    }
    _warmedUp = true;
}

const render::Texture* ShaderVariantCollection::FindTexture(const std::filesystem::path& file) const {
    for (const auto& picture : _pictures) {
        // Paths match by spelling, so "a/./b.png" does not find "a/b.png". The pointer leads into
        // _pictures, and a later AddTexture may move those elements.
        if (picture.file == file && picture.texture.Valid()) return &picture.texture;
    }
    return nullptr;
}

}  // namespace eng::quality
