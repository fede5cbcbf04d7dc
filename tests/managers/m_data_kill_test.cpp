// The data manager's writes survive the process being killed at any moment: a child runs
// the managers and changes Money in a stream, the parent kills it mid-stream and checks
// what the store holds.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "core/app.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/scene_object.h"
#include "engine/store/kv_store.h"
#include "managers/c_data.h"
#include "managers/m_config.h"
#include "managers/m_data.h"
#include "modules/vibrations/vibrations_manager.h"
#include "managers/support/data_scene.h"

namespace {

namespace fs = std::filesystem;
using managers_test::TempFolder;
using Nimbrel::HyperCasualTemplate::App;
using Nimbrel::HyperCasualTemplate::Managers::CData;

// The child: the game's managers over the store at `file`, then Money + 1 again and
// again, reporting each value after the change returned (and so after its write). Never
// returns; exit codes tell a failed set-up from a kill.
[[noreturn]] void EarnUntilKilled(const fs::path& file, int reportFd) {
    try {
        eng::Log::SetConsoleEnabled(false);
        eng::KeyValueStore store(file);
        eng::Engine engine;
        auto configuration = managers_test::SmallConfiguration();
        eng::SceneObject::Create("MConfig").AddComponent<Nimbrel::HyperCasualTemplate::Managers::MConfig>(configuration);
        eng::SceneObject::Create("Vibrations")
            .AddComponent<Corvane::Common::Modules::Vibrations::VibrationsManager>(configuration.vibrations);
        eng::SceneObject::Create("MCollection").AddComponent<managers_test::TestCollectionManager>();
        eng::SceneObject::Create("MData").AddComponent<Nimbrel::HyperCasualTemplate::Managers::MData>(store);
        auto data = App::Common().Resolve<CData>();
        if (!data) ::_exit(4);
        for (;;) {
            data->Money = data->Money.Value() + 1;
            const int written = data->Money.Value();
            if (::write(reportFd, &written, sizeof written) != static_cast<ssize_t>(sizeof written)) ::_exit(3);
        }
    } catch (...) {
        ::_exit(2);
    }
}

bool ReadInt(int fd, int& value) {
    char* out = reinterpret_cast<char*>(&value);
    std::size_t got = 0;
    while (got < sizeof value) {
        const ssize_t n = ::read(fd, out + got, sizeof value - got);
        if (n <= 0) return false;
        got += static_cast<std::size_t>(n);
    }
    return true;
}

TEST(MDataKill, AKilledGameKeepsItsStoreAndEveryMoneyWriteItReportedComplete) {
    TempFolder folder;
    const fs::path file = folder.Path() / "save.db";
    int stored = 0;
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(fds[0]);
            EarnUntilKilled(file, fds[1]);
        }
        ::close(fds[1]);

        // Vary how far each child gets, so the kill lands at different points of a write.
        const int reportsBeforeKill = 1 + (round * 89) % 300;
        int lastCompleted = stored;
        for (int seen = 0, value = 0; seen < reportsBeforeKill && ReadInt(fds[0], value); ++seen) lastCompleted = value;
        ::kill(child, SIGKILL);
        // Changes that completed between the last read and the kill still count.
        for (int value = 0; ReadInt(fds[0], value);) lastCompleted = value;
        ::close(fds[0]);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "the child stopped by itself, status " << status;

        eng::KeyValueStore store(file);
        EXPECT_FALSE(store.Recovery()) << *store.Recovery();
        const int money = store.GetInt("Money", -1);
        // Money only ever counted up by one, so every value in [lastCompleted, +1] was
        // written: the last reported one, or the one in flight at the kill.
        EXPECT_GE(money, lastCompleted);
        EXPECT_LE(money, lastCompleted + 1);
        EXPECT_GT(money, stored) << "the child made no progress";
        EXPECT_EQ(store.GetInt("IsFirstRun"), 1);
        stored = money;
    }
}

}  // namespace
