#pragma once
// A throw-away content root for tests: files are written into a fresh temporary folder
// that becomes eng::Content's root, and the folder is removed afterwards.
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "engine/content/content.h"

namespace testing_content {

class TempContentDir {
public:
    TempContentDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "dw-content-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot create " + pattern);
        _root = pattern;
        eng::Content::SetRoot(_root);
    }
    ~TempContentDir() {
        std::error_code ignored;
        std::filesystem::remove_all(_root, ignored);
    }
    TempContentDir(const TempContentDir&) = delete;
    TempContentDir& operator=(const TempContentDir&) = delete;

    // Writes `text` to `relative` under the root, making folders as needed; returns the
    // file's name as the loaders report it.
    std::string Write(const std::string& relative, const std::string& text) const {
        auto path = _root / relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
        return path.generic_string();
    }
    std::string FileName(const std::string& relative) const { return (_root / relative).generic_string(); }
    const std::filesystem::path& Root() const { return _root; }

private:
    std::filesystem::path _root;
};

}  // namespace testing_content
