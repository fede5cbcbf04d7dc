#pragma once
// A sound manager on a silent device with a hand-held clock, over a folder of small clips,
// with a bare CData registered in MData's place.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/app.h"
#include "engine/audio/audio_device.h"
#include "engine/audio/wav_fixture.h"
#include "engine/engine.h"
#include "engine/rx/composite_disposable.h"
#include "engine/scene_object.h"
#include "engine/support/log_capture.h"
#include "contracts/managers/c_data.h"
#include "contracts/managers/c_sound.h"
#include "managers/m_sound.h"

namespace sound_test {

using Nimbrel::HyperCasualTemplate::App;
using Nimbrel::HyperCasualTemplate::Managers::CData;
using Nimbrel::HyperCasualTemplate::Managers::CSound;
using Nimbrel::HyperCasualTemplate::Managers::MSound;
using Nimbrel::HyperCasualTemplate::Managers::MusicType;
using Nimbrel::HyperCasualTemplate::Managers::SoundConfig;
using Nimbrel::HyperCasualTemplate::Managers::SoundType;

// "click" (0.1 s), "song" (2 s), "hum" and "whir" (1 s each), and "broken", which is not a
// WAV file at all.
struct SoundClipFolder : dwtest::TempDir {
    SoundClipFolder() : TempDir("sound-manager") {
        dwtest::WriteFile(Path() / "click.wav", dwtest::WavBytes(4410));
        dwtest::WriteFile(Path() / "song.wav", dwtest::WavBytes(88200));
        dwtest::WriteFile(Path() / "hum.wav", dwtest::WavBytes(44100));
        dwtest::WriteFile(Path() / "whir.wav", dwtest::WavBytes(44100));
        dwtest::WriteFile(Path() / "broken.wav", "these bytes are no sound");
    }
};

// Music "song" at 0.5; ButtonClick "click" 0.8, LevelComplete "hum" 0.6, CollisionSound
// "whir" 0.4, FlipperClick configured without a clip. LevelFailed has no entry.
inline std::shared_ptr<SoundConfig> TestSoundConfig() {
    auto config = std::make_shared<SoundConfig>();
    config->music = {MusicType::Default, "song", 0.5f};
    config->soundClips = {
        {SoundType::ButtonClick, "click", 0.8f},
        {SoundType::LevelComplete, "hum", 0.6f},
        {SoundType::CollisionSound, "whir", 0.4f},
        {SoundType::FlipperClick, "", 1.0f},
    };
    return config;
}

class MSoundTest : public testing::Test {
protected:
    void TearDown() override {
        _registrations.Clear();
        App::Common().Dispose();
        DisposeAll<CSound>();
        DisposeAll<CData>();
    }

    // A bare CData with the sound switch at `soundEnabled`, registered as MData would.
    std::shared_ptr<CData> RegisterData(bool soundEnabled) {
        auto data = std::make_shared<CData>();
        data->SoundEnabled = soundEnabled;
        _registrations.Add(App::Common().Register(data));
        return data;
    }
    MSound& AddSound(std::shared_ptr<const SoundConfig> config = TestSoundConfig()) {
        return eng::SceneObject::Create("MSound").AddComponent<MSound>(device, std::move(config));
    }
    static std::shared_ptr<CSound> Sound() { return App::Common().Resolve<CSound>(); }

    // The recorded requests of one kind on one channel, oldest first.
    std::vector<eng::AudioEvent> Events(const std::string& channel, eng::AudioEventKind kind) const {
        std::vector<eng::AudioEvent> out;
        for (const auto& e : device.Recording().OfChannel(channel)) {
            if (e.kind == kind) out.push_back(e);
        }
        return out;
    }
    // The mute flags of the music, one-shot and looped channels.
    static std::vector<bool> Muted(const MSound& sound) {
        return {sound.MusicSource().Muted(), sound.SoundSource().Muted(), sound.LoopedSoundSource().Muted()};
    }
    std::vector<std::string> Logged(eng::LogType type) const {
        std::vector<std::string> out;
        for (const auto& m : log.OfType(type)) out.push_back(m.condition);
        return out;
    }

    double now = 0;
    SoundClipFolder clips;
    dwtest::LogCapture log;
    eng::AudioDevice device{Options()};
    eng::Engine engine;

private:
    eng::AudioOptions Options() {
        auto options = dwtest::SilentOptions(clips.Path());
        options.clock = [this] { return now; };
        return options;
    }
    // MData keeps its handle in its bag; dropping it would unregister CData at once.
    eng::rx::CompositeDisposable _registrations;

    template <class T>
    static void DisposeAll() {
        auto live = T::Contracts();  // a copy: Dispose edits the list
        for (auto& contract : live) contract->Dispose();
    }
};

}  // namespace sound_test
