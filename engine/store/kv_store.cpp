#include "engine/store/kv_store.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <initializer_list>
#include <utility>

#include "engine/exceptions.h"
#include "engine/store/wal_checkpointer.h"

namespace eng {

namespace fs = std::filesystem;

namespace {

// Bumped when the table layout changes; files from a newer game are not ours to rewrite.
constexpr int kSchemaVersion = 1;
// Long enough to ride out a tool or a second game instance holding the write lock.
constexpr int kBusyTimeoutMs = 3000;
// Journal pages before the background checkpoint runs; SQLite's own automatic default.
constexpr int kCheckpointPages = 1000;

// No declared type on `value`: the column keeps integers and text exactly as given,
// where a typed column would turn the string "12" into the integer 12.
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS kv(key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID";

// What went wrong opening the file, and whether the file itself is to blame.
struct OpenResult {
    enum class Kind { Open, BadFile, Fatal };
    Kind kind = Kind::Open;
    std::string reason;
};

OpenResult Opened() { return {}; }
OpenResult BadFile(std::string reason) { return {OpenResult::Kind::BadFile, std::move(reason)}; }
OpenResult Fatal(std::string reason) { return {OpenResult::Kind::Fatal, std::move(reason)}; }

// What the player or developer can do about a failed SQLite call; the file is always
// left as it was when one of these is shown.
std::string FixFor(int rc) {
    switch (rc & 0xff) {
    case SQLITE_FULL: return "free some storage space and start the game again";
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    case SQLITE_PROTOCOL: return "close the other program or game instance using this file, then start the game again";
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_AUTH:
    case SQLITE_CANTOPEN: return "make the file and its folder readable and writable by this user";
    case SQLITE_NOMEM: return "free some memory and try again";
    case SQLITE_IOERR: return "check the storage device, then start the game again";
    case SQLITE_TOOBIG:
    case SQLITE_NOLFS: return "the file is larger than this system allows; move it to other storage";
    default: return "start the game again; if this keeps happening, move the file away to start afresh";
    }
}

// Only SQLite's own verdict on the content justifies moving a file aside: not a
// database, or a damaged one. CANTOPEN, READONLY, PERM, BUSY, LOCKED, FULL and IOERR
// are about access, other programs or the device. The catch-all ERROR is not pinned on
// the file either: at open it comes from a failed call, an "unsupported file format"
// (a newer SQLite) or an access problem SQLite did not name; a missing or foreign table
// is found by the layout check instead. MISMATCH (a value for a rowid) and FORMAT
// (unused by SQLite) cannot come from reading a store, so they stay refusals too.
bool FileIsToBlame(int rc) {
    switch (rc & 0xff) {
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT: return true;
    default: return false;
    }
}

std::string SqliteMessage(sqlite3* db, int rc) { return db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(rc); }

OpenResult FromSqlite(sqlite3* db, int rc, const std::string& doing) {
    std::string reason = doing + " failed: " + SqliteMessage(db, rc);
    if (FileIsToBlame(rc)) return BadFile(std::move(reason));
    return Fatal(reason + "; " + FixFor(rc));
}

// Text as it appears in messages: quoted, control bytes escaped, long text cut short.
std::string Quoted(std::string_view key) {
    constexpr std::size_t kShown = 60;
    std::size_t cut = key.size();
    if (cut > kShown) {
        cut = kShown;
        while (cut > 0 && (static_cast<unsigned char>(key[cut]) & 0xC0) == 0x80) --cut;  // keep UTF-8 whole
    }
    std::string out = "\"";
    for (char ch : key.substr(0, cut)) {
        const auto c = static_cast<unsigned char>(ch);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += ch;
        } else if (c < 0x20 || c == 0x7f) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02x", c);
            out += hex;
        } else {
            out += ch;
        }
    }
    out += '"';
    if (cut < key.size()) out += "... (" + std::to_string(key.size()) + " bytes)";
    return out;
}

std::string DescribeKey(std::string_view key) { return "key " + Quoted(key); }

const char* TypeName(int type) {
    switch (type) {
    case SQLITE_INTEGER: return "an integer";
    case SQLITE_FLOAT: return "a floating-point number";
    case SQLITE_TEXT: return "a string";
    case SQLITE_BLOB: return "a blob";
    default: return "null";
    }
}

// Binds a string without copying; the caller steps before the view goes away.
int BindText(sqlite3_stmt* statement, int index, std::string_view text) {
    // An empty view may have a null data pointer, which SQLite would store as NULL, not "".
    return sqlite3_bind_text64(statement, index, text.data() != nullptr ? text.data() : "", text.size(), SQLITE_STATIC,
                               SQLITE_UTF8);
}

std::string ColumnText(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    const int size = sqlite3_column_bytes(statement, column);
    return text != nullptr ? std::string(text, static_cast<std::size_t>(size)) : std::string();
}

// Resets a prepared statement when the call using it ends, so no read transaction
// stays open (an open one would stall checkpoints) and no binding outlives its data.
class StatementUse {
public:
    explicit StatementUse(sqlite3_stmt* statement) : _statement(statement) {}
    ~StatementUse() {
        sqlite3_reset(_statement);
        sqlite3_clear_bindings(_statement);
    }
    StatementUse(const StatementUse&) = delete;
    StatementUse& operator=(const StatementUse&) = delete;

private:
    sqlite3_stmt* _statement;
};

// Whether this user may read and write `file` and create the journal files beside it. Asked
// of the system before SQLite is, so a file the user cannot open is never taken for a
// damaged one. Empty when all is well, else the problem and its fix.
std::string AccessProblem(const fs::path& file) {
    const auto problem = [](const std::string& what, int error, const fs::path& at) {
        struct stat info {};
        std::string owner;
        if (::stat(at.c_str(), &info) == 0) {
            char mode[8];
            std::snprintf(mode, sizeof mode, "%04o", static_cast<unsigned>(info.st_mode & 07777));
            owner = " (owner uid " + std::to_string(info.st_uid) + ", mode " + mode + "; this user is uid " +
                    std::to_string(::geteuid()) + ")";
        }
        if (error == EROFS) {
            return what + ": the file system is read-only" + owner +
                   "; keep the game's data on writable storage (see --data-dir)";
        }
        return what + ": " + std::strerror(error) + owner +
               "; give this user read and write access to it (chown or chmod), or run the game as its owner";
    };
    if (::access(file.c_str(), R_OK | W_OK) != 0) {
        const int error = errno;
        return problem(::access(file.c_str(), R_OK) != 0 ? "this user cannot read it" : "this user cannot write it",
                       error, file);
    }
    const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
    if (::access(folder.c_str(), W_OK | X_OK) != 0) {
        const int error = errno;
        return problem("its folder '" + folder.string() + "' does not let this user create the journal beside it",
                       error, folder);
    }
    return {};
}

bool Occupied(const fs::path& path) {
    std::error_code ignored;
    return fs::symlink_status(path, ignored).type() != fs::file_type::not_found;
}

}  // namespace

struct KeyValueStore::Impl {
    fs::path path;
    std::function<void(const std::string&)> onWarning;
    std::optional<std::string> recovery;
    long long fileVersion = 0;
    sqlite3* db = nullptr;
    sqlite3_stmt* get = nullptr;
    sqlite3_stmt* set = nullptr;
    sqlite3_stmt* remove = nullptr;
    sqlite3_stmt* removeAll = nullptr;
    sqlite3_stmt* keys = nullptr;
    std::unique_ptr<WalCheckpointer> checkpointer;  // goes before db: its connection must not be the last

    Impl() = default;
    Impl(const Impl&) = delete;
    Impl& operator=(const Impl&) = delete;
    ~Impl() { Close(); }

    std::string Where() const { return "save store '" + path.string() + "'"; }

    void Warn(const std::string& message) const {
        if (onWarning) onWarning(message);
    }

    void Close() {
        checkpointer.reset();
        for (sqlite3_stmt** statement : {&get, &set, &remove, &removeAll, &keys}) {
            sqlite3_finalize(*statement);
            *statement = nullptr;
        }
        // The last connection to close folds the journal into the main file by itself.
        sqlite3_close_v2(db);
        db = nullptr;
    }

    int Exec(const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }

    // Runs a one-row pragma and hands back its first column.
    int QueryOne(const char* sql, std::string& text) {
        sqlite3_stmt* statement = nullptr;
        int rc = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
        if (rc == SQLITE_OK) {
            rc = sqlite3_step(statement);
            if (rc == SQLITE_ROW) {
                text = ColumnText(statement, 0);
                rc = SQLITE_OK;
            }
        }
        sqlite3_finalize(statement);
        return rc;
    }

    // Reads before anything is written, so a file that turns out bad is moved aside unchanged.
    OpenResult CheckExisting() {
        sqlite3_stmt* statement = nullptr;
        int rc = sqlite3_prepare_v2(db, "PRAGMA integrity_check(5)", -1, &statement, nullptr);
        std::string problems;
        while (rc == SQLITE_OK || rc == SQLITE_ROW) {
            rc = sqlite3_step(statement);
            if (rc != SQLITE_ROW) break;
            std::string line = ColumnText(statement, 0);
            std::replace(line.begin(), line.end(), '\n', ' ');  // keep the message on one line
            if (line != "ok") problems += (problems.empty() ? "" : "; ") + line;
        }
        sqlite3_finalize(statement);
        if (rc != SQLITE_DONE) return FromSqlite(db, rc, "reading it");
        if (!problems.empty()) return BadFile("it failed the integrity check: " + problems);

        std::string version;
        rc = QueryOne("PRAGMA user_version", version);
        if (rc != SQLITE_OK) return FromSqlite(db, rc, "reading its version");
        fileVersion = std::stoll(version);
        if (fileVersion > kSchemaVersion) {
            return Fatal("it was written by a newer version of the game (schema " + version +
                         ", this version knows schema " + std::to_string(kSchemaVersion) +
                         "); update the game to go on with this save, which was left as it is");
        }

        rc = sqlite3_prepare_v2(db, "SELECT name, lower(type), pk FROM pragma_table_info('kv') ORDER BY cid", -1,
                                &statement, nullptr);
        std::string layout;
        while (rc == SQLITE_OK || rc == SQLITE_ROW) {
            rc = sqlite3_step(statement);
            if (rc != SQLITE_ROW) break;
            layout += (layout.empty() ? "" : ", ") + ColumnText(statement, 0) + " " + ColumnText(statement, 1) +
                      (sqlite3_column_int(statement, 2) != 0 ? " primary key" : "");
        }
        sqlite3_finalize(statement);
        if (rc != SQLITE_DONE) return FromSqlite(db, rc, "reading its layout");
        // A missing table is fine (created next); any other layout is someone else's data.
        if (!layout.empty() && layout != "key text primary key, value ")
            return BadFile("its table kv has an unexpected layout (" + layout + ")");
        return Opened();
    }

    OpenResult Prepare(const char* sql, sqlite3_stmt*& statement) {
        const int rc = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr);
        return rc == SQLITE_OK ? Opened() : FromSqlite(db, rc, "preparing its statements");
    }

    OpenResult TryOpen() {
        std::error_code ec;
        const fs::file_status status = fs::status(path, ec);
        if (fs::is_directory(status)) return Fatal("it is a directory; remove it or choose another file name");
        if (fs::exists(status)) {
            if (std::string problem = AccessProblem(path); !problem.empty()) return Fatal(problem);
        } else {
            // SQLite would create the file world-readable; it holds the player's data, so owner only.
            // The journal files SQLite creates later copy this mode.
            const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
            if (fd < 0 && errno != EEXIST) {
                return Fatal(std::string("it cannot be created: ") + std::strerror(errno) +
                             "; make sure its directory exists and is writable, or choose another location");
            }
            if (fd >= 0) ::close(fd);
        }

        // No SQLITE_OPEN_CREATE: if the file vanished since, failing beats creating it with the wrong mode.
        int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
        if (rc != SQLITE_OK) return FromSqlite(db, rc, "opening it");
        sqlite3_extended_result_codes(db, 1);
        sqlite3_busy_timeout(db, kBusyTimeoutMs);
        // SQLite quietly falls back to read-only; every later write would then fail.
        if (sqlite3_db_readonly(db, "main") == 1)
            return Fatal("it is read-only; make the file and its directory writable by this user");

        if (OpenResult checked = CheckExisting(); checked.kind != OpenResult::Kind::Open) return checked;

        // The write-ahead journal keeps the main file consistent when the process is killed
        // mid-write; NORMAL sync is safe with it and avoids a flush on every commit.
        std::string mode;
        rc = QueryOne("PRAGMA journal_mode=WAL", mode);
        if (rc != SQLITE_OK) return FromSqlite(db, rc, "switching it to the write-ahead journal");
        if (mode != "wal")
            Warn(Where() + ": the write-ahead journal is unavailable here (journal mode is " + mode +
                 "); writes are still safe but slower");
        if ((rc = Exec("PRAGMA synchronous=NORMAL")) != SQLITE_OK) return FromSqlite(db, rc, "setting it up");
        if ((rc = Exec(kCreateTable)) != SQLITE_OK) return FromSqlite(db, rc, "creating its table");
        if (fileVersion == 0) {
            const std::string stamp = "PRAGMA user_version=" + std::to_string(kSchemaVersion);
            if ((rc = Exec(stamp.c_str())) != SQLITE_OK) return FromSqlite(db, rc, "setting its version");
        }

        for (auto [sql, statement] : {
                 std::pair{"SELECT value FROM kv WHERE key = ?1", &get},
                 std::pair{"INSERT INTO kv(key, value) VALUES(?1, ?2) "
                           "ON CONFLICT(key) DO UPDATE SET value = excluded.value",
                           &set},
                 std::pair{"DELETE FROM kv WHERE key = ?1", &remove},
                 std::pair{"DELETE FROM kv", &removeAll},
                 std::pair{"SELECT key FROM kv ORDER BY key", &keys},
             }) {
            if (OpenResult prepared = Prepare(sql, *statement); prepared.kind != OpenResult::Kind::Open)
                return prepared;
        }
        if (mode == "wal") {
            checkpointer = std::make_unique<WalCheckpointer>(path, kCheckpointPages);
            checkpointer->AttachTo(db);
        }
        return Opened();
    }

    // Moves the bad file and its journals to one free "<path>.corrupt-<seconds>" name, so it can
    // be inspected later and a stale journal is never replayed into the fresh store.
    fs::path MoveAside() {
        const std::string base = path.string() + ".corrupt-" + std::to_string(std::time(nullptr));
        static constexpr const char* kJournals[] = {"-wal", "-shm", "-journal"};
        const auto taken = [&](const std::string& candidate) {
            if (Occupied(candidate)) return true;
            for (const char* suffix : kJournals)
                if (Occupied(candidate + suffix)) return true;
            return false;
        };
        std::string target = base;
        for (int n = 2; taken(target); ++n) target = base + "-" + std::to_string(n);

        const auto move = [&](const fs::path& from, const fs::path& to) {
            std::error_code ec;
            fs::rename(from, to, ec);
            if (ec) {
                throw StoreError(Where() + " is unusable and could not be moved aside to '" + to.string() +
                                 "': " + ec.message() + "; make its directory writable or move the file away");
            }
        };
        // Journals first: a fresh store next to a leftover journal would replay it.
        for (const char* suffix : kJournals) {
            const fs::path journal = path.string() + suffix;
            if (Occupied(journal)) move(journal, target + suffix);
        }
        move(path, target);
        return target;
    }

    // Whether `key` has a row; a failed read throws, since a caller taking it for an absent
    // key would start from defaults and write them over the stored value.
    bool Lookup(sqlite3_stmt* statement, std::string_view key) const {
        int rc = BindText(statement, 1, key);
        if (rc == SQLITE_OK) rc = sqlite3_step(statement);
        if (rc == SQLITE_ROW) return true;
        if (rc != SQLITE_DONE) {
            throw StoreError(Where() + ": cannot read " + DescribeKey(key) + ": " + SqliteMessage(db, rc) + "; " +
                             FixFor(rc));
        }
        return false;
    }

    void WarnWrongType(std::string_view key, int type, const char* wanted) const {
        Warn(Where() + ": " + DescribeKey(key) + " holds " + TypeName(type) + ", not " + wanted +
             "; using the default, and the stored value stays until the game writes this key");
    }

    // Steps an already bound write; a write that did not commit must not pass silently.
    void Commit(sqlite3_stmt* statement, int bindResult, const std::string& what) {
        const int rc = bindResult == SQLITE_OK ? sqlite3_step(statement) : bindResult;
        if (rc != SQLITE_DONE)
            throw StoreError(Where() + ": cannot " + what + ": " + SqliteMessage(db, rc) + "; " + FixFor(rc));
        // The checkpoint thread may not log; its news comes out here, on the writer's thread.
        if (checkpointer) {
            if (auto failure = checkpointer->TakeFailure()) Warn(Where() + ": " + *failure);
        }
    }
};

KeyValueStore::KeyValueStore(fs::path path, std::function<void(const std::string&)> onWarning)
    : _impl(std::make_unique<Impl>()) {
    Impl& s = *_impl;
    s.path = std::move(path);
    s.onWarning = std::move(onWarning);

    const OpenResult first = s.TryOpen();
    if (first.kind == OpenResult::Kind::Open) return;
    s.Close();
    if (first.kind == OpenResult::Kind::Fatal) throw StoreError(s.Where() + " cannot be used: " + first.reason);

    const fs::path moved = s.MoveAside();
    s.recovery = s.Where() + " could not be used (" + first.reason + "); it was moved to '" + moved.string() +
                 "' and a fresh store was created";
    s.Warn(*s.recovery);

    const OpenResult fresh = s.TryOpen();
    if (fresh.kind != OpenResult::Kind::Open) {
        s.Close();
        throw StoreError(s.Where() + ": the unusable file was moved to '" + moved.string() +
                         "', but a fresh store cannot be created either: " + fresh.reason);
    }
}

KeyValueStore::~KeyValueStore() = default;
KeyValueStore::KeyValueStore(KeyValueStore&&) noexcept = default;
KeyValueStore& KeyValueStore::operator=(KeyValueStore&&) noexcept = default;

KeyValueStore::Impl& KeyValueStore::Self() const {
    if (!_impl) throw InvalidOperationException("KeyValueStore was moved from; use the store it was moved into");
    return *_impl;
}

bool KeyValueStore::HasKey(std::string_view key) const {
    Impl& s = Self();
    StatementUse use(s.get);
    return s.Lookup(s.get, key);
}

int KeyValueStore::GetInt(std::string_view key, int defaultValue) const {
    Impl& s = Self();
    StatementUse use(s.get);
    if (!s.Lookup(s.get, key)) return defaultValue;
    const int type = sqlite3_column_type(s.get, 0);
    if (type != SQLITE_INTEGER) {
        s.WarnWrongType(key, type, "an integer");
        return defaultValue;
    }
    const sqlite3_int64 value = sqlite3_column_int64(s.get, 0);
    if (value < INT_MIN || value > INT_MAX) {
        s.Warn(s.Where() + ": " + DescribeKey(key) + " holds " + std::to_string(value) +
               ", outside the integer range; using the default, and the stored value stays until the game "
               "writes this key");
        return defaultValue;
    }
    return static_cast<int>(value);
}

std::string KeyValueStore::GetString(std::string_view key, std::string_view defaultValue) const {
    Impl& s = Self();
    StatementUse use(s.get);
    if (!s.Lookup(s.get, key)) return std::string(defaultValue);
    const int type = sqlite3_column_type(s.get, 0);
    if (type == SQLITE_TEXT) return ColumnText(s.get, 0);
    s.WarnWrongType(key, type, "a string");
    return std::string(defaultValue);
}

std::string KeyValueStore::Describe(std::string_view key) const {
    Impl& s = Self();
    StatementUse use(s.get);
    if (!s.Lookup(s.get, key)) return "nothing";
    switch (sqlite3_column_type(s.get, 0)) {
    case SQLITE_INTEGER: return std::to_string(sqlite3_column_int64(s.get, 0));
    case SQLITE_FLOAT: return ColumnText(s.get, 0);
    case SQLITE_TEXT: return Quoted(ColumnText(s.get, 0));
    case SQLITE_BLOB: return "a blob of " + std::to_string(sqlite3_column_bytes(s.get, 0)) + " bytes";
    default: return "null";
    }
}

void KeyValueStore::SetInt(std::string_view key, int value) {
    Impl& s = Self();
    StatementUse use(s.set);
    int rc = BindText(s.set, 1, key);
    if (rc == SQLITE_OK) rc = sqlite3_bind_int(s.set, 2, value);
    s.Commit(s.set, rc, "write " + DescribeKey(key));
}

void KeyValueStore::SetString(std::string_view key, std::string_view value) {
    Impl& s = Self();
    StatementUse use(s.set);
    int rc = BindText(s.set, 1, key);
    if (rc == SQLITE_OK) rc = BindText(s.set, 2, value);
    s.Commit(s.set, rc, "write " + DescribeKey(key));
}

void KeyValueStore::DeleteKey(std::string_view key) {
    Impl& s = Self();
    StatementUse use(s.remove);
    s.Commit(s.remove, BindText(s.remove, 1, key), "delete " + DescribeKey(key));
}

void KeyValueStore::DeleteAll() {
    Impl& s = Self();
    StatementUse use(s.removeAll);
    s.Commit(s.removeAll, SQLITE_OK, "delete every key");
}

void KeyValueStore::Save() {
    Impl& s = Self();
    const int rc = sqlite3_wal_checkpoint_v2(s.db, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    if ((rc & 0xff) == SQLITE_BUSY) {
        // Another connection is reading; the writes are durable in the journal and get folded later.
        s.Warn(s.Where() + ": the journal could not be folded in now because the file is in use; it will be later");
        return;
    }
    if (rc != SQLITE_OK) throw StoreError(s.Where() + ": cannot save: " + SqliteMessage(s.db, rc) + "; " + FixFor(rc));
}

std::vector<std::string> KeyValueStore::Keys() const {
    Impl& s = Self();
    StatementUse use(s.keys);
    std::vector<std::string> keys;
    int rc;
    while ((rc = sqlite3_step(s.keys)) == SQLITE_ROW) keys.push_back(ColumnText(s.keys, 0));
    if (rc != SQLITE_DONE)
        throw StoreError(s.Where() + ": cannot list keys: " + SqliteMessage(s.db, rc) + "; " + FixFor(rc));
    return keys;
}

const fs::path& KeyValueStore::Path() const { return Self().path; }

std::optional<std::string> KeyValueStore::Recovery() const { return Self().recovery; }

fs::path DefaultStoreFile(const fs::path& dataDir) { return dataDir / "save.db"; }

}  // namespace eng
