// Replacing a file whole or not at all: what is left on the disk after a write that works,
// one that is cut short, and targets that are not plain files.
#include "engine/atomic_file.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include "engine/render/temp_dir.h"
#include "support/file_size_limit.h"

namespace fs = std::filesystem;

namespace {

// Reads in binary so the bytes are compared as stored. A file that cannot be opened gives an empty
// string.
std::string Contents(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<std::string> Names(const fs::path& folder) {
    std::vector<std::string> names;
    // Lists hidden entries too, so a temporary left beside the target would show up. Directory
    // order is unspecified, hence the sort.
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Masks out the file type and keeps the permission, set-id and sticky bits. stat follows links, so
// a link reports the mode of its target.
mode_t Mode(const fs::path& file) {
    struct stat st {};
    ::stat(file.c_str(), &st);
    return st.st_mode & 07777;
}

// Sets the umask for one test and puts it back.
struct Umask {
    // umask returns the mask it replaces, which is kept for the destructor. The mask belongs to
    // the whole process, so leaving it changed would affect later tests.
    explicit Umask(mode_t mask) : before(::umask(mask)) {}
    ~Umask() { ::umask(before); }
    mode_t before;
};

}  // namespace

TEST(AtomicFile, ANewFileIsWrittenWholeWithTheUsualPermissionsAndNothingBeside) {
    dwtest::TempDir dir;
    // Fixes the expected mode whatever the caller's mask is: 0666 without the 022 bits is 0644.
    Umask mask(022);
    eng::WriteFileAtomically(dir / "shot.png", "new bytes");
    EXPECT_EQ(Contents(dir / "shot.png"), "new bytes");
    EXPECT_EQ(Mode(dir / "shot.png"), 0644u);
    EXPECT_EQ(Names(dir.Path()), (std::vector<std::string>{"shot.png"}));
}

TEST(AtomicFile, AReplacedFileKeepsItsPermissionsAndALinkStaysALink) {
    dwtest::TempDir dir;
    std::ofstream(dir / "kept.txt") << "old";
    // 0600 differs from the 0644 usual for a new file, so a replacement that did not carry the old
    // mode over would be noticed.
    fs::permissions(dir / "kept.txt", fs::perms::owner_read | fs::perms::owner_write);
    eng::WriteFileAtomically(dir / "kept.txt", "replaced");
    EXPECT_EQ(Contents(dir / "kept.txt"), "replaced");
    EXPECT_EQ(Mode(dir / "kept.txt"), 0600u);

    fs::create_symlink("kept.txt", dir / "link.txt");
    // Renaming onto the link itself would turn it into a plain file and leave kept.txt with its
    // old text; the write has to go to the link's target.
    eng::WriteFileAtomically(dir / "link.txt", "through the link");
    EXPECT_TRUE(fs::is_symlink(dir / "link.txt"));
    EXPECT_EQ(Contents(dir / "kept.txt"), "through the link");
    EXPECT_EQ(Names(dir.Path()), (std::vector<std::string>{"kept.txt", "link.txt"}));
}

TEST(AtomicFile, AWriteCutShortLeavesTheOldFileAndNoPartOfTheNewOne) {
    dwtest::TempDir dir;
    std::ofstream(dir / "shot.png") << "the old picture";
    // 64 KiB against a limit of 4 KiB, so the write fails after some bytes have gone out, not at
    // the start.
    const std::string big(64 * 1024, 'x');
    std::error_code code;
    {
        // The enclosing block lifts the limit before the checks below run.
        dwtest::FileSizeLimit limit(4096);  // the disk is "full" after 4 KiB
        try {
            eng::WriteFileAtomically(dir / "shot.png", big);
        } catch (const std::system_error& e) {
            // If nothing is thrown, code stays empty and the comparison after the block fails.
            code = e.code();
        }
        try {
            // Here there is no old file to fall back on, so the target must not appear at all.
            eng::WriteFileAtomically(dir / "fresh.png", big);
        } catch (const std::system_error&) {
        }
    }
    EXPECT_EQ(code, std::errc::file_too_large);
    EXPECT_EQ(Contents(dir / "shot.png"), "the old picture");
    EXPECT_EQ(Names(dir.Path()), (std::vector<std::string>{"shot.png"})) << "no cut new file, no temporary";
}

TEST(AtomicFile, TargetsThatAreNoPlainFileAreWrittenInPlaceOrRefused) {
    dwtest::TempDir dir;
    // A pipe cannot be renamed over: the bytes go into it and it stays a pipe.
    ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0600), 0);
    // Without an open read end the writer could wait or be turned away. Non-blocking also keeps
    // the read below from hanging if nothing arrived.
    const int reader = ::open((dir / "pipe").c_str(), O_RDWR | O_NONBLOCK);  // read end, so the open does not wait
    ASSERT_GE(reader, 0);
    eng::WriteFileAtomically(dir / "pipe", "piped");
    // Zero-filled, so the five bytes read are followed by a terminator and can be made into a
    // string.
    char got[16] = {};
    EXPECT_EQ(::read(reader, got, sizeof got), 5);
    EXPECT_EQ(std::string(got), "piped");
    ::close(reader);
    EXPECT_TRUE(fs::is_fifo(dir / "pipe"));

    fs::create_directory(dir / "folder");
    struct Case {
        fs::path path;
        std::errc reason;
    };
    // The folder must not be replaced or written into, and the missing parent must not be created;
    // the names checked at the end confirm both.
    for (const auto& c : {Case{dir / "folder", std::errc::is_a_directory},
                          Case{dir / "missing" / "shot.png", std::errc::no_such_file_or_directory}}) {
        try {
            eng::WriteFileAtomically(c.path, "x");
            ADD_FAILURE() << c.path;
        } catch (const std::system_error& e) {
            EXPECT_EQ(e.code(), c.reason) << c.path << ": " << e.what();
        }
    }
    EXPECT_EQ(Names(dir.Path()), (std::vector<std::string>{"folder", "pipe"}));
    EXPECT_TRUE(fs::is_empty(dir / "folder"));
}
