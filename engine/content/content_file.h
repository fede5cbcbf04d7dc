#pragma once
// Reading a content file's bytes with errors an author can act on, for every loader
// that parses text (JSON documents, CSV tables).
#include <filesystem>
#include <string>
#include <string_view>

namespace eng {

// The whole file at `path`, byte for byte. `kind` ("a JSON file", "a CSV table") says
// what was expected. Throws ContentError naming `path` as given, with no field:
// "file not found", "is a folder, expected <kind>", "cannot be opened: <reason>" or
// "cannot be read: <reason>" (the system's reason, such as "Permission denied"), so a
// folder or an unreadable file is never taken for an empty one.
std::string ReadContentFile(const std::filesystem::path& path, std::string_view kind);

}  // namespace eng
