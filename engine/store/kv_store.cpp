#include "engine/store/kv_store.h"

#include <fcntl.h>
#include <sqlite3.h>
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

namespace eng {

namespace fs = std::filesystem;

namespace {

// Bumped when the table layout changes; files from a newer game are not ours to rewrite.
constexpr int kSchemaVersion = 1;
// Long enough to ride out a tool or a second game instance holding the write lock.
constexpr int kBusyTimeoutMs = 3000;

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

// What the player or developer can do about a failed SQLite call.
std::string FixFor(int rc) {
    switch (rc & 0xff) {
    case SQLITE_FULL: return "free some storage space and try again";
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return "close the other program or game instance using this file";
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_AUTH:
    case SQLITE_CANTOPEN: return "make the file and its directory writable by this user";
    case SQLITE_NOMEM: return "free some memory and try again";
    case SQLITE_IOERR: return "check the storage device";
    default: return "move the file away and start again";
    }
}

// Failures that mean the file is not a usable store, as opposed to the device or another
// process being in the way; only the former justify moving the file aside.
bool FileIsToBlame(int rc) {
    switch (rc & 0xff) {
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
    case SQLITE_CANTOPEN:
    case SQLITE_FORMAT:
    case SQLITE_ERROR:
    case SQLITE_MISMATCH: return true;
    default: return false;
    }
}

std::string SqliteMessage(sqlite3* db, int rc) { return db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(rc); }

OpenResult FromSqlite(sqlite3* db, int rc, const std::string& doing) {
    std::string reason = doing + " failed: " + SqliteMessage(db, rc);
    if (FileIsToBlame(rc)) return BadFile(std::move(reason));
    return Fatal(reason + "; " + FixFor(rc));
}

// A key as it appears in messages: quoted, control bytes escaped, long keys cut short.
std::string DescribeKey(std::string_view key) {
    constexpr std::size_t kShown = 60;
    std::size_t cut = key.size();
    if (cut > kShown) {
        cut = kShown;
        while (cut > 0 && (static_cast<unsigned char>(key[cut]) & 0xC0) == 0x80) --cut;  // keep UTF-8 whole
    }
    std::string out = "key \"";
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

    Impl() = default;
    Impl(const Impl&) = delete;
    Impl& operator=(const Impl&) = delete;
    ~Impl() { Close(); }

    std::string Where() const { return "save store '" + path.string() + "'"; }

    void Warn(const std::string& message) const {
        if (onWarning) onWarning(message);
    }

    void Close() {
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
        if (fileVersion > kSchemaVersion)
            return BadFile("it was written by a newer version of the game (schema " + version + ")");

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
        if (!fs::exists(status)) {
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

    bool Lookup(sqlite3_stmt* statement, std::string_view key) const {
        int rc = BindText(statement, 1, key);
        if (rc == SQLITE_OK) rc = sqlite3_step(statement);
        if (rc == SQLITE_ROW) return true;
        if (rc != SQLITE_DONE)
            Warn(Where() + ": cannot read " + DescribeKey(key) + ": " + SqliteMessage(db, rc) + "; using the default");
        return false;
    }

    // Steps an already bound write; a write that did not commit must not pass silently.
    void Commit(sqlite3_stmt* statement, int bindResult, const std::string& what) {
        const int rc = bindResult == SQLITE_OK ? sqlite3_step(statement) : bindResult;
        if (rc != SQLITE_DONE)
            throw StoreError(Where() + ": cannot " + what + ": " + SqliteMessage(db, rc) + "; " + FixFor(rc));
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
    if (type == SQLITE_TEXT) return defaultValue;
    if (type != SQLITE_INTEGER) {
        s.Warn(s.Where() + ": " + DescribeKey(key) + " holds " + TypeName(type) + ", not an integer or string" +
               "; using the default");
        return defaultValue;
    }
    const sqlite3_int64 value = sqlite3_column_int64(s.get, 0);
    if (value < INT_MIN || value > INT_MAX) {
        s.Warn(s.Where() + ": " + DescribeKey(key) + " holds " + std::to_string(value) +
               ", outside the integer range; using the default");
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
    if (type != SQLITE_INTEGER) {
        s.Warn(s.Where() + ": " + DescribeKey(key) + " holds " + TypeName(type) + ", not an integer or string" +
               "; using the default");
    }
    return std::string(defaultValue);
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
