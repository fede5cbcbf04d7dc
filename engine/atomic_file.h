#pragma once
// Writing a file so that it is either whole or not changed at all.
#include <filesystem>
#include <string_view>

namespace eng {

// Writes `bytes` as the file at `path`, replacing it: they go to a new file beside it
// (same folder, hidden name), are flushed to the disk and then renamed over `path`, so
// a full disk, a missing permission or a crash leaves `path` as it was (or absent) and
// no part-written file behind. A symlink is followed and its target replaced. A `path`
// that is a device or a pipe (/dev/stdout) cannot be renamed over and is written
// directly. A new file gets the usual permissions (0666 less the umask), a replaced one
// keeps its own. Throws std::system_error whose code is the system's reason; the caller
// names the file.
void WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes);

}  // namespace eng
