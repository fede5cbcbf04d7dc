#pragma once
// A disk that fails on demand: an SQLite file-system layer over the default one that
// makes one kind of call fail with a chosen code, for tests of what the store does when
// the device, a lock or the file system lets it down. It is the default layer while it
// lives, so stores opened meanwhile use it, and they must close before it goes; one at a
// time, main thread only.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <array>
#include <cstddef>

namespace dw_test {

class FailingDisk {
public:
    enum class Call { Open, Read, Write, Sync, Lock, ShmMap, ShmLock, kCount };

    FailingDisk() {
        _base = sqlite3_vfs_find(nullptr);
        _vfs = *_base;
        _vfs.zName = "dw_failing_disk";
        _vfs.szOsFile = static_cast<int>(sizeof(File)) + _base->szOsFile;
        _vfs.pAppData = this;
        _vfs.xOpen = &Open;
        Codes().fill(SQLITE_OK);
        EXPECT_EQ(sqlite3_vfs_register(&_vfs, 1), SQLITE_OK);
    }
    ~FailingDisk() { sqlite3_vfs_unregister(&_vfs); }
    FailingDisk(const FailingDisk&) = delete;
    FailingDisk& operator=(const FailingDisk&) = delete;

    // From now on every `call` fails with `code` (SQLITE_OK lets it through again).
    void Fail(Call call, int code) { Codes()[static_cast<std::size_t>(call)] = code; }
    void Heal() { Codes().fill(SQLITE_OK); }

private:
    // Our part of a file; the default layer's part follows it in the same allocation.
    struct File {
        sqlite3_file base;
        sqlite3_file* real;
    };

    static std::array<int, static_cast<std::size_t>(Call::kCount)>& Codes() {
        static std::array<int, static_cast<std::size_t>(Call::kCount)> codes{};
        return codes;
    }
    static int Failing(Call call) { return Codes()[static_cast<std::size_t>(call)]; }
    static sqlite3_file* Real(sqlite3_file* f) { return reinterpret_cast<File*>(f)->real; }
    static const sqlite3_io_methods& Of(sqlite3_file* f) { return *Real(f)->pMethods; }

    static int Open(sqlite3_vfs* vfs, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
        auto* self = static_cast<FailingDisk*>(vfs->pAppData);
        auto* ours = reinterpret_cast<File*>(file);
        ours->base.pMethods = nullptr;
        if (const int rc = Failing(Call::Open)) return rc;
        ours->real = reinterpret_cast<sqlite3_file*>(ours + 1);
        const int rc = self->_base->xOpen(self->_base, name, ours->real, flags, outFlags);
        if (ours->real->pMethods != nullptr) ours->base.pMethods = &Methods();
        return rc;
    }

    static const sqlite3_io_methods& Methods() {
        static const sqlite3_io_methods methods = {
            3,
            [](sqlite3_file* f) { return Of(f).xClose(Real(f)); },
            [](sqlite3_file* f, void* out, int n, sqlite3_int64 at) {
                const int rc = Failing(Call::Read);
                return rc ? rc : Of(f).xRead(Real(f), out, n, at);
            },
            [](sqlite3_file* f, const void* in, int n, sqlite3_int64 at) {
                const int rc = Failing(Call::Write);
                return rc ? rc : Of(f).xWrite(Real(f), in, n, at);
            },
            [](sqlite3_file* f, sqlite3_int64 size) { return Of(f).xTruncate(Real(f), size); },
            [](sqlite3_file* f, int flags) {
                const int rc = Failing(Call::Sync);
                return rc ? rc : Of(f).xSync(Real(f), flags);
            },
            [](sqlite3_file* f, sqlite3_int64* size) { return Of(f).xFileSize(Real(f), size); },
            [](sqlite3_file* f, int level) {
                const int rc = Failing(Call::Lock);
                return rc ? rc : Of(f).xLock(Real(f), level);
            },
            [](sqlite3_file* f, int level) { return Of(f).xUnlock(Real(f), level); },
            [](sqlite3_file* f, int* out) { return Of(f).xCheckReservedLock(Real(f), out); },
            [](sqlite3_file* f, int op, void* arg) { return Of(f).xFileControl(Real(f), op, arg); },
            [](sqlite3_file* f) { return Of(f).xSectorSize(Real(f)); },
            [](sqlite3_file* f) { return Of(f).xDeviceCharacteristics(Real(f)); },
            [](sqlite3_file* f, int region, int size, int extend, void volatile** out) {
                const int rc = Failing(Call::ShmMap);
                return rc ? rc : Of(f).xShmMap(Real(f), region, size, extend, out);
            },
            [](sqlite3_file* f, int offset, int n, int flags) {
                // Unlocking always goes through, or SQLite would be left holding locks.
                const int rc = (flags & SQLITE_SHM_UNLOCK) ? SQLITE_OK : Failing(Call::ShmLock);
                return rc ? rc : Of(f).xShmLock(Real(f), offset, n, flags);
            },
            [](sqlite3_file* f) { Of(f).xShmBarrier(Real(f)); },
            [](sqlite3_file* f, int deleteFlag) { return Of(f).xShmUnmap(Real(f), deleteFlag); },
            [](sqlite3_file* f, sqlite3_int64 at, int n, void** out) { return Of(f).xFetch(Real(f), at, n, out); },
            [](sqlite3_file* f, sqlite3_int64 at, void* p) { return Of(f).xUnfetch(Real(f), at, p); },
        };
        return methods;
    }

    sqlite3_vfs* _base = nullptr;
    sqlite3_vfs _vfs{};
};

}  // namespace dw_test
