#pragma once
// Where a value sits in a content file, so an error can point at it.
#include <cstddef>
#include <string>
#include <string_view>

#include "engine/content/content_error.h"

namespace eng {

// A file and a JSON path inside it ("" is the document itself). Cheap to copy; readers
// pass it down as they descend so nested errors name the full path.
struct ContentLocation {
    std::string file;
    std::string path;

    // The location of member `key` of the object here: "a.b" + "c" -> "a.b.c".
    ContentLocation Key(std::string_view key) const;
    // The location of element `index` of the array here: "a.b" + 2 -> "a.b[2]".
    ContentLocation Index(std::size_t index) const;
    // The error for this location; throw it.
    ContentError Error(std::string problem) const { return ContentError(file, path, std::move(problem)); }
    [[noreturn]] void Fail(std::string problem) const { throw Error(std::move(problem)); }
};

}  // namespace eng
