/*
 * Converts between images in memory and picture files through SDL_image. Saving wraps the pixels
 * in an SDL surface, encodes them as PNG into a memory stream and hands the finished bytes to
 * WriteFileAtomically. Loading decodes the file, converts it to RGBA and copies it row by row into
 * a tightly packed buffer. Failures reported by SDL, and system errors from writing, come out as
 * ImageFileError with the path in the message.
 */
#include "engine/render/image_file.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cstring>
#include <new>
#include <string>
#include <string_view>
#include <memory>
#include <system_error>

#include "engine/atomic_file.h"
#include "engine/render/render_error.h"

namespace eng::render {
namespace {
struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// An SDL stream that collects what is written into a growing buffer, so the PNG is
// whole in memory before any byte reaches the disk.
class MemoryStream {
public:
    MemoryStream() : _ops(SDL_AllocRW()) {
        if (_ops == nullptr) throw std::bad_alloc();
        _ops->type = SDL_RWOPS_UNKNOWN;
        // SDL calls the functions below through plain pointers, which cannot capture anything, so
        // the object travels in data1 and Self gets it back. This ties the stream to the object's
        // address, which is why copying is ruled out.
        _ops->hidden.unknown.data1 = this;
        _ops->size = [](SDL_RWops* ops) { return static_cast<Sint64>(Self(ops)._bytes.size()); };
        _ops->seek = [](SDL_RWops* ops, Sint64 offset, int whence) -> Sint64 {
            auto& self = Self(ops);
            const Sint64 base = whence == RW_SEEK_SET   ? 0
                                : whence == RW_SEEK_CUR ? static_cast<Sint64>(self._at)
                                                        : static_cast<Sint64>(self._bytes.size());
            // SDL_SetError returns -1, which is also how a seek reports failure. A position past
            // the end is accepted; the next write fills the gap with zero bytes.
            if (base + offset < 0) return SDL_SetError("seek before the start of a PNG being written");
            self._at = static_cast<std::size_t>(base + offset);
            return base + offset;
        };
        _ops->read = [](SDL_RWops* ops, void* to, size_t size, size_t count) -> size_t {
            auto& self = Self(ops);
            if (size == 0 || self._at >= self._bytes.size()) return 0;
            // Only whole items are read: with 30 bytes left and items of 4, at most 7 are copied
            // and the position moves by 28.
            const size_t n = std::min(count, (self._bytes.size() - self._at) / size);
            std::memcpy(to, self._bytes.data() + self._at, n * size);
            self._at += n * size;
            return n;
        };
        _ops->write = [](SDL_RWops* ops, const void* from, size_t size, size_t count) -> size_t {
            auto& self = Self(ops);
            const size_t n = size * count;
            // Grows only when the write passes the end, so rewriting earlier bytes after a seek
            // keeps what follows them. With 10 bytes held, writing 4 at position 8 makes the
            // buffer 12 long.
            if (self._bytes.size() < self._at + n) self._bytes.resize(self._at + n);
            std::memcpy(self._bytes.data() + self._at, from, n);
            self._at += n;
            return count;
        };
        _ops->close = [](SDL_RWops*) { return 0; };  // the stream goes with this object, not with SDL
    }
    // Frees only the SDL_RWops structure; the collected bytes belong to _bytes.
    ~MemoryStream() { SDL_FreeRW(_ops); }
    MemoryStream(const MemoryStream&) = delete;
    MemoryStream& operator=(const MemoryStream&) = delete;

    SDL_RWops* Ops() { return _ops; }
    // A view into the buffer, valid until the next write or the end of this object.
    std::string_view Bytes() const { return _bytes; }

private:
    static MemoryStream& Self(SDL_RWops* ops) { return *static_cast<MemoryStream*>(ops->hidden.unknown.data1); }
    SDL_RWops* _ops;
    std::string _bytes;
    std::size_t _at = 0;
};
}  // namespace

void SavePng(const Image& image, const std::filesystem::path& path) {
    const std::string cannot = "Cannot write '" + path.string() + "': ";
    // Checked first because SDL gets a bare pointer and trusts the given size: a buffer shorter
    // than width * height * 4 would be read past its end.
    if (image.Empty() || image.rgba.size() != static_cast<std::size_t>(image.width) * image.height * 4) {
        throw ImageFileError(cannot + "the image is empty or its pixel buffer does not match " +
                             std::to_string(image.width) + "x" + std::to_string(image.height));
    }
    // SDL only reads the pixels, but its signature wants a mutable pointer.
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(image.rgba.data()), image.width,
                                                          image.height, 32, image.width * 4, SDL_PIXELFORMAT_RGBA32));
    if (!surface) throw ImageFileError(cannot + SDL_GetError());
    MemoryStream png;
    // With freedst at 0 SDL_image leaves the stream open, and the bytes are still there to be
    // written below.
    if (IMG_SavePNG_RW(surface.get(), png.Ops(), /*freedst=*/0) != 0) throw ImageFileError(cannot + IMG_GetError());
    try {
        WriteFileAtomically(path, png.Bytes());
    } catch (const std::system_error& e) {
        // Rethrown as the same type as the encoding failures, so a caller handles one kind of
        // error.
        throw ImageFileError(cannot + e.what());
    }
}

Image LoadImageFile(const std::filesystem::path& path) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        throw ImageFileError("Cannot read image '" + path.string() + "': no such file");
    }
    SurfacePtr loaded(IMG_Load(path.string().c_str()));
    if (!loaded) throw ImageFileError("Cannot read image '" + path.string() + "': " + IMG_GetError());
    // Files decode to various pixel layouts, palettes included; converting gives the r, g, b, a
    // byte order that Image needs.
    SurfacePtr rgba(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    if (!rgba) throw ImageFileError("Cannot read image '" + path.string() + "': " + SDL_GetError());

    Image image;
    image.width = rgba->w;
    image.height = rgba->h;
    image.rgba.resize(static_cast<std::size_t>(image.width) * image.height * 4);
    const auto* src = static_cast<const std::uint8_t*>(rgba->pixels);
    const std::size_t row = static_cast<std::size_t>(image.width) * 4;
    for (int y = 0; y < image.height; ++y) {
        // Copied by rows because a surface's pitch may include padding, while Image has none. At
        // width 3 a row is 12 bytes, and the source advances by the pitch, whatever its size.
        std::memcpy(image.rgba.data() + row * y, src + static_cast<std::size_t>(rgba->pitch) * y, row);
    }
    return image;
}

}  // namespace eng::render
