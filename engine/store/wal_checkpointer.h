#pragma once
// Folds a store's write-ahead journal into its main file on a thread of its own, so the
// frame that commits a write never waits for the copying and the disk flushes of a
// checkpoint.
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

struct sqlite3;

namespace eng {

// Attached to the writing connection in place of SQLite's own automatic checkpoint.
// The thread starts with the first checkpoint asked for, has its own connection, and
// runs passive checkpoints only: they never take the write lock, so the writer is never
// held up by them. A checkpoint that finds the file busy is simply tried again after the
// next commit; the journal keeps every write durable meanwhile. The journal starts again
// from its beginning only at a write that finds a checkpoint caught up, so during a burst
// of writes back to back it grows for as long as the burst lasts.
class WalCheckpointer {
public:
    // Checkpoints once the journal of `file` holds at least `pages` pages (SQLite's own
    // default is 1000).
    WalCheckpointer(std::filesystem::path file, int pages);
    // Waits for a checkpoint in progress, then closes the thread's connection.
    ~WalCheckpointer();
    WalCheckpointer(const WalCheckpointer&) = delete;
    WalCheckpointer& operator=(const WalCheckpointer&) = delete;

    // Replaces the automatic checkpoint of `db`, the writer's connection, with this one.
    // `db` must close after this object is destroyed.
    void AttachTo(sqlite3* db);

    // The first failure of the thread, once (it could not open or read the file, or a
    // checkpoint failed for another reason than a busy file), for the writer's thread to
    // report; the thread itself reports nothing, and later failures are retried quietly.
    std::optional<std::string> TakeFailure();

private:
    // Called on the writer's thread after every commit; only wakes the thread.
    void Committed(int journalPages);
    void Run();
    void Fail(std::string message);

    const std::filesystem::path _file;
    const int _pages;
    std::mutex _mutex;
    std::condition_variable _wake;
    bool _wanted = false;   // a checkpoint is asked for; guarded by _mutex
    bool _stopping = false;  // guarded by _mutex
    std::optional<std::string> _failure;  // guarded by _mutex
    bool _failedBefore = false;           // guarded by _mutex
    std::thread _thread;  // started and joined on the writer's thread only
};

}  // namespace eng
