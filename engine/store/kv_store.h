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

// The store file cannot be opened, created or written; the message names the
// file and what to do about it.
class StoreError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Persistent store of integer and string values by key, one SQLite file.
// Every write is committed on its own, so a killed process loses at most the
// write in flight. Keys are arbitrary byte strings. Use from one thread at a
// time; a moved-from store may only be destroyed or assigned to.
class KeyValueStore {
public:
    // Opens (creating with mode 0600 if needed) the store at `path`. A file that
    // is not a usable store is moved aside to "<path>.corrupt-<unix seconds>"
    // and a fresh store is created; `Recovery()` and `onWarning` tell why and
    // where it went. `onWarning` also hears about bad stored values; nothing is
    // printed. Throws StoreError when no usable store can be had at `path`.
    explicit KeyValueStore(std::filesystem::path path, std::function<void(const std::string&)> onWarning = {});
    ~KeyValueStore();
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;
    KeyValueStore(KeyValueStore&&) noexcept;
    KeyValueStore& operator=(KeyValueStore&&) noexcept;

    // Whether `key` holds a value of any type.
    bool HasKey(std::string_view key) const;
    // The integer at `key`; `defaultValue` when absent, stored as a string, or
    // unreadable (the last also goes to onWarning naming the key).
    int GetInt(std::string_view key, int defaultValue = 0) const;
    // The string at `key`; `defaultValue` when absent, stored as an integer, or
    // unreadable (the last also goes to onWarning naming the key).
    std::string GetString(std::string_view key, std::string_view defaultValue = "") const;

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
