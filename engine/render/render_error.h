#pragma once
// Failures of drawing resources: fonts, image files, the render target itself.
#include <stdexcept>

namespace eng::render {

// A drawing resource could not be had; the message names the file or call and the fix.
class RenderError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A font file is missing or unreadable; the message names the path and the package.
class FontError : public RenderError {
public:
    using RenderError::RenderError;
};

// An image file could not be read or written; the message names the file.
class ImageFileError : public RenderError {
public:
    using RenderError::RenderError;
};

}  // namespace eng::render
