// The SDL_mixer path, opened on SDL's dummy driver (which plays to nowhere), with the
// clips the game ships.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>
#include <optional>
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_device.h"
#include "engine/content/content_error.h"
#include "engine/log.h"
#include "engine/support/log_capture.h"
#include "wav_fixture.h"

namespace {

using eng::AudioChannelKind;
using eng::AudioEventKind;
using testing::ElementsAre;
using testing::FloatEq;

// Sets SDL_AUDIODRIVER for the test (dummy by default) and puts back what was there.
class DummyDriver {
public:
    // Must be constructed before the device that should see the driver, since the variable is read
    // when audio is opened.
    explicit DummyDriver(const char* driver = "dummy") {
        // The old value is copied into a string before setenv runs, because the pointer from
        // getenv may no longer be valid once the variable changes.
        if (const char* old = std::getenv("SDL_AUDIODRIVER")) _old = old;
        ::setenv("SDL_AUDIODRIVER", driver, 1);
    }
    // A variable that was unset is removed again instead of being set to an empty string. One that
    // was set but empty comes back empty, since the optional then holds a value.
    ~DummyDriver() {
        if (_old) ::setenv("SDL_AUDIODRIVER", _old->c_str(), 1);
        else ::unsetenv("SDL_AUDIODRIVER");
    }

private:
    // Empty when the variable was not set at all.
    std::optional<std::string> _old;
};

// The driver is declared before the device, so the variable is in place when the device opens and
// is put back only after the device has closed. Swapping the two members would open the device on
// the machine's own driver.
class MixerPlayback : public testing::Test {
protected:
    // Static, so it can serve the member initializer below as well as tests that open a second
    // device. The silent option is left at its default, which lets the device try the mixer.
    static eng::AudioOptions Options() {
        eng::AudioOptions options;
        options.clipDir = dwtest::ShippedAudioDir();
        return options;
    }
    DummyDriver driver;
    eng::AudioDevice device{Options()};
};

TEST_F(MixerPlayback, OpensSdlMixerOnTheDummyDriverAndSaysNothingIsHeard) {
    // Where a test depends on the mixer, it first makes this fatal check. If the mixer did not
    // open, the test stops here and prints the device's own reason, instead of failing later on
    // volumes or samples.
    ASSERT_TRUE(device.UsesMixer()) << device.SilentReason();
    EXPECT_EQ(device.DriverName(), "dummy");
    // Using the mixer and being silent are separate answers: on the dummy driver the mixer runs
    // and clips keep samples, yet nothing can be heard.
    EXPECT_TRUE(device.IsSilent());
    EXPECT_NE(device.SilentReason().find("dummy"), std::string::npos) << device.SilentReason();
}

// The parameter comes in through WithParamInterface because MixerPlayback already derives from
// testing::Test. TestWithParam would add that base a second time.
class ShippedClips : public MixerPlayback, public testing::WithParamInterface<const char*> {};

TEST_P(ShippedClips, LoadAs16BitMono44kHzAndStartPlaying) {
    ASSERT_TRUE(device.UsesMixer()) << device.SilentReason();
    const auto clip = device.LoadClip(GetParam());
    EXPECT_TRUE(clip->HasSamples());
    EXPECT_EQ(clip->Format().formatTag, 1);
    EXPECT_EQ(clip->Format().channels, 1);
    EXPECT_EQ(clip->Format().sampleRate, 44100);
    EXPECT_EQ(clip->Format().bitsPerSample, 16);
    // The lower bound catches a clip that is empty or cut to almost nothing.
    EXPECT_GT(clip->Duration(), 0.05);
    EXPECT_LT(clip->Duration(), 3.0) << "effects are short; only the music loop is long";

    auto sfx = device.CreateChannel(AudioChannelKind::OneShot, "sfx");
    sfx->PlayOneShot(clip, 0.8f);
    EXPECT_TRUE(sfx->IsPlaying());
    // 0.8 * 128 is 102.4, and the mixer takes whole steps, so 102 is set and about 0.797 is read
    // back. Comparing with 0.8 itself would fail.
    EXPECT_THAT(sfx->OutputVolumes(), ElementsAre(FloatEq(102.0f / 128)));  // 0.8 on the mixer's 0..128 scale
}

// The clip name doubles as the test name. That works because these names hold only letters and
// underscores; a name with a slash or a dash would not be a valid test name.
INSTANTIATE_TEST_SUITE_P(Effects, ShippedClips,
                         testing::Values("button_click", "flipper_click", "collision", "level_complete",
                                         "level_failed"),
                         [](const auto& info) { return std::string(info.param); });

TEST_F(MixerPlayback, AShortClipEndsByItselfBecauseTheMixerReallyRuns) {
    ASSERT_TRUE(device.UsesMixer()) << device.SilentReason();
    auto sfx = device.CreateChannel(AudioChannelKind::OneShot, "sfx");
    sfx->PlayOneShot(device.LoadClip("button_click"));  // 0.09 s
    // A liveness check, not a timing one: the deadline is fifty times the clip.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // The loop ends on whichever comes first, the end of the clip or the deadline, so a stuck
    // mixer fails the check below instead of hanging the run. The steady clock is not moved by
    // changes to the system time.
    while (sfx->IsPlaying() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_FALSE(sfx->IsPlaying()) << "the mixer never finished a 0.09 s click";
}

TEST_F(MixerPlayback, TheMusicLoopLastsEightToSixteenSecondsAndKeepsLooping) {
    ASSERT_TRUE(device.UsesMixer()) << device.SilentReason();
    auto music = device.CreateChannel(AudioChannelKind::Music, "music");
    music->SetClip(device.LoadClip("music_loop"));
    EXPECT_GE(music->Clip()->Duration(), 8.0);
    EXPECT_LE(music->Clip()->Duration(), 16.0);
    music->Play();
    EXPECT_TRUE(music->IsPlaying());
    // Nothing in this test asks for looping, so the flag comes from the channel being a Music one.
    // The bounds-checked at() throws if no Play event was recorded.
    EXPECT_TRUE(device.Recording().OfKind(AudioEventKind::Play).at(0).loop);
}

TEST_F(MixerPlayback, MuteSetsTheMixerVolumeToZeroWithoutStoppingAndUnmuteRestoresIt) {
    ASSERT_TRUE(device.UsesMixer()) << device.SilentReason();
    auto music = device.CreateChannel(AudioChannelKind::Music, "music");
    auto sfx = device.CreateChannel(AudioChannelKind::OneShot, "sfx");
    auto looped = device.CreateChannel(AudioChannelKind::LoopedEffect, "looped");
    music->SetClip(device.LoadClip("music_loop"));
    // A short clip will do here, because a looped effect repeats and so still has a voice when the
    // volumes are read.
    looped->SetClip(device.LoadClip("collision"));
    // A volume other than full shows that unmuting brings back the channel's own volume and not
    // simply the maximum.
    music->SetVolume(0.5f);
    music->Play();
    looped->Play();
    sfx->PlayOneShot(device.LoadClip("level_complete"));

    // The raw pointers are only borrowed so that one loop can go through the three channels; the
    // handles above still own them.
    for (auto* channel : {music.get(), sfx.get(), looped.get()}) channel->SetMute(true);
    // ElementsAre with one matcher also demands exactly one voice. A mute that stopped the sound
    // would leave an empty list and fail here.
    EXPECT_THAT(music->OutputVolumes(), ElementsAre(FloatEq(0.0f)));
    EXPECT_THAT(sfx->OutputVolumes(), ElementsAre(FloatEq(0.0f)));
    EXPECT_THAT(looped->OutputVolumes(), ElementsAre(FloatEq(0.0f)));
    for (auto* channel : {music.get(), sfx.get(), looped.get()}) channel->SetMute(false);
    // 0.5 * 128 is exactly 64, so nothing is lost to the mixer's whole steps.
    EXPECT_THAT(music->OutputVolumes(), ElementsAre(FloatEq(64.0f / 128)));
    EXPECT_THAT(sfx->OutputVolumes(), ElementsAre(FloatEq(1.0f)));
    EXPECT_THAT(looped->OutputVolumes(), ElementsAre(FloatEq(1.0f)));
}

TEST_F(MixerPlayback, OverlappingOneShotsPlayOnSeparateVoicesUntilStopped) {
    ASSERT_TRUE(device.UsesMixer()) << device.SilentReason();
    auto sfx = device.CreateChannel(AudioChannelKind::OneShot, "sfx");
    const auto jingle = device.LoadClip("level_complete");
    sfx->PlayOneShot(jingle);
    // The second play must not replace the first. Each takes its own voice, so two volumes are
    // listed.
    sfx->PlayOneShot(jingle, 0.5f);
    EXPECT_EQ(sfx->OutputVolumes().size(), 2u);
    sfx->Stop();
    EXPECT_FALSE(sfx->IsPlaying());
    EXPECT_EQ(device.Recording().OfKind(AudioEventKind::Play).size(), 2u);
    // One Stop ends both voices and is recorded once for the channel, not once for each voice.
    EXPECT_EQ(device.Recording().OfKind(AudioEventKind::Stop).size(), 1u);
}

TEST_F(MixerPlayback, ChannelsOfTwoDevicesShareTheMixerWithoutTakingEachOthersVoices) {
    ASSERT_TRUE(device.UsesMixer()) << device.SilentReason();
    // Opened while the fixture's device is still alive, so both use the mixer at the same time.
    eng::AudioDevice second(Options());
    auto a = device.CreateChannel(AudioChannelKind::LoopedEffect, "a");
    auto b = second.CreateChannel(AudioChannelKind::LoopedEffect, "b");
    a->SetClip(device.LoadClip("collision"));
    b->SetClip(second.LoadClip("collision"));
    a->Play();
    b->Play();
    // If both channels had been given the same mixer voice, stopping the first would silence the
    // second as well.
    a->Stop();
    EXPECT_TRUE(b->IsPlaying());
}

TEST_F(MixerPlayback, BadFilesFailTheSameWayAsOnASilentDevice) {
    dwtest::TempDir dir("audio-mixer-bad");
    dwtest::WriteFile(dir.Path() / "text.wav", "not audio");
    // LoadClipFile takes a full path, so these files can lie outside the device's clip folder.
    EXPECT_THROW(device.LoadClipFile(dir.Path() / "text.wav"), eng::ContentError);
    EXPECT_THROW(device.LoadClipFile(dir.Path() / "absent.wav"), eng::ContentError);
    dwtest::WriteFile(dir.Path() / "odd_codec.wav", dwtest::WavBytes(441, 44100, 0x2000));
    // Caught by hand because the wording matters too: it must be the text that the silent device
    // gives for the same bytes.
    try {
        device.LoadClipFile(dir.Path() / "odd_codec.wav");
        ADD_FAILURE() << "an undecodable codec loaded";
    } catch (const eng::ContentError& e) {
        EXPECT_NE(e.Problem().find("the WAV decoder rejects it"), std::string::npos) << e.what();
    }
}

TEST(NoAudioDevice, TheDeviceFallsSilentWithAWarningAndStillRecordsAndKeepsTime) {
    // SDL cannot start a driver that does not exist: the same as a machine without sound.
    DummyDriver driver("no-such-audio-driver");
    // The capture has to start before the device is built, since the warning is logged during
    // construction.
    dwtest::LogCapture log;
    double now = 0;
    eng::AudioOptions options;
    options.clipDir = dwtest::ShippedAudioDir();
    // The clock reads the local variable by reference, so the test moves time by assigning to it.
    // The variable is declared before the device and therefore outlives it.
    options.clock = [&now] { return now; };
    eng::AudioDevice device(options);

    EXPECT_FALSE(device.UsesMixer());
    EXPECT_TRUE(device.IsSilent());
    EXPECT_NE(device.SilentReason().find("no audio device"), std::string::npos) << device.SilentReason();
    // Fatal, because the next line takes the first element.
    ASSERT_EQ(log.OfType(eng::LogType::Warning).size(), 1u);
    EXPECT_NE(log.OfType(eng::LogType::Warning)[0].condition.find("runs without sound"), std::string::npos);

    auto sfx = device.CreateChannel(AudioChannelKind::OneShot, "sfx");
    const auto click = device.LoadClip("button_click");
    sfx->PlayOneShot(click, 0.5f);
    EXPECT_TRUE(sfx->IsPlaying());
    // No mixer runs here, so the end of a sound is worked out from the clock. Moving just past the
    // clip's length ends it without any waiting.
    now = click->Duration() + 0.01;
    EXPECT_FALSE(sfx->IsPlaying());
    // Only the play is recorded; a clip that runs out by itself adds no Stop event.
    ASSERT_EQ(device.Recording().Events().size(), 1u);
    EXPECT_EQ(device.Recording().Events()[0].clip, "button_click");
}

TEST(MixerAndSilentClips, AClipWithoutSamplesIsRefusedByTheMixerWithTheFix) {
    DummyDriver driver;
    // A silent device drops the samples when it loads a clip. The clip passed on below therefore
    // has a name and a length but nothing for the mixer to play.
    eng::AudioDevice silent(dwtest::SilentOptions(dwtest::ShippedAudioDir()));
    eng::AudioOptions options;
    options.clipDir = dwtest::ShippedAudioDir();
    eng::AudioDevice mixer(options);
    ASSERT_TRUE(mixer.UsesMixer()) << mixer.SilentReason();
    auto sfx = mixer.CreateChannel(AudioChannelKind::OneShot, "sfx");
    try {
        sfx->PlayOneShot(silent.LoadClip("button_click"));
        ADD_FAILURE() << "a sample-less clip was accepted by the mixer";
    } catch (const std::exception& e) {
        // Only the advice in the message is pinned down; the handler takes any standard exception,
        // so its exact type is left open.
        EXPECT_NE(std::string(e.what()).find("load it from the device whose channels play it"), std::string::npos)
            << e.what();
    }
}

}  // namespace
