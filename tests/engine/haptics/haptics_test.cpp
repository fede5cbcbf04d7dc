// The haptics service: what it records, what it sends a device, what it refuses.
#include "engine/haptics/haptics.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "engine/exceptions.h"
#include "engine/haptics/haptic_strength.h"

namespace {

// A device that keeps what it was sent and can be told to refuse.
class FakeVibrator final : public eng::HapticsBackend {
public:
    struct Sent {
        int milliseconds;
        int amplitude;
        bool isDefault;
    };
    // The service takes ownership of the fake, so what was sent goes into a list the test owns.
    // That list must outlive the service, which is why the tests declare it first.
    explicit FakeVibrator(std::vector<Sent>& sent, bool accept = true) : _sent(sent), _accept(accept) {}
    std::string Name() const override { return "fake vibrator"; }
    bool IsSupported() const override { return true; }
    // The call is noted before the answer is given, so a refusing device still shows what reached
    // it.
    bool Vibrate(int milliseconds, int amplitude) override {
        _sent.push_back({milliseconds, amplitude, false});
        return _accept;
    }
    bool VibrateDefault() override {
        // A default pulse is asked for without a length or strength, so both are stored as 0 and
        // the flag marks it.
        _sent.push_back({0, 0, true});
        return _accept;
    }

private:
    std::vector<Sent>& _sent;
    bool _accept;
};

// The clock is read through the pointer at each call, so the caller's variable must outlive the
// service and can be moved by hand. With null the options keep their own clock. A backend passed
// to the service beside these options is still used.
eng::HapticsOptions RecordOnly(double* clock = nullptr) {
    eng::HapticsOptions options;
    options.recordOnly = true;
    if (clock != nullptr) options.clock = [clock] { return *clock; };
    return options;
}

TEST(HapticsWithoutADevice, RecordsEveryPulseAndSaysItIsNotSupported) {
    double now = 0;
    eng::Haptics haptics(RecordOnly(&now));
    EXPECT_FALSE(haptics.IsSupported());
    EXPECT_EQ(haptics.BackendName(), "none (recording only)");

    now = 2.5;
    haptics.Vibrate(10, 10);
    now = 3.0;
    haptics.DefaultVibration();

    ASSERT_EQ(haptics.Pulses().size(), 2u);
    // A reference into the service's own record, so it must not be used after ClearPulses below.
    const auto& tap = haptics.Pulses()[0];
    EXPECT_EQ(tap.milliseconds, 10);
    EXPECT_EQ(tap.amplitude, 10);
    EXPECT_FALSE(tap.isDefault);
    EXPECT_FALSE(tap.delivered);
    EXPECT_DOUBLE_EQ(tap.time, 2.5);
    const auto& buzz = haptics.Pulses()[1];
    EXPECT_TRUE(buzz.isDefault);
    // The caller gave no length, but the record still holds one: the service's default.
    EXPECT_EQ(buzz.milliseconds, eng::Haptics::kDefaultMilliseconds);
    EXPECT_DOUBLE_EQ(buzz.time, 3.0);
    haptics.ClearPulses();
    EXPECT_TRUE(haptics.Pulses().empty());
}

TEST(HapticsWithADevice, SendsEachPulseAsAskedAndRecordsWhetherTheDeviceTookIt) {
    std::vector<FakeVibrator::Sent> accepted, refused;
    eng::Haptics working(std::make_unique<FakeVibrator>(accepted), RecordOnly());
    eng::Haptics broken(std::make_unique<FakeVibrator>(refused, false), RecordOnly());
    for (auto* h : {&working, &broken}) {
        h->Vibrate(10, 10);
        h->Vibrate(250, 255);
        h->DefaultVibration();
    }
    ASSERT_EQ(accepted.size(), 3u);
    EXPECT_EQ(accepted[0].milliseconds, 10);
    EXPECT_EQ(accepted[0].amplitude, 10);
    EXPECT_EQ(accepted[1].milliseconds, 250);
    EXPECT_EQ(accepted[1].amplitude, 255);
    EXPECT_TRUE(accepted[2].isDefault);
    EXPECT_TRUE(working.IsSupported());
    EXPECT_EQ(working.BackendName(), "fake vibrator");
    // `delivered` is the device's own answer, so the same three calls are recorded as true for one
    // service and false for the other.
    for (const auto& p : working.Pulses()) EXPECT_TRUE(p.delivered);
    for (const auto& p : broken.Pulses()) EXPECT_FALSE(p.delivered);
    EXPECT_EQ(broken.Pulses().size(), 3u) << "a refusing device still leaves the record";
}

TEST(HapticsArguments, OutOfRangeLengthsAndAmplitudesAreRefusedNamingTheFieldAndSendNothing) {
    struct Case {
        int milliseconds;
        int amplitude;
        const char* field;
    };
    // Values just past the ends, such as 0 and 256 for an amplitude that runs from 1 to 255, plus
    // negative ones. The other argument is valid each time, so the field named must be the wrong
    // one.
    const Case cases[] = {
        {0, 10, "milliseconds"},  {-5, 10, "milliseconds"}, {10001, 10, "milliseconds"},
        {10, 0, "amplitude"},     {10, 256, "amplitude"},   {10, -1, "amplitude"},
    };
    std::vector<FakeVibrator::Sent> sent;
    eng::Haptics haptics(std::make_unique<FakeVibrator>(sent), RecordOnly());
    for (const auto& c : cases) {
        try {
            haptics.Vibrate(c.milliseconds, c.amplitude);
            // Reached only if nothing was thrown. It records a failure without stopping, so the
            // remaining cases still run.
            ADD_FAILURE() << "accepted " << c.milliseconds << " ms at " << c.amplitude;
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find(std::string("Vibrate ") + c.field), std::string::npos) << e.what();
        }
    }
    // The arguments are checked before anything is sent or recorded, so a refused call leaves no
    // trace in either list.
    EXPECT_TRUE(sent.empty());
    EXPECT_TRUE(haptics.Pulses().empty());
    haptics.Vibrate(1, 1);
    haptics.Vibrate(eng::Haptics::kMaxMilliseconds, 255);
    EXPECT_EQ(sent.size(), 2u) << "the ends of both ranges are valid";
}

TEST(HapticsRecordingLimit, KeepsTheNewestPulses) {
    auto options = RecordOnly();
    options.recordCapacity = 2;
    eng::Haptics haptics(options);
    // With room for two, the third pulse pushes out the oldest: 10 goes, 20 and 30 stay in order.
    for (int ms : {10, 20, 30}) haptics.Vibrate(ms, 10);
    ASSERT_EQ(haptics.Pulses().size(), 2u);
    EXPECT_EQ(haptics.Pulses().front().milliseconds, 20);
    EXPECT_EQ(haptics.Pulses().back().milliseconds, 30);
    options.recordCapacity = 0;
    EXPECT_THROW(eng::Haptics{options}, std::invalid_argument);
}

TEST(HapticsOnThisMachine, ProbingForADeviceNeverFailsAndAPulseIsOnlyDeliveredWhereSupported) {
    eng::Haptics haptics;  // whatever this machine has; CI has nothing
    haptics.Vibrate(10, 10);
    ASSERT_EQ(haptics.Pulses().size(), 1u);
    // Reads as "delivered implies supported", which holds on a machine with a device and on one
    // without.
    EXPECT_TRUE(haptics.IsSupported() || !haptics.Pulses()[0].delivered) << haptics.BackendName();
}

TEST(HapticsCurrent, TheNewestServiceAliveIsTheCurrentOne) {
    // Needs every service made by an earlier test to be gone already; one still alive would be
    // found here.
    EXPECT_EQ(eng::Haptics::TryCurrent(), nullptr);
    EXPECT_THROW(eng::Haptics::Current(), eng::InvalidOperationException);
    eng::Haptics first(RecordOnly());
    {
        eng::Haptics second(RecordOnly());
        EXPECT_EQ(&eng::Haptics::Current(), &second);
    }
    // When the newer service is destroyed, the older one becomes current again instead of leaving
    // a pointer to the dead one.
    EXPECT_EQ(&eng::Haptics::Current(), &first);
}

TEST(DesktopRumbleStrength, FullAmplitudeIsFullStrengthAndTheFaintestIsStillFelt) {
    EXPECT_FLOAT_EQ(eng::RumbleStrength(255), 1.0f);
    // Scaling down must not round the weakest valid amplitude to nothing; the same goes for the
    // integer motor level below, where 0xFFFF is full strength.
    EXPECT_GT(eng::RumbleStrength(1), 0.0f);
    EXPECT_EQ(eng::MotorLevel(255), 0xFFFF);
    EXPECT_GT(eng::MotorLevel(1), 0);
    // The phone's tap (amplitude 10) must come out weaker than a mid pulse, on both scales.
    EXPECT_LT(eng::RumbleStrength(10), eng::RumbleStrength(128));
    EXPECT_LT(eng::MotorLevel(10), eng::MotorLevel(128));
}

}  // namespace
