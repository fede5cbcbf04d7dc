// A write the store refuses (the disk is full) costs that write only: the game goes on,
// the error names the key, the value stays in memory and the next change is stored.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "engine/support/log_capture.h"
#include "managers/support/data_scene.h"

namespace {

using Keys = Nimbrel::HyperCasualTemplate::Managers::MData::PrefsNames;
using Nimbrel::HyperCasualTemplate::App;
using Nimbrel::HyperCasualTemplate::Managers::CData;

// Exit codes of the child, so the parent can say what went wrong.
enum Outcome { kAllGood = 0, kThrew = 10, kNoRefusal = 11, kNoErrorNamingTheKey = 12, kValueLost = 13, kSetUp = 14, kNotWrittenLater = 15 };

// Runs in a child: the managers over `file`, then a file-size limit the store soon runs
// into, then Money changes until one is refused.
[[noreturn]] void RunIntoAFullDisk(const std::filesystem::path& file) {
    int outcome = kAllGood;
    try {
        eng::Log::SetConsoleEnabled(false);
        eng::KeyValueStore store(file);
        eng::Engine engine;
        auto configuration = managers_test::SmallConfiguration();
        managers_test::AddDataManagers(store, configuration);
        auto data = App::Common().Resolve<CData>();
        if (!data) ::_exit(kSetUp);

        // Writes past the limit fail with EFBIG instead of killing the process.
        ::signal(SIGXFSZ, SIG_IGN);
        rlimit unlimited{};
        if (::getrlimit(RLIMIT_FSIZE, &unlimited) != 0) ::_exit(kSetUp);
        rlimit limit = unlimited;
        limit.rlim_cur = 64 * 1024;
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(kSetUp);

        dwtest::LogCapture log;
        int money = 0;
        for (int i = 0; i < 2000 && log.OfType(eng::LogType::Error).empty(); ++i) {
            money = 1000 + i;
            data->Money = money;
        }
        const auto errors = log.OfType(eng::LogType::Error);
        if (errors.empty()) {
            outcome = kNoRefusal;
        } else if (errors[0].condition.find("[MData] Could not store \"Money\"") == std::string::npos) {
            outcome = kNoErrorNamingTheKey;
        } else if (data->Money.Value() != money) {
            outcome = kValueLost;
        } else {
            // Room again: the next change is stored as usual.
            if (::setrlimit(RLIMIT_FSIZE, &unlimited) != 0) ::_exit(kSetUp);
            data->Money = money + 1;
            if (store.GetInt(Keys::MONEY) != money + 1) outcome = kNotWrittenLater;
        }
    } catch (...) {
        outcome = kThrew;
    }
    ::_exit(outcome);
}

TEST(MDataRefusedWrite, ARefusedWriteIsLoggedNamingTheKeyAndTheGameGoesOn) {
    managers_test::TempFolder folder;
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) RunIntoAFullDisk(folder.Path() / "save.db");
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "the child died, status " << status;
    EXPECT_EQ(WEXITSTATUS(status), kAllGood) << "see enum Outcome";

    // The store is still usable and holds a value written before the disk filled up.
    eng::KeyValueStore store(folder.Path() / "save.db");
    EXPECT_GE(store.GetInt(Keys::MONEY), 1000);
}

}  // namespace
