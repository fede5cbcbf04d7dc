#include "engine/store/wal_checkpointer.h"

#include <sqlite3.h>

#include <exception>
#include <utility>

namespace eng {

WalCheckpointer::WalCheckpointer(std::filesystem::path file, int pages) : _file(std::move(file)), _pages(pages) {}

WalCheckpointer::~WalCheckpointer() {
    {
        const std::lock_guard lock(_mutex);
        _stopping = true;
    }
    _wake.notify_one();
    if (_thread.joinable()) _thread.join();
}

void WalCheckpointer::AttachTo(sqlite3* db) {
    // The hook takes the place of SQLite's automatic checkpoint, which would run inside
    // the commit on the writer's thread; switching that off first says so plainly.
    sqlite3_wal_autocheckpoint(db, 0);
    sqlite3_wal_hook(
        db,
        [](void* self, sqlite3*, const char*, int pages) {
            // Nothing may be thrown through SQLite's C frames; the commit itself has succeeded.
            try {
                static_cast<WalCheckpointer*>(self)->Committed(pages);
            } catch (const std::exception& e) {
                static_cast<WalCheckpointer*>(self)->Fail(
                    std::string("the background checkpoint cannot start: ") + e.what() +
                    "; the writes stay safe in the journal, which is folded in when the store closes");
            }
            return SQLITE_OK;
        },
        this);
}

std::optional<std::string> WalCheckpointer::TakeFailure() {
    const std::lock_guard lock(_mutex);
    return std::exchange(_failure, std::nullopt);
}

void WalCheckpointer::Committed(int journalPages) {
    if (journalPages < _pages) return;
    {
        const std::lock_guard lock(_mutex);
        if (_wanted) return;  // the thread has not got round to the last request yet
        _wanted = true;
    }
    // Started on first need: most stores (tools, tests) never grow a journal this long.
    if (!_thread.joinable()) _thread = std::thread([this] { Run(); });
    _wake.notify_one();
}

void WalCheckpointer::Fail(std::string message) {
    const std::lock_guard lock(_mutex);
    // Once is enough: a device that fails every checkpoint would otherwise fill the log.
    if (_failedBefore) return;
    _failedBefore = true;
    _failure = std::move(message);
}

void WalCheckpointer::Run() {
    sqlite3* db = nullptr;
    // No create flag: the writer made the file; if it is gone, there is nothing to fold.
    if (const int rc = sqlite3_open_v2(_file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr); rc != SQLITE_OK) {
        Fail("the journal cannot be folded in by the background checkpoint: " +
             std::string(db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(rc)) +
             "; the writes stay safe in the journal, which is folded in when the store closes");
        sqlite3_close_v2(db);
        return;
    }
    // A connection that has never read the file has not opened its journal, and a
    // checkpoint on it would quietly do nothing.
    if (const int rc = sqlite3_exec(db, "PRAGMA schema_version", nullptr, nullptr, nullptr); rc != SQLITE_OK) {
        Fail("the background checkpoint cannot read the file: " + std::string(sqlite3_errmsg(db)) +
             "; the writes stay safe in the journal, which is folded in when the store closes");
        sqlite3_close_v2(db);
        return;
    }
    std::unique_lock lock(_mutex);
    for (;;) {
        _wake.wait(lock, [this] { return _wanted || _stopping; });
        if (_stopping) break;
        lock.unlock();
        const int rc = sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
        // Busy: another checkpoint (an explicit save) is running; the next commit asks again.
        if (rc != SQLITE_OK && (rc & 0xff) != SQLITE_BUSY) {
            Fail("the background checkpoint failed: " + std::string(sqlite3_errmsg(db)) +
                 "; the writes stay safe in the journal");
        }
        lock.lock();
        _wanted = false;
    }
    lock.unlock();
    sqlite3_close_v2(db);
}

}  // namespace eng
