#pragma once
// Reading and writing picture files (PNG for writing; whatever SDL_image reads for reading).
#include <filesystem>

#include "engine/render/image.h"

namespace eng::render {

// Writes `image` as a PNG file at `path`, replacing it whole or not at all (see
// WriteFileAtomically): a write that fails leaves no cut file. Throws ImageFileError
// "Cannot write '<path>': <reason>" when the image is empty or the file cannot be written.
void SavePng(const Image& image, const std::filesystem::path& path);

// Reads a picture file (PNG, JPEG, …) into RGBA pixels. Throws ImageFileError
// naming the file when it is missing or not a picture.
Image LoadImageFile(const std::filesystem::path& path);

}  // namespace eng::render
