// What the sound manager plays and mutes as requests arrive and the player's switch flips.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "sound_fixture.h"

namespace sound_test {
namespace {

using eng::AudioEventKind;
using testing::ElementsAre;
using testing::FloatEq;

// The music starts without a request as soon as the manager is up, while an effect plays only when
// asked for. Each takes its volume from its own configuration entry, 0.5 for the song and 0.8 for
// the click.
TEST_F(MSoundTest, WithSoundOnAtStartTheMusicLoopsAndAButtonClickPlaysOnce) {
    RegisterData(true);
    auto& sound = AddSound();

    const auto& music = sound.MusicSource();
    ASSERT_NE(music.Clip(), nullptr);
    EXPECT_EQ(music.Clip()->Name(), "song");
    EXPECT_TRUE(music.Loop());
    EXPECT_THAT(music.OutputVolumes(), ElementsAre(FloatEq(0.5f)));
    EXPECT_THAT(Muted(sound), ElementsAre(false, false, false));

    Sound()->PlaySound.Execute(SoundType::ButtonClick);
    const auto plays = Events(MSound::kSoundChannel, AudioEventKind::Play);
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_EQ(plays[0].clip, "click");
    EXPECT_FLOAT_EQ(plays[0].volume, 0.8f);
    // The test sets the clock by hand. At 0.2 s the click that started at 0 has ended, while the
    // looping music goes on.
    now = 0.2;  // past the click's 0.1 s
    EXPECT_FALSE(sound.SoundSource().IsPlaying()) << "an effect played once must not repeat";
    EXPECT_TRUE(music.IsPlaying());
    EXPECT_TRUE(log.messages.empty());
}

// With the switch off at start, the music is not begun silently but held back. Switching on both
// starts it, looping at its configured volume, and lifts the mute from the three channels.
TEST_F(MSoundTest, WithSoundOffAtStartNothingPlaysUntilSwitchingOnStartsTheMusicAndUnmutesEveryChannel) {
    auto data = RegisterData(false);
    auto& sound = AddSound();
    EXPECT_FALSE(sound.MusicSource().IsPlaying());
    EXPECT_THAT(Muted(sound), ElementsAre(true, true, true));

    data->SoundEnabled = true;
    EXPECT_THAT(Muted(sound), ElementsAre(false, false, false));
    EXPECT_TRUE(sound.MusicSource().Loop());
    EXPECT_THAT(sound.MusicSource().OutputVolumes(), ElementsAre(FloatEq(0.5f)));
}

TEST_F(MSoundTest, SwitchingSoundOffMutesWithoutStoppingAndSwitchingOnAgainRestartsOnlyTheMusic) {
    auto data = RegisterData(true);
    auto& sound = AddSound();
    Sound()->PlayLoopedSound.Execute(SoundType::LevelComplete);
    now = 1.5;

    data->SoundEnabled = false;
    EXPECT_THAT(Muted(sound), ElementsAre(true, true, true));
    // Each list still has one entry, now at 0: a muted channel keeps playing silently, which is
    // why the looped effect can be heard again later without a new request.
    EXPECT_THAT(sound.MusicSource().OutputVolumes(), ElementsAre(FloatEq(0.0f)));
    EXPECT_THAT(sound.LoopedSoundSource().OutputVolumes(), ElementsAre(FloatEq(0.0f)));
    EXPECT_TRUE(device.Recording().OfKind(AudioEventKind::Stop).empty()) << "muting must not stop anything";

    now = 2.5;
    data->SoundEnabled = true;
    const auto musicPlays = Events(MSound::kMusicChannel, AudioEventKind::Play);
    // The first play is from the start and the second from switching on at 2.5 s. Sound was off
    // for one second, and the music does not pick up where it was.
    ASSERT_EQ(musicPlays.size(), 2u);
    EXPECT_DOUBLE_EQ(musicPlays[1].time, 2.5);
    EXPECT_EQ(Events(MSound::kLoopedSoundChannel, AudioEventKind::Play).size(), 1u)
        << "the looped effect goes on where it is; only the music starts over";
    EXPECT_THAT(sound.LoopedSoundSource().OutputVolumes(), ElementsAre(FloatEq(0.6f)));
    EXPECT_THAT(Muted(sound), ElementsAre(false, false, false));
}

// A second click does not cut off the first. Each gets its own entry in the volume list, both at
// 0.8.
TEST_F(MSoundTest, TwoButtonClicksInOneFrameBothPlayOverlapping) {
    RegisterData(true);
    auto& sound = AddSound();
    Sound()->PlaySound.Execute(SoundType::ButtonClick);
    Sound()->PlaySound.Execute(SoundType::ButtonClick);

    EXPECT_EQ(Events(MSound::kSoundChannel, AudioEventKind::Play).size(), 2u);
    EXPECT_THAT(sound.SoundSource().OutputVolumes(), ElementsAre(FloatEq(0.8f), FloatEq(0.8f)));
}

// Asking again for the effect that is already looping reuses the clip on the channel and starts it
// from the beginning, so there is one clip change but two plays.
TEST_F(MSoundTest, PlayingTheSameLoopedSoundTwiceSetsTheClipOnceAndRestartsTheChannel) {
    RegisterData(true);
    auto& sound = AddSound();
    Sound()->PlayLoopedSound.Execute(SoundType::LevelComplete);
    now = 0.5;
    Sound()->PlayLoopedSound.Execute(SoundType::LevelComplete);

    EXPECT_EQ(Events(MSound::kLoopedSoundChannel, AudioEventKind::SetClip).size(), 1u);
    const auto plays = Events(MSound::kLoopedSoundChannel, AudioEventKind::Play);
    ASSERT_EQ(plays.size(), 2u);
    EXPECT_DOUBLE_EQ(plays[1].time, 0.5);
    EXPECT_TRUE(plays[1].loop);
    EXPECT_FLOAT_EQ(plays[1].volume, 0.6f);
    // The last start was at 0.5 s, so a clip of one second would have ended by 1.5 s. Still
    // playing at 5 s shows that it loops.
    now = 5;  // five times the clip's length
    EXPECT_TRUE(sound.LoopedSoundSource().IsPlaying());
}

// Looped effects share one channel, so the newer request replaces the older one. The single volume
// left is the new effect's 0.4, not the 0.6 of the effect before it.
TEST_F(MSoundTest, ALoopedSoundOfAnotherKindTakesOverTheLoopedChannelWithItsOwnVolume) {
    RegisterData(true);
    auto& sound = AddSound();
    Sound()->PlayLoopedSound.Execute(SoundType::LevelComplete);
    Sound()->PlayLoopedSound.Execute(SoundType::CollisionSound);

    const auto& looped = sound.LoopedSoundSource();
    ASSERT_NE(looped.Clip(), nullptr);
    EXPECT_EQ(looped.Clip()->Name(), "whir");
    EXPECT_THAT(looped.OutputVolumes(), ElementsAre(FloatEq(0.4f)));
}

TEST_F(MSoundTest, StopLoopedSoundEndsTheLoopAndDoesNothingWhenNothingPlays) {
    RegisterData(true);
    auto& sound = AddSound();
    // With nothing looping, the request leaves no event on the channel, not even a stop, and logs
    // nothing, so callers need not check first.
    Sound()->StopLoopedSound.Execute();
    EXPECT_TRUE(device.Recording().OfChannel(MSound::kLoopedSoundChannel).empty());
    EXPECT_TRUE(log.messages.empty());

    Sound()->PlayLoopedSound.Execute(SoundType::LevelComplete);
    Sound()->StopLoopedSound.Execute();
    EXPECT_FALSE(sound.LoopedSoundSource().IsPlaying());
    EXPECT_TRUE(sound.MusicSource().IsPlaying()) << "stopping the looped effect must leave the music alone";
}

// Requests made while sound is off are not queued, so the player does not hear a burst of old
// effects on switching on. An effect that should loop has to be requested again, while the music
// starts by itself.
TEST_F(MSoundTest, RequestsWhileSoundIsOffAreDroppedAndNotPlayedWhenItComesOn) {
    auto data = RegisterData(false);
    auto& sound = AddSound();
    Sound()->PlaySound.Execute(SoundType::ButtonClick);
    Sound()->PlayLoopedSound.Execute(SoundType::LevelComplete);

    data->SoundEnabled = true;
    EXPECT_TRUE(Events(MSound::kSoundChannel, AudioEventKind::Play).empty());
    EXPECT_TRUE(Events(MSound::kLoopedSoundChannel, AudioEventKind::Play).empty());
    EXPECT_FALSE(sound.LoopedSoundSource().IsPlaying());
    EXPECT_TRUE(sound.MusicSource().IsPlaying());
}

}  // namespace
}  // namespace sound_test
