#pragma once
// A fresh folder for one test, removed with everything in it afterwards.
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <string>

namespace dwtest {

// A folder of this process's own under the system's temporary folder, for tests that name
// their folders: two checkouts' suites may run at once, and a shared name lets one run
// delete the other's files mid-test.
inline std::filesystem::path ProcessTempRoot() {
    return std::filesystem::temp_directory_path() / ("dw_run_" + std::to_string(::getpid()));
}

class TempDir {
public:
    TempDir() {
        static std::atomic<int> counter{0};
        _path = std::filesystem::temp_directory_path() /
                ("dw_test_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
        std::filesystem::remove_all(_path);
        std::filesystem::create_directories(_path);
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(_path, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& Path() const { return _path; }
    std::filesystem::path operator/(const std::string& name) const { return _path / name; }

private:
    std::filesystem::path _path;
};

}  // namespace dwtest
