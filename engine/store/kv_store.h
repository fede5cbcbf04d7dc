#pragma once
// The player's persistent settings and progress: integers and strings by key,
// kept in one SQLite file that survives the process being killed at any moment.
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

// The store cannot be opened, read or written; the message names the file, what went
// wrong and what to do about it. Whenever it is thrown the file is left as it was.
class StoreError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Persistent store of integer and string values by key, one SQLite file.
// Every write is committed on its own, so a killed process loses at most the
// write in flight. Keys are arbitrary byte strings. Use from one thread at a
// time; a moved-from store may only be destroyed or assigned to. The journal is
// folded into the main file on a thread of the store's own, so no write waits
// for that.
class KeyValueStore {
public:
    // Opens (creating with mode 0600 if needed) the store at `path`. Only a file
    // that SQLite reports as not a database or as damaged, or whose table is not
    // the store's, is moved aside to "<path>.corrupt-<unix seconds>" and replaced
    // by a fresh store; `Recovery()` and `onWarning` tell why and where it went.
    // Everything else throws StoreError and leaves the file untouched: a file or
    // folder this user cannot read or write, a read-only file system, a lock held
    // by another program, a full disk, a device error, a store written by a newer
    // version of the game, and any failure SQLite does not pin on the file.
    // `onWarning` also hears about stored values of the wrong type; nothing is printed.
    explicit KeyValueStore(std::filesystem::path path, std::function<void(const std::string&)> onWarning = {});
    ~KeyValueStore();
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;
    KeyValueStore(KeyValueStore&&) noexcept;
    KeyValueStore& operator=(KeyValueStore&&) noexcept;

    // Reads throw StoreError when the file cannot be read (a device error, a lock):
    // a failed read is never taken for an absent key.

    // Whether `key` holds a value of any type.
    bool HasKey(std::string_view key) const;
    // The integer at `key`; `defaultValue` when absent. A value of another type (a
    // string, a real, a blob) or beyond the int range also gives `defaultValue`, with a
    // warning naming the key; the stored value stays until the key is written.
    int GetInt(std::string_view key, int defaultValue = 0) const;
    // The string at `key`; `defaultValue` when absent. A value of another type gives
    // `defaultValue` with a warning naming the key, and stays stored as it is.
    std::string GetString(std::string_view key, std::string_view defaultValue = "") const;
    // What `key` holds, for messages: 7, "High" (quoted, cut short), 1.5, "a blob of
    // 2 bytes" or "nothing"; never warns.
    std::string Describe(std::string_view key) const;

    // Stores `value` at `key`, replacing whatever value of either type was there.
    // Throws StoreError when the write cannot be committed (e.g. disk full).
    void SetInt(std::string_view key, int value);
    void SetString(std::string_view key, std::string_view value);
    // Removes `key` if present. Throws StoreError when the write fails.
    void DeleteKey(std::string_view key);
    // Removes every key. Throws StoreError when the write fails.
    void DeleteAll();

    // Folds the write-ahead journal into the main file, e.g. before the app goes
    // to the background. Writes are already durable without it.
    void Save();

    // Every key, sorted bytewise; for tools and tests.
    std::vector<std::string> Keys() const;
    // The store file.
    const std::filesystem::path& Path() const;
    // Why and where the file was moved aside at open; empty if it was not.
    std::optional<std::string> Recovery() const;

private:
    struct Impl;
    // The open store; throws InvalidOperationException on a moved-from one.
    Impl& Self() const;
    std::unique_ptr<Impl> _impl;
};

// Where the game keeps its store inside the per-user data directory.
std::filesystem::path DefaultStoreFile(const std::filesystem::path& dataDir);

}  // namespace eng
