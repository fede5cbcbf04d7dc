// Opening a device without sound, loading clips by name and the errors bad clips give.
#include "engine/audio/audio_device.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/audio/audio_clip.h"
#include "engine/content/content.h"
#include "engine/content/content_error.h"
#include "engine/exceptions.h"
#include "wav_fixture.h"

namespace {

using eng::AudioChannelKind;
using eng::AudioEventKind;

// Members are built in order, so the folder exists before the device takes its path, and the
// device is gone before the folder is removed.
class ClipLoading : public testing::Test {
protected:
    dwtest::TempDir dir{"audio-clips"};
    eng::AudioDevice device{dwtest::SilentOptions(dir.Path())};

    // The ContentError LoadClip(name) throws; fails the test when there is none.
    eng::ContentError LoadError(const std::string& name) {
        try {
            device.LoadClip(name);
        } catch (const eng::ContentError& e) {
            // The error is returned by value because the caught object ends with the handler,
            // while the tests go on to read its File() and Problem().
            return e;
        }
        // ADD_FAILURE records the failure and carries on. FAIL would not compile here, as it
        // returns without a value. The empty error below then also fails the caller's text checks.
        ADD_FAILURE() << "LoadClip(\"" << name << "\") succeeded";
        return eng::ContentError("", "", "");
    }
};

TEST_F(ClipLoading, AClipIsLoadedByNameFromTheFolderAndSharedAfterwards) {
    // 22050 frames at the default 44100 Hz last exactly 0.5 s, which a double holds without
    // rounding, so the duration can be compared strictly.
    dwtest::WriteFile(dir.Path() / "click.wav", dwtest::WavBytes(22050));
    const auto clip = device.LoadClip("click");
    EXPECT_EQ(clip->Name(), "click");
    EXPECT_EQ(clip->File(), dir.Path() / "click.wav");
    EXPECT_DOUBLE_EQ(clip->Duration(), 0.5);
    EXPECT_FALSE(clip->HasSamples()) << "a silent device keeps no samples";
    // The second load must give back the same clip, not an equal one read again from the file.
    EXPECT_EQ(device.LoadClip("click"), clip);
}

TEST_F(ClipLoading, ClipsInSubfoldersAreNamedByTheirRelativePath) {
    std::filesystem::create_directories(dir.Path() / "ui");
    dwtest::WriteFile(dir.Path() / "ui" / "tap.wav", dwtest::WavBytes(441));
    EXPECT_EQ(device.LoadClip("ui/tap")->Name(), "ui/tap");
}

TEST_F(ClipLoading, AMissingFileIsAnErrorNamingTheFullPath) {
    const auto error = LoadError("no_such_sound");
    EXPECT_EQ(error.File(), (dir.Path() / "no_such_sound.wav").generic_string());
    // what() is expected to join file and problem with a colon, so this one search checks both
    // parts and their order.
    EXPECT_NE(std::string(error.what()).find("no_such_sound.wav: the clip file does not exist"), std::string::npos)
        << error.what();
}

TEST_F(ClipLoading, AFileThatIsNotAWavIsAnErrorNamingTheFile) {
    dwtest::WriteFile(dir.Path() / "notes.wav", "These are my notes, not a sound.");
    const auto error = LoadError("notes");
    EXPECT_EQ(error.File(), (dir.Path() / "notes.wav").generic_string());
    EXPECT_NE(error.Problem().find("not a WAV file"), std::string::npos) << error.what();
}

TEST_F(ClipLoading, AWavTheDecoderCannotReadIsAnErrorNamingTheFileAndTheReason) {
    // A well-formed header announcing format 0x2000, a codec SDL does not decode.
    dwtest::WriteFile(dir.Path() / "odd_codec.wav", dwtest::WavBytes(441, 44100, 0x2000));
    const auto error = LoadError("odd_codec");
    EXPECT_EQ(error.File(), (dir.Path() / "odd_codec.wav").generic_string());
    EXPECT_NE(error.Problem().find("the WAV decoder rejects it"), std::string::npos) << error.what();
}

TEST_F(ClipLoading, AFolderNamedLikeAClipIsAnErrorNotACrash) {
    // create_directories makes a folder whose name is exactly the file the name "music" leads to,
    // so the path exists but cannot be read as a clip.
    std::filesystem::create_directories(dir.Path() / "music.wav");
    EXPECT_NE(LoadError("music").Problem().find("is not a file"), std::string::npos);
}

TEST_F(ClipLoading, NamesThatReachOutsideTheFolderAreRefused) {
    // The four cases are a step to the parent, an absolute path, a "." step inside a relative
    // path, and an empty name. None of them needs a file on disk, because the name itself is
    // refused.
    for (const char* name : {"../secret", "/etc/passwd", "a/./b", ""}) {
        EXPECT_NE(LoadError(name).Problem().find("not a plain relative name"), std::string::npos) << name;
    }
}

TEST_F(ClipLoading, AFailedLoadIsNotRememberedSoAFixedFileLoads) {
    dwtest::WriteFile(dir.Path() / "late.wav", "not yet");
    // The returned error is dropped on purpose: the helper already fails the test if the load
    // succeeds. This load must come before the rewrite, as it gives the device a failure it could
    // remember.
    LoadError("late");
    dwtest::WriteFile(dir.Path() / "late.wav", dwtest::WavBytes(441));
    // 441 frames at 44100 Hz are 0.01 s. Getting that length shows that the new bytes were read
    // under the same name.
    EXPECT_NEAR(device.LoadClip("late")->Duration(), 0.01, 1e-9);
}

TEST_F(ClipLoading, ClearingTheCacheRereadsTheFile) {
    dwtest::WriteFile(dir.Path() / "edit.wav", dwtest::WavBytes(441));
    const auto before = device.LoadClip("edit");
    dwtest::WriteFile(dir.Path() / "edit.wav", dwtest::WavBytes(882));
    // Without this call the name would still give the clip loaded before the rewrite, since loaded
    // clips are shared by name. The new file has 882 frames, so a reread shows as 0.02 s instead
    // of 0.01 s.
    device.ClearClipCache();
    EXPECT_NEAR(device.LoadClip("edit")->Duration(), 0.02, 1e-9);
    EXPECT_NEAR(before->Duration(), 0.01, 1e-9) << "holders keep the clip they had";
}

TEST(AudioDeviceDefaults, WithoutAClipFolderClipsComeFromTheContentRootsAudioFolder) {
    dwtest::TempDir root("audio-content-root");
    std::filesystem::create_directories(root.Path() / "audio");
    dwtest::WriteFile(root.Path() / "audio" / "pop.wav", dwtest::WavBytes(441));
    // The root is set by a static call and not through the options. The device below gets an empty
    // clipDir, so it has to work out the "audio" folder from the root by itself.
    eng::Content::SetRoot(root.Path());
    eng::AudioDevice device(dwtest::SilentOptions());
    EXPECT_EQ(device.LoadClip("pop")->File(), root.Path() / "audio" / "pop.wav");
}

TEST(AudioDeviceDefaults, TheSilentOptionSaysWhyNothingIsHeard) {
    eng::AudioDevice device(dwtest::SilentOptions());
    EXPECT_TRUE(device.IsSilent());
    EXPECT_FALSE(device.UsesMixer());
    EXPECT_EQ(device.DriverName(), "");
    EXPECT_EQ(device.SilentReason(), "the silent option is set");
}

TEST(AudioDeviceDefaults, BadOptionsAreRefusedNamingTheField) {
    // One set of options to refuse, with the field name that the error message must contain.
    struct Case {
        int oneShotVoices;
        std::size_t recordCapacity;
        const char* field;
    };
    // Each row breaks one field and keeps an ordinary value in the other, so a message naming the
    // wrong field is caught. For the voices, both 0 and 65 must be refused.
    const Case cases[] = {
        {0, 1024, "AudioOptions.oneShotVoices"},
        {65, 1024, "AudioOptions.oneShotVoices"},
        {8, 0, "AudioOptions.recordCapacity"},
    };
    for (const auto& c : cases) {
        auto options = dwtest::SilentOptions();
        options.oneShotVoices = c.oneShotVoices;
        options.recordCapacity = c.recordCapacity;
        try {
            eng::AudioDevice device(options);
            // Reached only when the constructor did not throw. Another exception type is not
            // caught here and fails the test by itself.
            ADD_FAILURE() << "accepted bad " << c.field;
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find(c.field), std::string::npos) << e.what();
        }
    }
}

TEST(AudioDeviceDefaults, TheNewestDeviceAliveIsTheCurrentOne) {
    // This holds only while no device is alive. The other tests keep theirs as locals or fixture
    // members, so those are gone when this test starts.
    EXPECT_EQ(eng::AudioDevice::TryCurrent(), nullptr);
    EXPECT_THROW(eng::AudioDevice::Current(), eng::InvalidOperationException);
    eng::AudioDevice first(dwtest::SilentOptions());
    {
        // The inner scope ends the second device while the first still lives, so the last check
        // sees the current device fall back to the older one.
        eng::AudioDevice second(dwtest::SilentOptions());
        EXPECT_EQ(&eng::AudioDevice::Current(), &second);
    }
    EXPECT_EQ(&eng::AudioDevice::Current(), &first);
}

TEST(AudioRecordingLimit, KeepsTheNewestEventsAndCountsTheDropped) {
    dwtest::TempDir dir("audio-recording");
    dwtest::WriteFile(dir.Path() / "beep.wav", dwtest::WavBytes(441));
    auto options = dwtest::SilentOptions(dir.Path());
    options.recordCapacity = 3;
    eng::AudioDevice device(options);
    auto sfx = device.CreateChannel(AudioChannelKind::OneShot, "sfx");
    const auto beep = device.LoadClip("beep");
    // Five plays go into a recording that holds three: 0.1 and 0.2 are pushed out, 0.3 is left at
    // the front and 0.5 at the back, and the dropped count is 2. Creating the channel and loading
    // the clip must add no events, or these numbers would shift.
    for (float v : {0.1f, 0.2f, 0.3f, 0.4f, 0.5f}) sfx->PlayOneShot(beep, v);

    const auto& events = device.Recording().Events();
    // A fatal check, because front() and back() on an empty container are undefined.
    ASSERT_EQ(events.size(), 3u);
    EXPECT_FLOAT_EQ(events.front().volume, 0.3f);
    EXPECT_FLOAT_EQ(events.back().volume, 0.5f);
    EXPECT_EQ(device.Recording().Dropped(), 2u);
    device.Recording().Clear();
    EXPECT_TRUE(device.Recording().Events().empty());
    // Clearing resets the dropped count together with the events.
    EXPECT_EQ(device.Recording().Dropped(), 0u);
}

}  // namespace
