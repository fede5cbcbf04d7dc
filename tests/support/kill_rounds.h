#pragma once
// Kill tests: a child process writes a stream of increasing values and reports each one
// it completed through a pipe; the parent kills it with SIGKILL at varying points and
// checks what survived.
#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace dw_test {

// Reads one int from `fd`; false at the end of the stream.
inline bool ReadReportedInt(int fd, int& value) {
    char* out = reinterpret_cast<char*>(&value);
    std::size_t got = 0;
    while (got < sizeof value) {
        const ssize_t n = ::read(fd, out + got, sizeof value - got);
        if (n <= 0) return false;
        got += static_cast<std::size_t>(n);
    }
    return true;
}

// Writes one int to `fd`; the child exits with code 3 when the parent is gone.
inline void ReportInt(int fd, int value) {
    if (::write(fd, &value, sizeof value) != static_cast<ssize_t>(sizeof value)) ::_exit(3);
}

// Runs `rounds` children. `child(reportFd)` never returns; round r is killed after
// 1 + (r * stride) % spread reports, so kills land at different points of a write.
// `check(lastCompleted)` then runs in the parent with the last value reported before the
// kill (or what the previous check found, `start` at first) and returns what it found
// stored, the next round's starting point.
inline void RunKillRounds(int rounds, int stride, int spread, int start, const std::function<void(int)>& child,
                          const std::function<int(int)>& check) {
    for (int round = 0; round < rounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ::close(fds[0]);
            child(fds[1]);
            ::_exit(5);  // a child must not fall back into the test runner
        }
        ::close(fds[1]);
        const int reportsBeforeKill = 1 + (round * stride) % spread;
        int lastCompleted = start;
        for (int seen = 0, value = 0; seen < reportsBeforeKill && ReadReportedInt(fds[0], value); ++seen) {
            lastCompleted = value;
        }
        ::kill(pid, SIGKILL);
        // Values completed between the last read and the kill still count.
        for (int value = 0; ReadReportedInt(fds[0], value);) lastCompleted = value;
        ::close(fds[0]);
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the child stopped by itself, status " << status;
        start = check(lastCompleted);
    }
}

}  // namespace dw_test
