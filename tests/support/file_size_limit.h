#pragma once
// Makes this process's writes fail past a file size, as a full disk makes them fail after
// the first bytes: the way to test that a cut write leaves nothing behind, without root or a
// real full disk. The limit and the signal it raises are put back as they were afterwards.
#include <signal.h>
#include <sys/resource.h>

namespace dwtest {

class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &_before);
        _signalBefore = ::signal(SIGXFSZ, SIG_IGN);  // a write past the limit then fails with EFBIG
        rlimit limit = _before;
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &_before);
        ::signal(SIGXFSZ, _signalBefore);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit _before{};
    void (*_signalBefore)(int) = nullptr;
};

}  // namespace dwtest
