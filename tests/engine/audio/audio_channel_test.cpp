// Channels on a silent device, driven by a hand-held clock: what is recorded, what plays,
// what is heard.
#include "engine/audio/audio_channel.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_device.h"
#include "engine/exceptions.h"
#include "wav_fixture.h"

namespace {

using eng::AudioChannelKind;
using eng::AudioEventKind;
using testing::ElementsAre;
using testing::FloatEq;

// A folder of two clips: "tick" (0.1 s) and "song" (2 s).
struct ClipFolder : dwtest::TempDir {
    // Both lengths follow from 44,100 samples a second: 4410 last 0.1 s and 88200 last 2 s.
    ClipFolder() : TempDir("audio-channels") {
        dwtest::WriteFile(Path() / "tick.wav", dwtest::WavBytes(4410));
        dwtest::WriteFile(Path() / "song.wav", dwtest::WavBytes(88200));
    }
};

// A silent device with three one-shot voices over the clip folder, on a hand-held clock.
class SilentChannels : public testing::Test {
protected:
    // Static because it is called while the fixture's members are still being initialised.
    static eng::AudioOptions Options(const ClipFolder& folder, const double& clock) {
        auto options = dwtest::SilentOptions(folder.Path());
        options.oneShotVoices = 3;
        // Captures the reference, not the value, so assigning to now in a test moves the device's
        // time.
        options.clock = [&clock] { return clock; };
        return options;
    }

    // The whole history in order, for tests that must also notice an event too many.
    std::vector<AudioEventKind> Kinds() const {
        std::vector<AudioEventKind> kinds;
        for (const auto& e : device.Recording().Events()) kinds.push_back(e.kind);
        return kinds;
    }

    // now and dir have to stay above device: its initialiser uses both, and the clock refers to
    // now for as long as the device lives.
    double now = 0;
    ClipFolder dir;
    eng::AudioDevice device{Options(dir, now)};
};

TEST_F(SilentChannels, APlayIsRecordedWithChannelClipVolumeLoopAndTime) {
    auto music = device.CreateChannel(AudioChannelKind::Music, "music");
    music->SetClip(device.LoadClip("song"));
    music->SetVolume(0.4f);
    // Moved away from 0 before Play, so that the recorded time cannot be mistaken for a default.
    now = 1.5;
    music->Play();

    const auto plays = device.Recording().OfKind(AudioEventKind::Play);
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_EQ(plays[0].channel, "music");
    EXPECT_EQ(plays[0].channelKind, AudioChannelKind::Music);
    EXPECT_EQ(plays[0].clip, "song");
    EXPECT_FLOAT_EQ(plays[0].volume, 0.4f);
    // SetLoop was not called: a Music channel loops from the start.
    EXPECT_TRUE(plays[0].loop);
    EXPECT_FALSE(plays[0].muted);
    EXPECT_DOUBLE_EQ(plays[0].time, 1.5);
    EXPECT_TRUE(device.IsSilent());
    EXPECT_FALSE(device.UsesMixer());
}

TEST_F(SilentChannels, OneShotsOverlapAndEachEndsAfterItsOwnClip) {
    auto sfx = device.CreateChannel(AudioChannelKind::OneShot, "sfx");
    const auto tick = device.LoadClip("tick");
    sfx->SetVolume(0.5f);
    sfx->PlayOneShot(tick, 1.0f);
    now = 0.05;
    // What is heard is the channel volume times the scale of the shot: 0.5 * 1.0 = 0.5 for the
    // first and 0.5 * 0.6 = 0.3 for this one.
    sfx->PlayOneShot(tick, 0.6f);

    const auto plays = device.Recording().OfKind(AudioEventKind::Play);
    ASSERT_EQ(plays.size(), 2u);
    EXPECT_FLOAT_EQ(plays[0].volume, 0.5f);
    EXPECT_FLOAT_EQ(plays[1].volume, 0.3f);
    EXPECT_THAT(sfx->OutputVolumes(), ElementsAre(FloatEq(0.5f), FloatEq(0.3f)));

    // Moving the clock is enough; no update call is needed before a sound counts as over.
    now = 0.12;  // the first tick (0 .. 0.1 s) is over, the second (0.05 .. 0.15 s) is not
    EXPECT_THAT(sfx->OutputVolumes(), ElementsAre(FloatEq(0.3f)));
    EXPECT_TRUE(sfx->IsPlaying());
    now = 0.2;
    EXPECT_FALSE(sfx->IsPlaying());
    EXPECT_EQ(sfx->Clip(), nullptr) << "PlayOneShot must not change the channel's clip";
}

TEST_F(SilentChannels, WhenEveryOneShotVoiceIsBusyTheOldestSoundMakesWay) {
    auto sfx = device.CreateChannel(AudioChannelKind::OneShot, "sfx");
    const auto song = device.LoadClip("song");
    // The clips last 2 s and the clock moves 0.01 s a shot, so none has ended when the fourth
    // starts. It takes the voice of the oldest, 1.0.
    const float scales[] = {1.0f, 0.8f, 0.6f, 0.4f};  // three voices, four sounds
    for (float s : scales) {
        sfx->PlayOneShot(song, s);
        now += 0.01;
    }
    // The list follows the voices, not the starting order: 0.4 stands first because it took over
    // the first voice.
    EXPECT_THAT(sfx->OutputVolumes(), ElementsAre(FloatEq(0.4f), FloatEq(0.8f), FloatEq(0.6f)));
}

TEST_F(SilentChannels, MuteKeepsEverySoundPlayingAtZeroAndUnmuteRestoresItsVolume) {
    auto music = device.CreateChannel(AudioChannelKind::Music, "music");
    auto sfx = device.CreateChannel(AudioChannelKind::OneShot, "sfx");
    music->SetClip(device.LoadClip("song"));
    music->SetVolume(0.7f);
    music->Play();
    sfx->PlayOneShot(device.LoadClip("song"), 0.5f);

    music->SetMute(true);
    sfx->SetMute(true);
    music->SetMute(true);  // already muted: no second event
    // Started while muted, this shot still takes a voice and runs at zero, which is why unmuting
    // brings it up at 1.0 beside the earlier 0.5.
    sfx->PlayOneShot(device.LoadClip("song"), 1.0f);
    EXPECT_TRUE(music->IsPlaying());
    EXPECT_THAT(music->OutputVolumes(), ElementsAre(FloatEq(0.0f)));
    EXPECT_THAT(sfx->OutputVolumes(), ElementsAre(FloatEq(0.0f), FloatEq(0.0f)));
    const auto mutedPlay = device.Recording().OfKind(AudioEventKind::Play).back();
    EXPECT_TRUE(mutedPlay.muted);
    EXPECT_FLOAT_EQ(mutedPlay.volume, 1.0f) << "the volume asked for is kept; mute says it is not heard";

    music->SetMute(false);
    sfx->SetMute(false);
    EXPECT_THAT(music->OutputVolumes(), ElementsAre(FloatEq(0.7f)));
    EXPECT_THAT(sfx->OutputVolumes(), ElementsAre(FloatEq(0.5f), FloatEq(1.0f)));
    // One for each channel: the repeated SetMute(true) on music left no event.
    EXPECT_EQ(device.Recording().OfKind(AudioEventKind::Mute).size(), 2u);
    EXPECT_EQ(device.Recording().OfKind(AudioEventKind::Unmute).size(), 2u);
    EXPECT_EQ(device.Recording().OfKind(AudioEventKind::Stop).size(), 0u) << "muting must not stop anything";
}

TEST_F(SilentChannels, VolumeChangesReachWhatIsPlayingUnlessMuted) {
    auto looped = device.CreateChannel(AudioChannelKind::LoopedEffect, "looped");
    looped->SetClip(device.LoadClip("tick"));
    looped->Play();
    looped->SetVolume(0.25f);
    EXPECT_THAT(looped->OutputVolumes(), ElementsAre(FloatEq(0.25f)));
    looped->SetMute(true);
    // A volume set under mute is stored without being heard; unmuting applies this 0.5, not the
    // 0.25 from before.
    looped->SetVolume(0.5f);
    EXPECT_THAT(looped->OutputVolumes(), ElementsAre(FloatEq(0.0f)));
    looped->SetMute(false);
    EXPECT_THAT(looped->OutputVolumes(), ElementsAre(FloatEq(0.5f)));
}

TEST_F(SilentChannels, ALoopedChannelGivenTheSameClipTwiceKeepsItAndRestartsOnEachPlay) {
    auto looped = device.CreateChannel(AudioChannelKind::LoopedEffect, "looped");
    // Both rounds load the clip anew. The single SetClip event shows that LoadClip gives an equal
    // handle for the same name, so the second round does not set it again.
    for (int i = 0; i < 2; ++i) {
        const auto clip = device.LoadClip("tick");
        if (looped->Clip() != clip) looped->SetClip(clip);
        looped->SetClip(clip);  // the same clip again changes nothing
        looped->Play();
        now += 1.0;  // ten times the clip's length: a loop is still playing
    }
    EXPECT_TRUE(looped->IsPlaying());
    // The second Play restarts the loop without a Stop event between the two.
    EXPECT_THAT(Kinds(), ElementsAre(AudioEventKind::SetClip, AudioEventKind::Play, AudioEventKind::Play));
}

TEST_F(SilentChannels, PlayStartsANonLoopingChannelAgainFromTheBeginning) {
    auto music = device.CreateChannel(AudioChannelKind::Music, "music");
    // Music loops unless told otherwise, and a looping tick would not end at all.
    music->SetLoop(false);
    music->SetClip(device.LoadClip("tick"));
    music->Play();
    now = 0.09;
    // The restart at 0.09 moves the end from 0.10 to 0.19, so the channel is playing at 0.15 and
    // finished at 0.2.
    music->Play();
    now = 0.15;  // past the end of the first play, not of the second
    EXPECT_TRUE(music->IsPlaying());
    now = 0.2;
    EXPECT_FALSE(music->IsPlaying());
    EXPECT_FALSE(device.Recording().OfKind(AudioEventKind::Play).back().loop);
}

TEST_F(SilentChannels, ANewClipStopsWhatTheMusicChannelPlays) {
    auto music = device.CreateChannel(AudioChannelKind::Music, "music");
    music->SetClip(device.LoadClip("song"));
    music->Play();
    // The old sound is stopped before the new clip is set, and the new one does not start by
    // itself: it needs its own Play.
    music->SetClip(device.LoadClip("tick"));
    EXPECT_FALSE(music->IsPlaying());
    EXPECT_THAT(Kinds(), ElementsAre(AudioEventKind::SetClip, AudioEventKind::Play, AudioEventKind::Stop,
                                     AudioEventKind::SetClip));
    EXPECT_EQ(device.Recording().Events().back().clip, "tick");
}

TEST_F(SilentChannels, StopEndsEverySoundAndDoesNothingWhenNoneIsPlaying) {
    auto sfx = device.CreateChannel(AudioChannelKind::OneShot, "sfx");
    auto looped = device.CreateChannel(AudioChannelKind::LoopedEffect, "looped");
    looped->Stop();  // never played
    sfx->PlayOneShot(device.LoadClip("song"));
    sfx->PlayOneShot(device.LoadClip("song"));
    sfx->Stop();
    EXPECT_FALSE(sfx->IsPlaying());
    sfx->Stop();
    // One Stop covers both overlapping shots. The Stop on the unused channel and the second one on
    // sfx leave no event.
    EXPECT_THAT(Kinds(), ElementsAre(AudioEventKind::Play, AudioEventKind::Play, AudioEventKind::Stop));
}

TEST_F(SilentChannels, MisuseIsRefusedWithAMessageThatNamesTheFix) {
    auto music = device.CreateChannel(AudioChannelKind::Music, "music");
    auto sfx = device.CreateChannel(AudioChannelKind::OneShot, "sfx");
    // Catches std::exception because the wording is what counts here, not the type. The message
    // has to contain the given text somewhere.
    const auto expectMessage = [](auto call, const char* fix) {
        try {
            call();
            ADD_FAILURE() << "no error; expected one mentioning " << fix;
        } catch (const std::exception& e) {
            EXPECT_NE(std::string(e.what()).find(fix), std::string::npos) << e.what();
        }
    };
    expectMessage([&] { music->Play(); }, "call SetClip(clip) first");
    expectMessage([&] { music->PlayOneShot(device.LoadClip("tick")); }, "needs a OneShot channel");
    expectMessage([&] { sfx->SetLoop(true); }, "LoopedEffect");
    expectMessage([&] { sfx->PlayOneShot(nullptr); }, "'clip'");
    expectMessage([&] { device.CreateChannel(AudioChannelKind::Music, ""); }, "name the channel");
    // A refused call must leave no trace in the recording. Creating channels and loading clips are
    // not recorded either, or this would not be empty.
    EXPECT_TRUE(device.Recording().Events().empty());
}

struct BadVolume {
    // Becomes the end of the test's name, where GoogleTest accepts letters, digits and
    // underscores, hence above_one.
    const char* name;
    float value;
};

// Joins the silent device fixture with a parameter, so that each bad value gets a fresh device and
// recording.
class BadVolumes : public SilentChannels, public testing::WithParamInterface<BadVolume> {};

TEST_P(BadVolumes, AreRefusedNamingTheChannelAndFieldAndChangeNothing) {
    auto sfx = device.CreateChannel(AudioChannelKind::OneShot, "sfx");
    try {
        sfx->SetVolume(GetParam().value);
        ADD_FAILURE() << "SetVolume accepted " << GetParam().value;
    } catch (const std::invalid_argument& e) {
        EXPECT_NE(std::string(e.what()).find("'sfx' volume"), std::string::npos) << e.what();
    }
    // The scale of a one-shot has the same limits as the channel volume, and a refused one must
    // not start a sound.
    EXPECT_THROW(sfx->PlayOneShot(device.LoadClip("tick"), GetParam().value), std::invalid_argument);
    // Still the volume a new channel starts with, so the refused value was not stored.
    EXPECT_FLOAT_EQ(sfx->Volume(), 1.0f);
    EXPECT_FALSE(sfx->IsPlaying());
}

// The first two lie just outside the range 0 to 1. NaN needs a case of its own because comparisons
// with it are false, so a plain test for below 0 or above 1 would let it pass.
INSTANTIATE_TEST_SUITE_P(Cases, BadVolumes,
                         testing::Values(BadVolume{"negative", -0.01f}, BadVolume{"above_one", 1.01f},
                                         BadVolume{"nan", std::numeric_limits<float>::quiet_NaN()},
                                         BadVolume{"infinite", std::numeric_limits<float>::infinity()}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SilentChannels, AChannelOutlivingItsDeviceStillWorksSilently) {
    std::unique_ptr<eng::AudioChannel> kept;
    {
        // This device gets no hand-held clock. The looping channel makes the later IsPlaying check
        // independent of how much time passes.
        eng::AudioDevice shortLived(dwtest::SilentOptions(dir.Path()));
        kept = shortLived.CreateChannel(AudioChannelKind::LoopedEffect, "kept");
        kept->SetClip(shortLived.LoadClip("tick"));
    }
    // Device and fixture of the clip load are gone by now, so the channel must keep alive whatever
    // it needs to play and stop.
    kept->Play();
    EXPECT_TRUE(kept->IsPlaying());
    kept->Stop();
    EXPECT_FALSE(kept->IsPlaying());
}

TEST_F(SilentChannels, AChannelMadeAfterAnotherIsDestroyedStartsSilent) {
    auto sfx = device.CreateChannel(AudioChannelKind::OneShot, "sfx");
    // The song lasts 2 s and the clock stays at 0, so it could not have ended by itself before the
    // new channel is checked.
    sfx->PlayOneShot(device.LoadClip("song"));
    sfx.reset();
    // The new channel gets the voices the old one gave back; their sound must be gone.
    auto fresh = device.CreateChannel(AudioChannelKind::OneShot, "fresh");
    EXPECT_FALSE(fresh->IsPlaying());
    EXPECT_TRUE(fresh->OutputVolumes().empty());
}

}  // namespace
