/*
 * Exercises a key-value store kept in an SQLite file: values that survive reopening, unusable
 * files that are set aside, and faults that are reported without harming the data. Each test gets
 * a fresh temporary folder and looks at the store through its interface and from outside, by raw
 * SQL, copied files and compared bytes. The lifetime of a Store matters, because blocks close it
 * before its file is changed or reopened. Two outcomes are kept apart: a file that is itself
 * unusable is moved aside and replaced, while a fault outside it gives a StoreError and leaves the
 * bytes alone.
 */
#include "engine/store/kv_store.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <fstream>
#include <ostream>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "support/failing_disk.h"
#include "support/kill_rounds.h"

namespace {

namespace fs = std::filesystem;
using Store = eng::KeyValueStore;

// Reads in binary, so the bytes can be compared exactly. A file that cannot be opened gives an
// empty string, not an error.
std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const fs::path& file, const std::string& bytes) {
    // Replaces whatever the file held. The stream closes on return, so the caller can open the
    // file right away.
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// Changes the file behind the store's back, the way a tool or another game version would.
void RawSql(const fs::path& file, const std::string& sql) {
    sqlite3* db = nullptr;
    // A failed ASSERT here returns from this helper only; the calling test records the failure and
    // goes on.
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK) << file;
    char* error = nullptr;
    const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
    // The text belongs to SQLite, so it is copied before being freed. The check waits until the
    // connection is closed, so a failing statement does not leave it open.
    const std::string message = error != nullptr ? error : "";
    sqlite3_free(error);
    sqlite3_close(db);
    ASSERT_EQ(rc, SQLITE_OK) << message;
}

unsigned Mode(const fs::path& file) {
    struct stat info {};
    // Zero stands for a file that cannot be examined, which no comparison with 0600 mistakes for a
    // match.
    if (::stat(file.c_str(), &info) != 0) return 0;
    // Keeps the permission bits and drops the file type, so a regular file with mode 0100600 gives
    // 0600.
    return info.st_mode & 0777;
}

// Files in `dir` that the store moved aside, journals excluded.
std::vector<fs::path> MovedAside(const fs::path& dir) {
    // The whole name must match: "save.db.corrupt-17" and "save.db.corrupt-17-2" count, while
    // "save.db.corrupt-17-wal" does not.
    static const std::regex kName(R"(save\.db\.corrupt-\d+(-\d+)?)");
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(dir))
        if (std::regex_match(entry.path().filename().string(), kName)) found.push_back(entry.path());
    // Directory iteration has no defined order.
    std::sort(found.begin(), found.end());
    return found;
}

// Collects what the store reports through its warning callback.
struct Warnings {
    std::vector<std::string> seen;
    // The callback points at this object, so the Warnings must outlive the store and stay in
    // place. That is why tests declare it before the Store.
    std::function<void(const std::string&)> Sink() {
        return [this](const std::string& message) { seen.push_back(message); };
    }
};

class KeyValueStore : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the Xs in place, so it needs a writable string. Afterwards the string
        // holds the folder's real name, and the folder is open to its owner only.
        std::string pattern = (fs::temp_directory_path() / "kv_store_test-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        // Traversable by others, so a check run as an unprivileged user reaches its target.
        fs::permissions(dir, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                 fs::perms::others_read | fs::perms::others_exec);
        file = dir / "save.db";
    }
    void TearDown() override {
        // Some tests take write access away from folders, and deleting an entry needs that access
        // on the folder holding it. Owner rights are therefore added back first.
        for (const auto& entry : fs::recursive_directory_iterator(dir))
            if (entry.is_directory()) fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add);
        fs::remove_all(dir);
    }

    fs::path dir;
    fs::path file;
};

TEST_F(KeyValueStore, ReopeningTheFileKeepsEveryValueWritten) {
    const std::vector<std::pair<std::string, int>> ints = {
        {"zero", 0}, {"minus one", -1}, {"coins", 1250}, {"lowest", INT_MIN}, {"highest", INT_MAX}};
    const std::vector<std::pair<std::string, std::string>> strings = {
        {"name", "Quizmaster"}, {"locale", "de-DE"}, {"deck", R"({"id":7,"seen":[1,2,3]})"}};
    {
        Store store(file);
        for (const auto& [key, value] : ints) store.SetInt(key, value);
        for (const auto& [key, value] : strings) store.SetString(key, value);
    }
    Store store(file);
    EXPECT_FALSE(store.Recovery());
    for (const auto& [key, value] : ints) {
        EXPECT_TRUE(store.HasKey(key)) << key;
        // The default 99 is not among the stored values, so a lost key cannot pass for a stored
        // one, not even for zero.
        EXPECT_EQ(store.GetInt(key, 99), value) << key;
    }
    for (const auto& [key, value] : strings) EXPECT_EQ(store.GetString(key, "none"), value) << key;
    EXPECT_EQ(store.Keys().size(), ints.size() + strings.size());
}

TEST_F(KeyValueStore, SettingAValueOfTheOtherTypeReplacesTheOldOne) {
    {
        Store store(file);
        store.SetInt("streak", 5);
        store.SetString("streak", "five");
        // A key has one value of one type. Once the string is written, the integer is gone, and
        // asking for one gives the default.
        EXPECT_EQ(store.GetInt("streak", -1), -1);
        EXPECT_EQ(store.GetString("streak"), "five");
        store.SetString("title", "rookie");
        store.SetInt("title", 3);
    }
    Store store(file);
    EXPECT_EQ(store.GetString("streak"), "five");
    EXPECT_EQ(store.GetString("title", "none"), "none");
    EXPECT_EQ(store.GetInt("title"), 3);
    // Each key is listed once despite being written twice.
    EXPECT_EQ(store.Keys(), (std::vector<std::string>{"streak", "title"}));
}

TEST_F(KeyValueStore, AbsentKeysGiveTheDefaultWithoutWarning) {
    Warnings warnings;
    Store store(file, warnings.Sink());
    store.SetInt("present", 1);

    EXPECT_FALSE(store.HasKey("missing"));
    EXPECT_EQ(store.GetInt("missing"), 0);
    EXPECT_EQ(store.GetInt("missing", 7), 7);
    EXPECT_EQ(store.GetString("missing"), "");
    EXPECT_EQ(store.GetString("missing", "fallback"), "fallback");
    EXPECT_EQ(store.Describe("missing"), "nothing");
    // The streamed front() is evaluated only when the check fails, which is when the list has an
    // element.
    EXPECT_TRUE(warnings.seen.empty()) << warnings.seen.front();
}

TEST_F(KeyValueStore, DeleteKeyRemovesOnlyThatKeyAndDeleteAllRemovesEveryKey) {
    {
        Store store(file);
        store.SetInt("a", 1);
        store.SetString("b", "two");
        store.SetInt("c", 3);
        store.DeleteKey("b");
        // Deleting a key that does not exist is accepted without an error.
        store.DeleteKey("never there");
        EXPECT_FALSE(store.HasKey("b"));
    }
    {
        Store store(file);
        EXPECT_EQ(store.Keys(), (std::vector<std::string>{"a", "c"}));
        EXPECT_EQ(store.GetInt("c"), 3);
        store.DeleteAll();
        EXPECT_TRUE(store.Keys().empty());
    }
    // Opened a third time to show that the deletion reached the file and not just the object that
    // made it.
    Store store(file);
    EXPECT_TRUE(store.Keys().empty());
    EXPECT_FALSE(store.HasKey("a"));
}

TEST_F(KeyValueStore, AwkwardKeysAndValuesComeBackByteForByte) {
    // Each text serves as both key and value. The one with a nul passes its length, 6 + 1 + 5 =
    // 12, since a plain literal would end at the nul.
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"empty", ""},
        {"single quote", "it's"},
        {"double quotes", "say \"hi\""},
        {"sql", "x'); DROP TABLE kv;--"},
        {"placeholders", "?1 :name @x $y %_*"},
        {"unicode", "H\u00e9llo \u2013 \u65e5\u672c\u8a9e \U0001F3B2"},
        {"control bytes", "tab\there\nnew line\r"},
        {"embedded nul", std::string("before\0after", 12)},
        {"invalid utf-8", "\xff\xfe\xc3"},
        {"very long", std::string(200000, 'q') + "end"},
    };
    {
        Store store(file);
        int number = 0;
        for (const auto& [name, text] : cases) {
            store.SetString(text, text);
            // A second key per text holds an integer. Numbering starts at 1, so the default of 0
            // cannot match by accident.
            store.SetInt("#" + text, ++number);
        }
    }
    Store store(file);
    std::vector<std::string> expectedKeys;
    int number = 0;
    for (const auto& [name, text] : cases) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(store.HasKey(text));
        EXPECT_EQ(store.GetString(text, "absent"), text);
        EXPECT_EQ(store.GetInt("#" + text), ++number);
        expectedKeys.push_back(text);
        expectedKeys.push_back("#" + text);
    }
    // std::string compares bytes as unsigned, so 0xff sorts after ASCII. The store must list its
    // keys in that same order.
    std::sort(expectedKeys.begin(), expectedKeys.end());
    EXPECT_EQ(store.Keys(), expectedKeys);
    // The injection attempt above must have left the table in place.
    store.SetInt("after", 1);
    EXPECT_EQ(store.GetInt("after"), 1);
    // A default-constructed view has no data pointer at all, unlike an empty std::string.
    store.SetString(std::string_view(), std::string_view());
    EXPECT_TRUE(store.HasKey(""));
    // An empty value is still a value: the result is "" and not the default.
    EXPECT_EQ(store.GetString(std::string_view(), "absent"), "");
}

TEST_F(KeyValueStore, TheFileAndItsJournalAreReadableByTheOwnerOnly) {
    Store store(file);
    store.SetInt("coins", 10);
    // Checked while the store is open, because SQLite normally removes the journal when the last
    // connection closes.
    EXPECT_EQ(Mode(file), 0600u);
    ASSERT_TRUE(fs::exists(file.string() + "-wal"));
    // The journal holds the values written most recently, so it needs the same protection as the
    // main file.
    EXPECT_EQ(Mode(file.string() + "-wal"), 0600u);
}

TEST_F(KeyValueStore, SaveFoldsTheJournalIntoTheMainFile) {
    Store store(file);
    store.SetInt("coins", 10);
    // Only the main file is copied, as a backup tool or a crash without the journal would leave it.
    fs::copy_file(file, dir / "before.db");
    store.Save();
    // The copies get names of their own, so opening them finds no journal beside them and shows
    // what the main file alone contained.
    fs::copy_file(file, dir / "after.db");

    EXPECT_FALSE(Store(dir / "before.db").HasKey("coins")) << "the write should still be in the journal";
    EXPECT_EQ(Store(dir / "after.db").GetInt("coins"), 10);
}

TEST_F(KeyValueStore, AnUnusableFileIsMovedAsideUntouchedAndAFreshStoreTakesItsPlace) {
    const std::vector<std::pair<const char*, std::function<void(const fs::path&)>>> cases = {
        {"not a database",
         [](const fs::path& at) {
             // The length 18 is 15 characters of text with its newline plus three control bytes.
             // The padding takes the file past one page of 4096 bytes.
             WriteBytes(at, std::string("not a database\n\x01\x02\x03", 18) + std::string(5000, 'z'));
         }},
        {"foreign table layout",
         [](const fs::path& at) { RawSql(at, "CREATE TABLE kv(a, b, c); INSERT INTO kv VALUES(1, 2, 3);"); }},
        {"typed value column",
         [](const fs::path& at) { RawSql(at, "CREATE TABLE kv(key TEXT PRIMARY KEY, value INTEGER);"); }},
        {"damaged pages",
         [](const fs::path& at) {
             {
                 Store store(at);
                 // 300 values of 200 bytes come to about 60,000 bytes, enough to spread over many
                 // pages.
                 for (int i = 0; i < 300; ++i) store.SetString("question " + std::to_string(i), std::string(200, 'x'));
             }
             std::string bytes = ReadBytes(at);
             // Makes sure that the place overwritten next lies well inside the file.
             ASSERT_GT(bytes.size(), 5u * 4096);
             // Offset 12388 falls in the fourth page, and 300 bytes are replaced by 300, so the
             // size stays the same. The first page with the file header is untouched, so the file
             // still looks like a database from its start.
             bytes.replace(3 * 4096 + 100, 300, std::string(300, 'Z'));
             WriteBytes(at, bytes);
         }},
    };
    for (const auto& [name, makeBadFile] : cases) {
        SCOPED_TRACE(name);
        // A folder per case keeps the files moved aside by one case out of the next one's count.
        const fs::path caseDir = dir / name;
        fs::create_directory(caseDir);
        const fs::path at = caseDir / "save.db";
        makeBadFile(at);
        // Taken before the store sees the file, to compare with the copy it moves aside.
        const std::string original = ReadBytes(at);

        Warnings warnings;
        {
            Store store(at, warnings.Sink());
            // Has to be an ASSERT, as the message is dereferenced below.
            ASSERT_TRUE(store.Recovery());
            const std::vector<fs::path> moved = MovedAside(caseDir);
            ASSERT_EQ(moved.size(), 1u);
            EXPECT_EQ(ReadBytes(moved[0]), original);
            // The warning names both files, so the player can find the old one.
            EXPECT_NE(store.Recovery()->find(moved[0].string()), std::string::npos) << *store.Recovery();
            EXPECT_NE(store.Recovery()->find("'" + at.string() + "'"), std::string::npos) << *store.Recovery();
            // The same message must reach the callback, so a caller that never asks for Recovery()
            // still hears of it.
            EXPECT_NE(std::find(warnings.seen.begin(), warnings.seen.end(), *store.Recovery()), warnings.seen.end());

            EXPECT_TRUE(store.Keys().empty());
            store.SetInt("coins", 42);
        }
        Store reopened(at);
        // The replacement is a proper store: opening it again triggers no second recovery and
        // finds the value written after the first.
        EXPECT_FALSE(reopened.Recovery());
        EXPECT_EQ(reopened.GetInt("coins"), 42);
        EXPECT_EQ(Mode(at), 0600u);
    }
}

TEST_F(KeyValueStore, RepeatedRecoveriesNeverOverwriteAnEarlierCopy) {
    WriteBytes(file, "first garbage file");
    { Store store(file); }
    WriteBytes(file, "second garbage file");
    { Store store(file); }

    std::vector<std::string> contents;
    // The contents are compared rather than the names, because the numbers in the names are not
    // known beforehand.
    for (const fs::path& moved : MovedAside(dir)) contents.push_back(ReadBytes(moved));
    std::sort(contents.begin(), contents.end());
    EXPECT_EQ(contents, (std::vector<std::string>{"first garbage file", "second garbage file"}));
}

TEST_F(KeyValueStore, StoredValuesTheGameCannotUseGiveTheDefaultAndAWarningNamingTheKeyAndStayStored) {
    struct Case {
        const char* key;
        // Pasted into the statement as SQL, so its quotes decide the stored type: '12' is text, 12
        // an integer and x'41' a blob.
        const char* sqlValue;
        bool asInt;  // read with GetInt, else with GetString
        const char* described;
    };
    // An int ends at 2147483647 and -2147483648, so the first two values lie just one step
    // outside. The third is the largest 64-bit integer.
    const std::vector<Case> cases = {
        {"above int", "2147483648", true, "2147483648"},
        {"below int", "-2147483649", true, "-2147483649"},
        {"huge", "9223372036854775807", true, "9223372036854775807"},
        {"real", "1.5", true, "1.5"},
        {"blob", "x'00ff'", true, "a blob of 2 bytes"},
        // No conversion between the types: a string of digits is still not an integer.
        {"digits as text", "'12'", true, "\"12\""},
        {"integer as string", "12", false, "12"},
        {"real as string", "2.5", false, "2.5"},
        {"blob as string", "x'41'", false, "a blob of 1 bytes"},
    };
    { Store store(file); }
    for (const Case& c : cases)
        RawSql(file, std::string("INSERT INTO kv VALUES('") + c.key + "', " + c.sqlValue + ");");

    Warnings warnings;
    Store store(file, warnings.Sink());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // Emptied for each case, so the count below belongs to this one read.
        warnings.seen.clear();
        if (c.asInt) {
            EXPECT_EQ(store.GetInt(c.key, 7), 7);
        } else {
            EXPECT_EQ(store.GetString(c.key, "fallback"), "fallback");
        }
        ASSERT_EQ(warnings.seen.size(), 1u);
        // The key is looked for in double quotes, so a message that merely contains the same word
        // does not count.
        EXPECT_NE(warnings.seen[0].find(std::string("\"") + c.key + "\""), std::string::npos) << warnings.seen[0];
        EXPECT_NE(warnings.seen[0].find(file.string()), std::string::npos) << warnings.seen[0];
        // Reading repairs nothing: the value is there for the next version or a tool.
        EXPECT_EQ(store.Describe(c.key), c.described);
        EXPECT_TRUE(warnings.seen.size() == 1u) << "Describe never warns";
    }
    // Until the game writes the key itself.
    store.SetInt("digits as text", 12);
    warnings.seen.clear();
    EXPECT_EQ(store.GetInt("digits as text"), 12);
    EXPECT_TRUE(warnings.seen.empty());
    // The edges of the range are still good values.
    RawSql(file, "INSERT INTO kv VALUES('edge high', 2147483647), ('edge low', -2147483648);");
    warnings.seen.clear();
    // These rows were inserted by another connection while the store was open, and the store must
    // see them without reopening.
    EXPECT_EQ(store.GetInt("edge high"), INT_MAX);
    EXPECT_EQ(store.GetInt("edge low"), INT_MIN);
    EXPECT_TRUE(warnings.seen.empty());
}

// The StoreError message from opening `at`, or why there was none. When `unprivileged`, the
// attempt runs in a child as an ordinary user, since root writes into any directory.
std::string OpenError(const fs::path& at, bool unprivileged) {
    // Returns each outcome as text, so the same check works whether the attempt ran here or in a
    // child, and a failing test can print it.
    const auto attempt = [&]() -> std::string {
        try {
            Store store(at);
            return "opened without error";
        } catch (const eng::StoreError& error) {
            return error.what();
        } catch (const std::exception& error) {
            return std::string("not a StoreError: ") + error.what();
        }
    };
    // For an ordinary user the permission bits apply already. Only root needs the child, because
    // giving up root for good would spoil the remaining tests.
    if (!unprivileged || ::geteuid() != 0) return attempt();

    int fds[2];
    if (::pipe(fds) != 0) return "pipe failed";
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(fds[0]);
        constexpr uid_t kNobody = 65534;
        // The group has to change first: after setuid the process no longer has the right to
        // change it.
        std::string result = (::setgid(kNobody) == 0 && ::setuid(kNobody) == 0) ? attempt() : "could not drop root";
        // A folder meant to be closed to others must be closed to the child too.
        struct stat folder {};
        // Applies only to folders without write access for others, such as mode 0555. If the child
        // can write there after all, the setup is void, and this text replaces the result so that
        // the test fails.
        if (::stat(at.parent_path().c_str(), &folder) == 0 && (folder.st_mode & S_IWOTH) == 0 &&
            ::access(at.parent_path().c_str(), W_OK) == 0) {
            result = "directory is still writable";
        }
        // The child leaves through _exit, so it does not run the exit handlers or flush the output
        // buffers copied from the test process.
        const ssize_t written = ::write(fds[1], result.data(), result.size());
        ::_exit(written == static_cast<ssize_t>(result.size()) ? 0 : 1);
    }
    ::close(fds[1]);
    std::string result;
    char buffer[512];
    // Reads until the child's end closes, so a message longer than 512 bytes arrives in pieces.
    // The loop can only end because the parent has closed its own copy of the writing end.
    for (ssize_t n; (n = ::read(fds[0], buffer, sizeof buffer)) > 0;)
        result.append(buffer, static_cast<std::size_t>(n));
    ::close(fds[0]);
    // The child is collected only after the pipe is drained, since a child blocked on a full pipe
    // would never finish.
    int status = 0;
    ::waitpid(child, &status, 0);
    return result;
}

TEST_F(KeyValueStore, ALocationThatCannotBeWrittenGivesStoreErrorNamingThePath) {
    fs::create_directory(dir / "read-only");
    // Mode 0555: everyone may list and enter the folder, but nobody except root may create a file
    // in it.
    fs::permissions(dir / "read-only", fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                           fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
    WriteBytes(dir / "plain file", "x");
    fs::create_directory(dir / "taken");

    struct Case {
        const char* name;
        fs::path at;
        bool unprivileged;
    };
    // Only the first case depends on permission bits, which root ignores. The others fail for any
    // user and need no child.
    const std::vector<Case> cases = {
        {"read-only directory", dir / "read-only" / "save.db", true},
        {"missing directory", dir / "missing" / "save.db", false},
        {"parent is a file", dir / "plain file" / "save.db", false},
        {"path is a directory", dir / "taken", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string message = OpenError(c.at, c.unprivileged);
        EXPECT_NE(message.find(c.at.string()), std::string::npos) << message;
    }
    EXPECT_TRUE(fs::is_directory(dir / "taken")) << "a directory in the way must not be moved";
    // The refused attempt left no partly made file behind.
    EXPECT_TRUE(fs::is_empty(dir / "read-only"));
}

// Writes 1, 2, 3, ... (continuing from the stored value) to one key, reporting each
// committed value through `reportFd`, until killed.
[[noreturn]] void CountUpUntilKilled(const fs::path& file, int reportFd) {
    try {
        Store store(file);
        // On a new file the default 0 makes the first value 1. A later run carries on after the
        // value it finds, so the numbers keep rising across kills.
        for (int value = store.GetInt("counter") + 1;; ++value) {
            store.SetInt("counter", value);
            // Reported only after SetInt has returned. A kill between the two lines leaves the
            // file one ahead of the last report.
            dw_test::ReportInt(reportFd, value);
        }
    } catch (...) {
        ::_exit(2);
    }
}

TEST_F(KeyValueStore, AKilledWriterNeverCorruptsTheFileNorLosesACompletedWrite) {
    struct Case {
        const char* name;
        int rounds, stride, spread;
    };
    const std::vector<Case> cases = {
        {"kills within the first few hundred writes", 20, 97, 400},
        // Past a thousand journal pages the checkpoint thread runs; kills land before,
        // during and after its first few checkpoints.
        {"kills around the background checkpoints", 8, 1531, 4000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case counts in a file of its own, starting at 1.
        const fs::path at = dir / (std::string(c.name) + ".db");
        // The value found after the previous round, carried across rounds to prove that each child
        // got further.
        int stored = 0;
        dw_test::RunKillRounds(c.rounds, c.stride, c.spread, 0, [&](int reportFd) { CountUpUntilKilled(at, reportFd); },
                               [&](int lastCompleted) {
                                   Warnings warnings;
                                   Store store(at, warnings.Sink());
                                   EXPECT_FALSE(store.Recovery()) << *store.Recovery();
                                   // The default -1 is below any count, so a counter that vanished
                                   // fails the next check.
                                   const int value = store.GetInt("counter", -1);
                                   // At most the write in flight is missing, or present without having been reported.
                                   EXPECT_GE(value, lastCompleted);
                                   // If 41 was the last value reported, the file may hold 41, or
                                   // 42 when the kill came after the commit but before the report.
                                   EXPECT_LE(value, lastCompleted + 1);
                                   EXPECT_GT(value, stored) << "the child made no progress";
                                   stored = value;
                                   return value;
                               });
    }
}

TEST_F(KeyValueStore, ABackgroundCheckpointThatFailsIsReportedOnTheWritersThreadAndLosesNoWrite) {
    dw_test::FailingDisk disk;
    Warnings warnings;
    // Declared outside the block, because the last value written is compared after the store has
    // closed.
    int value = 0;
    {
        Store store(file, warnings.Sink());
        // Commits do not flush at this sync level; the checkpoint does, and fails.
        disk.Fail(dw_test::FailingDisk::Call::Sync, SQLITE_IOERR_FSYNC);
        // The report comes with a later write, once the thread has tried.
        while (warnings.seen.empty() && value < 200000) store.SetInt("counter", ++value);
        // Exactly one report, and it arrives through the callback during a SetInt. The limit in
        // the loop ends the test if none ever comes.
        ASSERT_EQ(warnings.seen.size(), 1u) << "no report after " << value << " writes";
        EXPECT_NE(warnings.seen[0].find("background checkpoint failed"), std::string::npos) << warnings.seen[0];
        EXPECT_NE(warnings.seen[0].find(file.string()), std::string::npos) << warnings.seen[0];
        // Closing the store works on the file again, so the disk has to be in order before the
        // block ends.
        disk.Heal();
    }
    // Every write had returned normally, so the last one must be there even though a checkpoint
    // failed in between.
    EXPECT_EQ(Store(file).GetInt("counter"), value);
}

// The bytes of the store file and of each journal beside it that holds any, by suffix (an
// empty journal SQLite created while trying holds nothing).
struct Snapshot {
    std::vector<std::pair<std::string, std::string>> files;
    // Compares suffixes and bytes, so a file that appeared, vanished or changed makes two
    // snapshots unequal.
    bool operator==(const Snapshot&) const = default;
};
std::ostream& operator<<(std::ostream& out, const Snapshot& snapshot) {
    // Prints sizes instead of contents to keep a failure readable. Two snapshots of equal size but
    // different bytes therefore print alike.
    for (const auto& [suffix, bytes] : snapshot.files) out << "save.db" << suffix << ": " << bytes.size() << " bytes; ";
    return out;
}
Snapshot FileAndJournals(const fs::path& at) {
    Snapshot found;
    // The fixed order of suffixes lets two snapshots be compared element by element.
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
        const fs::path one = at.string() + suffix;
        if (fs::exists(one) && fs::file_size(one) > 0) found.files.emplace_back(suffix, ReadBytes(one));
    }
    return found;
}

// chmod sets exactly this mode, unaffected by the umask.
void SetMode(const fs::path& at, unsigned mode) { ASSERT_EQ(::chmod(at.c_str(), mode), 0) << at; }

// Holds the file with an exclusive lock from another connection for as long as it lives.
struct HeldLock {
    explicit HeldLock(const fs::path& at) {
        // These are EXPECT checks because an ASSERT returns from its function, which GoogleTest
        // does not support in constructors.
        EXPECT_EQ(sqlite3_open(at.c_str(), &db), SQLITE_OK);
        // With a write-ahead journal, BEGIN EXCLUSIVE alone still lets others read. The exclusive
        // locking mode, set before the first access, shuts out readers too.
        EXPECT_EQ(sqlite3_exec(db, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE;", nullptr, nullptr, nullptr),
                  SQLITE_OK)
            << sqlite3_errmsg(db);
    }
    // Closing rolls back the open transaction and releases the lock.
    ~HeldLock() { sqlite3_close_v2(db); }
    // A copy would close the same connection a second time.
    HeldLock(const HeldLock&) = delete;
    HeldLock& operator=(const HeldLock&) = delete;
    sqlite3* db = nullptr;
};

TEST_F(KeyValueStore, AFailureThatIsNotTheFilesFaultIsRefusedNamingTheFixAndLeavesEveryByteAsItWas) {
    using Call = dw_test::FailingDisk::Call;
    struct Fault {
        Call call;
        int code;
    };
    struct Case {
        const char* name;
        // Octal modes: 0200 leaves nobody a right to read, 0444 nobody a right to write. With 0666
        // in a 0555 folder the file itself is open, but nothing can be created beside it.
        unsigned fileMode;    // 0: as the store made it
        unsigned folderMode;  // 0: as the test made it
        // Setting user_version to 2 makes the file look newer than the store understands. Setting
        // it to 0 makes the open need a write, which the failing disk can then refuse.
        const char* sql;      // run on the file before the open, or null
        bool lockHeld;        // another connection holds the file during the open
        bool unprivileged;
        std::optional<Fault> fault;
        // Each of these pieces must occur in the message: the cause, the remedy or both.
        std::vector<std::string> says;
    };
    const std::vector<Case> cases = {
        // In a folder the user may write, where a file taken for a damaged one could be moved.
        {"a save this user cannot read", 0200, 0777, nullptr, false, true, {}, {"cannot read it", "chmod"}},
        {"a save this user cannot write", 0444, 0777, nullptr, false, true, {}, {"cannot write it", "chmod"}},
        {"a read-only folder", 0666, 0555, nullptr, false, true, {}, {"folder", "create the journal"}},
        {"a store of a newer version of the game", 0, 0, "PRAGMA user_version=2;", false, false, {},
         {"newer version of the game", "update the game"}},
        {"a lock held by another connection", 0, 0, nullptr, true, false, {}, {"close the other program"}},
        {"the device fails a read", 0, 0, nullptr, false, false, Fault{Call::Read, SQLITE_IOERR_READ},
         {"check the storage device"}},
        {"the journal's shared memory cannot be opened", 0, 0, nullptr, false, false,
         Fault{Call::ShmMap, SQLITE_CANTOPEN}, {"readable and writable"}},
        {"SQLite's catch-all error", 0, 0, nullptr, false, false, Fault{Call::Read, SQLITE_ERROR},
         {"start the game again"}},
        {"a full disk when the store must be stamped", 0, 0, "PRAGMA user_version=0;", false, false,
         Fault{Call::Write, SQLITE_FULL}, {"free some storage space"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path caseDir = dir / c.name;
        fs::create_directory(caseDir);
        fs::permissions(caseDir, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                     fs::perms::others_read | fs::perms::others_exec);
        // A good store with a known value comes first, so the only thing wrong afterwards is what
        // the case adds.
        const fs::path at = caseDir / "save.db";
        { Store(at).SetInt("coins", 77); }
        if (c.sql != nullptr) RawSql(at, c.sql);
        // Rights are taken away after the store and the SQL have written the file, as both need
        // them.
        if (c.fileMode != 0) SetMode(at, c.fileMode);
        if (c.folderMode != 0) SetMode(caseDir, c.folderMode);
        std::optional<HeldLock> lock;
        if (c.lockHeld) lock.emplace(at);
        // Taken after the lock, so anything the locking connection does to the files is already
        // included.
        const auto before = FileAndJournals(at);

        std::string message;
        {
            // Lives only for this one open, so the reopening further down meets a working disk.
            std::optional<dw_test::FailingDisk> disk;
            if (c.fault) {
                disk.emplace();
                disk->Fail(c.fault->call, c.fault->code);
            }
            message = OpenError(at, c.unprivileged);
        }
        EXPECT_NE(message.find(at.string()), std::string::npos) << message;
        for (const std::string& part : c.says) EXPECT_NE(message.find(part), std::string::npos) << message;
        // The refusal may not alter the file or its journals, not even by folding one into the
        // other.
        EXPECT_EQ(FileAndJournals(at), before);
        EXPECT_TRUE(MovedAside(caseDir).empty());

        // Once the cause is gone the same file opens with the player's value.
        lock.reset();
        SetMode(caseDir, 0755);
        SetMode(at, 0600);
        // Restoring rights or dropping the lock does not lower the version number, so that file
        // would be refused again.
        if (std::string(c.name) != "a store of a newer version of the game") {
            Store store(at);
            EXPECT_FALSE(store.Recovery());
            EXPECT_EQ(store.GetInt("coins"), 77);
        }
    }
}

TEST_F(KeyValueStore, AnInterruptedWriteReopenedWithoutWriteAccessIsRefusedAndKeptForTheNextStart) {
    int round = 0;
    // Keeps the last reported value of the final round for the bounds at the end of the test.
    int last = 0;
    dw_test::RunKillRounds(2, 250, 400, 0, [&](int reportFd) { CountUpUntilKilled(file, reportFd); },
                           [&](int lastCompleted) {
                               last = lastCompleted;
                               // Only the first round reopens, so the second leaves its journal behind.
                               if (round++ == 0) return Store(file).GetInt("counter");
                               // Answers with the reported number instead of opening the store,
                               // because opening and closing it could fold the journal away.
                               return lastCompleted;
                           });
    ASSERT_TRUE(fs::exists(file.string() + "-wal")) << "the kill should leave the journal with the last writes";
    // The journal still holds writes that belong in the main file, and now neither the file nor
    // its folder can be written.
    SetMode(file, 0444);
    SetMode(dir, 0555);
    const auto before = FileAndJournals(file);

    const std::string message = OpenError(file, true);
    EXPECT_NE(message.find(file.string()), std::string::npos) << message;
    EXPECT_NE(message.find("cannot write it"), std::string::npos) << message;
    EXPECT_EQ(FileAndJournals(file), before);
    // A store with an unfinished journal and no write access must not be taken for a damaged one.
    EXPECT_TRUE(MovedAside(dir).empty());

    SetMode(dir, 0755);
    SetMode(file, 0600);
    Store store(file);
    EXPECT_FALSE(store.Recovery());
    // The refused open cost nothing: if 300 was the last value reported, the counter is 300 or
    // 301.
    EXPECT_GE(store.GetInt("counter"), last);
    EXPECT_LE(store.GetInt("counter"), last + 1);
}

TEST_F(KeyValueStore, AReadTheDeviceFailsThrowsInsteadOfPassingForAnAbsentKey) {
    { Store(file).SetInt("coins", 5); }
    dw_test::FailingDisk disk;
    // Opened before the fault is set, so opening succeeds and only the later reads fail.
    Store store(file);
    // With a write-ahead journal, a read begins by taking a lock in shared memory. Failing that
    // call stops each of the reads below before it reaches any data.
    disk.Fail(dw_test::FailingDisk::Call::ShmLock, SQLITE_IOERR_SHMLOCK);
    // Without an exception, the failed HasKey would look like "no such key" and GetInt would give
    // its default of 0, and a game might then overwrite the stored 5.
    const std::vector<std::pair<const char*, std::function<void()>>> reads = {
        {"HasKey", [&] { store.HasKey("coins"); }},
        {"GetInt", [&] { store.GetInt("coins"); }},
        {"GetString", [&] { store.GetString("coins"); }},
        {"Describe", [&] { store.Describe("coins"); }},
        {"Keys", [&] { store.Keys(); }},
    };
    for (const auto& [name, read] : reads) {
        SCOPED_TRACE(name);
        try {
            read();
            ADD_FAILURE() << "no StoreError";
        } catch (const eng::StoreError& error) {
            EXPECT_NE(std::string(error.what()).find(file.string()), std::string::npos) << error.what();
        }
    }
    disk.Heal();
    // The same store object works again once the disk does, without being reopened.
    EXPECT_EQ(store.GetInt("coins"), 5);
}

}  // namespace
