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
#include "contracts/managers/c_data.h"
#include "managers/m_config.h"
#include "managers/m_data.h"
#include "modules/vibrations/vibrations_manager.h"
#include "managers/support/data_scene.h"
#include "support/kill_rounds.h"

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
        managers_test::AddDataManagers(store, configuration);
        auto data = App::Common().Resolve<CData>();
        if (!data) ::_exit(4);
        for (;;) {
            data->Money = data->Money.Value() + 1;
            const int written = data->Money.Value();
            dw_test::ReportInt(reportFd, written);
        }
    } catch (...) {
        ::_exit(2);
    }
}

TEST(MDataKill, AKilledGameKeepsItsStoreAndEveryMoneyWriteItReportedComplete) {
    TempFolder folder;
    const fs::path file = folder.Path() / "save.db";
    int stored = 0;
    dw_test::RunKillRounds(20, 89, 300, 0, [&](int reportFd) { EarnUntilKilled(file, reportFd); }, [&](int lastCompleted) {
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
        return money;
    });
}

}  // namespace
