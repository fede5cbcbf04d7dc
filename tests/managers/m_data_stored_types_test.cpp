// The data manager over a store that lets it down: a read the device fails stops it before
// it writes anything (no first run over the player's data), and a value of the wrong type
// is a warning naming its key, never a silent default.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/support/log_capture.h"
#include "managers/support/data_scene.h"
#include "support/failing_disk.h"
#include "utils/broadcaster.h"
#include "utils/broadcaster_event_codes.h"

namespace {

using Keys = Nimbrel::HyperCasualTemplate::Managers::MData::PrefsNames;
using Nimbrel::Utils::Broadcaster;
using Nimbrel::Utils::BroadcasterEventCodes;
using Nimbrel::Utils::BroadcasterListener;
using Nimbrel::Utils::EventParams;

std::vector<std::string>& FailureReports() {
    static std::vector<std::string> reports;
    return reports;
}
void HearManagerFailed(EventParams& args) {
    FailureReports().push_back(args.ElementAt<std::string>(0) + ": " + args.ElementAt<std::string>(1));
}

bool AnyNaming(const std::vector<dwtest::LoggedMessage>& messages, const std::vector<std::string>& parts) {
    for (const auto& m : messages) {
        bool all = true;
        for (const auto& p : parts) all = all && m.condition.find(p) != std::string::npos;
        if (all) return true;
    }
    return false;
}

class MDataOverAFailingStore : public managers_test::DataScene {
protected:
    // A later run's store: every key the game writes at start has a value of its own.
    void StoreALaterRun() {
        store->SetInt(Keys::FIRST_RUN, 1);
        store->SetInt(Keys::MONEY, 740);
        store->SetInt(Keys::ATTACK, 45);
        store->SetInt(Keys::HEALTH, 160);
        store->SetInt(Keys::CURRENT_LEVEL, 7);
        store->SetString(Keys::UPGRADES, "[3,1]");
    }
};

TEST_F(MDataOverAFailingStore, AReadTheDeviceFailsStopsItBeforeItWritesAnything) {
    StoreALaterRun();
    store.reset();
    {
        dw_test::FailingDisk disk;
        store = OpenStore();
        disk.Fail(dw_test::FailingDisk::Call::ShmLock, SQLITE_IOERR_SHMLOCK);
        dwtest::LogCapture log;
        FailureReports().clear();
        const auto hear = BroadcasterListener::Bind<&HearManagerFailed>();
        Broadcaster::Instance().AddListener(BroadcasterEventCodes::ManagerFailed, hear);
        AddAll();
        Broadcaster::Instance().RemoveListener(BroadcasterEventCodes::ManagerFailed, hear);
        disk.Heal();

        // The start-up hears it, so it fails instead of waiting for CData for ever.
        ASSERT_EQ(FailureReports().size(), 1u);
        EXPECT_TRUE(FailureReports()[0].starts_with("MData: ")) << FailureReports()[0];
        EXPECT_NE(FailureReports()[0].find("cannot be read"), std::string::npos) << FailureReports()[0];

        EXPECT_EQ(Data(), nullptr) << "the contract must not be offered with values that were never read";
        std::vector<dwtest::LoggedMessage> failures = log.OfType(eng::LogType::Exception);
        for (const auto& m : log.OfType(eng::LogType::Error)) failures.push_back(m);
        EXPECT_TRUE(AnyNaming(failures, {"[MData]", "cannot read", folder.Path().string()}))
            << "the failure is logged naming the store";
        Restart();
        store.reset();  // it uses the failing disk, which goes next
    }
    store = OpenStore();
    // Nothing of the stored run was replaced by first-run values.
    EXPECT_EQ(store->GetInt(Keys::MONEY), 740);
    EXPECT_EQ(store->GetInt(Keys::ATTACK), 45);
    EXPECT_EQ(store->GetInt(Keys::HEALTH), 160);
    EXPECT_EQ(store->GetInt(Keys::CURRENT_LEVEL), 7);
    EXPECT_EQ(store->GetString(Keys::UPGRADES), "[3,1]");
}

TEST_F(MDataOverAFailingStore, AStoredValueOfTheWrongTypeIsAWarningNamingItsKey) {
    struct Case {
        const char* name;
        const char* key;
        bool storeText;  // text where an integer is kept, else an integer where text is kept
        bool keptUntilWritten;  // the lists are written only when they change
    };
    const std::vector<Case> cases = {
        {"money as text", Keys::MONEY, true, false},
        {"the level as text", Keys::CURRENT_LEVEL, true, false},
        {"the sound switch as text", Keys::SOUND, true, false},
        {"the upgrade levels as an integer", Keys::UPGRADES, false, true},
        {"the skins as an integer", Keys::SKIN_ITEMS, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        store->DeleteAll();
        StoreALaterRun();
        if (c.storeText) {
            store->SetString(c.key, "740");
        } else {
            store->SetInt(c.key, 5);
        }
        dwtest::LogCapture log;
        AddAll();
        ASSERT_NE(Data(), nullptr);
        EXPECT_TRUE(AnyNaming(log.OfType(eng::LogType::Warning), {"\"" + std::string(c.key) + "\"", "holds"}))
            << "a warning naming the key and what it holds";
        if (c.keptUntilWritten) {
            EXPECT_EQ(store->Describe(c.key), "5");
        }
        EXPECT_EQ(Data()->Attack.Value(), 45) << "the other keys load as stored";
        EXPECT_TRUE(Data()->SoundEnabled.Value()) << "a switch of the wrong type reads as absent: on";
        Restart();
    }
}

}  // namespace
