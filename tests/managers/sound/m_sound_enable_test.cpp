// How the sound manager comes up: when CSound appears, what a second enable does, and how
// a configuration with faults is reported instead of breaking the game.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/contract_extension.h"
#include "sound_fixture.h"

namespace sound_test {
namespace {

using eng::AudioEventKind;
using eng::LogType;
using testing::ElementsAre;
using testing::FloatEq;
using testing::HasSubstr;
using testing::IsEmpty;

// The manager is added before the data contract exists, so it has to wait. Registering the data
// then sets off the whole chain within one call: the manager registers its contract, the waiting
// screen is served and its click is requested.
TEST_F(MSoundTest, CSoundIsRegisteredOnceCDataIsAndAlreadyTakesRequestsAtThatMoment) {
    auto& sound = AddSound();
    EXPECT_EQ(Sound(), nullptr);
    EXPECT_FALSE(sound.MusicSource().IsPlaying());

    // A screen waiting for CSound asks for a click the moment it is served.
    auto waiting = App::Common().ResolveAsync<CSound>().Subscribe(
        [](const std::shared_ptr<CSound>& served) { served->PlaySound.Execute(SoundType::ButtonClick); });
    RegisterData(true);

    EXPECT_EQ(Sound(), Corvane::Common::Extensions::ContractExtension::TryGet<CSound>(&sound));
    // The click was requested from inside the registration. That it was played shows that the
    // request handlers were subscribed before the contract was offered; in the other order the
    // click would be lost.
    EXPECT_EQ(Events(MSound::kSoundChannel, AudioEventKind::Play).size(), 1u);
    EXPECT_TRUE(sound.MusicSource().IsPlaying());
}

// Disabling stops the manager from answering requests but leaves its contract registered, so
// anyone who resolved it earlier can go on using it after the next enable.
TEST_F(MSoundTest, DisablingKeepsCSoundRegisteredAndEnablingAgainFollowsTheSwitchAgain) {
    auto data = RegisterData(true);
    auto& sound = AddSound();
    const auto contract = Sound();
    ASSERT_NE(contract, nullptr);

    sound.SetEnabled(false);
    EXPECT_EQ(Sound(), contract);
    contract->PlaySound.Execute(SoundType::ButtonClick);
    EXPECT_TRUE(Events(MSound::kSoundChannel, AudioEventKind::Play).empty()) << "a disabled manager plays nothing";

    // The switch changes while the manager is disabled and not listening. Enabling therefore has
    // to read the current value, or the channels would keep the state they had before.
    data->SoundEnabled = false;
    sound.SetEnabled(true);
    EXPECT_THAT(Logged(LogType::Exception), IsEmpty()) << "the second enable must not register CSound again";
    EXPECT_EQ(Sound(), contract);
    EXPECT_THAT(Muted(sound), ElementsAre(true, true, true));

    data->SoundEnabled = true;
    EXPECT_THAT(Muted(sound), ElementsAre(false, false, false));
    contract->PlaySound.Execute(SoundType::ButtonClick);
    EXPECT_EQ(Events(MSound::kSoundChannel, AudioEventKind::Play).size(), 1u);
}

// An entry that exists but has no usable clip is treated as a configuration fault: each play
// request for it warns by type name and plays nothing.
TEST_F(MSoundTest, AConfiguredEffectWithoutAPlayableClipIsWarnedAboutByItsTypeNameAndNothingPlays) {
    auto config = TestSoundConfig();
    config->soundClips = {
        {SoundType::FlipperClick, "", 1.0f},             // no clip given
        {SoundType::LevelFailed, "nowhere", 1.0f},       // no such file
        {SoundType::CollisionSound, "broken", 1.0f},     // not a WAV file
    };
    RegisterData(true);
    AddSound(config);

    // Loading says which clip and file failed; the warnings of play requests name the type.
    const auto atStart = Logged(LogType::Warning);
    // Three entries are faulty but only two warn at start. The one with an empty clip name gives
    // no load warning, so it is first reported when something asks to play it.
    ASSERT_EQ(atStart.size(), 2u);
    EXPECT_THAT(atStart[0], HasSubstr("[MSound] LevelFailed sound clip 'nowhere'"));
    EXPECT_THAT(atStart[0], HasSubstr("nowhere.wav"));
    EXPECT_THAT(atStart[1], HasSubstr("[MSound] CollisionSound sound clip 'broken'"));
    EXPECT_THAT(atStart[1], HasSubstr("broken.wav"));

    const struct {
        SoundType type;
        const char* warning;
    } cases[] = {
        {SoundType::FlipperClick, "[MSound] FlipperClick sound is missing"},
        {SoundType::LevelFailed, "[MSound] LevelFailed sound is missing"},
        {SoundType::CollisionSound, "[MSound] CollisionSound sound is missing"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.warning);
        // Clearing the log leaves just this case's messages: one warning from the single play and
        // one from the looped play.
        log.messages.clear();
        Sound()->PlaySound.Execute(c.type);
        Sound()->PlayLoopedSound.Execute(c.type);
        EXPECT_THAT(Logged(LogType::Warning), ElementsAre(c.warning, c.warning));
    }
    EXPECT_TRUE(Events(MSound::kSoundChannel, AudioEventKind::Play).empty());
    // The looped channel has no events of any kind, so the request is turned down before a clip is
    // even set on it.
    EXPECT_TRUE(device.Recording().OfChannel(MSound::kLoopedSoundChannel).empty());
}

// An effect with no entry at all is silent, unlike an entry whose clip is missing, so a
// configuration may leave out effects it does not use.
TEST_F(MSoundTest, AnEffectWithoutAnEntryPlaysNothingAndLogsNothing) {
    RegisterData(true);
    auto& sound = AddSound();
    Sound()->PlaySound.Execute(SoundType::LevelFailed);
    Sound()->PlayLoopedSound.Execute(SoundType::LevelFailed);

    EXPECT_FALSE(sound.SoundSource().IsPlaying());
    EXPECT_TRUE(device.Recording().OfChannel(MSound::kLoopedSoundChannel).empty());
    EXPECT_TRUE(log.messages.empty());
}

// The music's clip as configured, and what the warning at load names (empty: none expected).
struct MissingMusic {
    const char* clip;
    const char* loadWarning;
};

// Combines the sound fixture with a parameter, so the same test runs once for each way the music
// can be missing.
class MSoundMissingMusicTest : public MSoundTest, public testing::WithParamInterface<MissingMusic> {};

TEST_P(MSoundMissingMusicTest, IsWarnedAboutAtStartAndAtEverySwitchOnWhileTheEffectsStillPlay) {
    auto config = TestSoundConfig();
    config->music.clip = GetParam().clip;
    auto data = RegisterData(true);
    auto& sound = AddSound(config);

    std::vector<std::string> expected;
    // An empty clip name expects one warning at start, the one for missing music. A name that
    // cannot be loaded expects two, with the load failure first. When there is one, the front and
    // back checks below look at the same message.
    if (*GetParam().loadWarning != '\0') expected.push_back(GetParam().loadWarning);
    expected.push_back("[MSound] Default music is missing");
    const auto atStart = Logged(LogType::Warning);
    ASSERT_EQ(atStart.size(), expected.size());
    EXPECT_THAT(atStart.front(), HasSubstr(expected.front()));
    EXPECT_EQ(atStart.back(), expected.back());

    // Sound is already on, so it has to go off first for switching on to be a change.
    data->SoundEnabled = false;
    data->SoundEnabled = true;
    // Switching on tries to start the music again and warns once more, while the clip is not
    // loaded again: 1 warning becomes 2 for the empty name, and 2 become 3 for the other two.
    EXPECT_EQ(Logged(LogType::Warning).size(), expected.size() + 1);
    EXPECT_FALSE(sound.MusicSource().IsPlaying());
    Sound()->PlaySound.Execute(SoundType::ButtonClick);
    EXPECT_TRUE(sound.SoundSource().IsPlaying());
}

INSTANTIATE_TEST_SUITE_P(MSound, MSoundMissingMusicTest,
                         testing::Values(MissingMusic{"", ""},
                                         MissingMusic{"gone", "Default music clip 'gone' cannot be loaded"},
                                         MissingMusic{"broken", "Default music clip 'broken' cannot be loaded"}));

// A volume outside the range is limited to the nearest end instead of being refused: 1.5 plays at
// 1 and -0.25 at 0.
TEST_F(MSoundTest, AVolumeOutsideZeroToOneIsWarnedAboutAndPlaysAtTheNearestVolume) {
    auto config = TestSoundConfig();
    config->music.volume = -0.25f;
    config->soundClips[0].volume = 1.5f;  // ButtonClick
    RegisterData(true);
    auto& sound = AddSound(config);

    // The order matters to this matcher: the effects are reported before the music, whichever was
    // configured wrongly first.
    EXPECT_THAT(Logged(LogType::Warning),
                ElementsAre(HasSubstr("[MSound] ButtonClick sound volume 1.5 is outside 0..1 and plays at 1"),
                            HasSubstr("[MSound] Default music volume -0.25 is outside 0..1 and plays at 0")));
    // The list has one entry, so the music does play, only at volume 0.
    EXPECT_THAT(sound.MusicSource().OutputVolumes(), ElementsAre(FloatEq(0.0f)));
    Sound()->PlaySound.Execute(SoundType::ButtonClick);
    EXPECT_THAT(sound.SoundSource().OutputVolumes(), ElementsAre(FloatEq(1.0f)));
}

// The data contract is registered first, so the missing settings are the only thing that can hold
// the manager back. The error is logged rather than thrown at the caller, and no contract is
// offered.
TEST_F(MSoundTest, EnablingWithoutSettingsReportsTheFixAndRegistersNothing) {
    RegisterData(true);
    AddSound(nullptr);

    EXPECT_THAT(Logged(LogType::Exception), ElementsAre(HasSubstr("MSound has no settings: set MSound::settings")));
    EXPECT_EQ(Sound(), nullptr);
}

}  // namespace
}  // namespace sound_test
