#include "managers/m_sound.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "core/app.h"
#include "core/contract_extension.h"
#include "engine/async/routine.h"
#include "engine/content/content_error.h"
#include "engine/exceptions.h"
#include "engine/log.h"

namespace Nimbrel::HyperCasualTemplate::Managers {
namespace {

// The channels refuse a volume outside 0..1 by throwing, which would escape into whoever
// asked for the sound (a button's click). The configuration files are checked when read,
// but a configuration built in code is not: warn once here and play at the nearest volume.
float PlayableVolume(float volume, const std::string& what, const eng::Object* context) {
    if (std::isfinite(volume) && volume >= 0.0f && volume <= 1.0f) return volume;
    const float playable = std::isnan(volume) ? 1.0f : std::clamp(volume, 0.0f, 1.0f);
    std::ostringstream message;
    message << "[MSound] " << what << " volume " << volume << " is outside 0..1 and plays at " << playable
            << "; set it from 0 (silent) to 1 (full)";
    eng::Log::Warning(message.str(), context);
    return playable;
}

}  // namespace

MSound::MSound(eng::AudioDevice& device, std::shared_ptr<const SoundConfig> settings)
    : settings(std::move(settings)),
      _device(device),
      musicSource(device.CreateChannel(eng::AudioChannelKind::Music, kMusicChannel)),
      soundSource(device.CreateChannel(eng::AudioChannelKind::OneShot, kSoundChannel)),
      loopedSoundSource(device.CreateChannel(eng::AudioChannelKind::LoopedEffect, kLoopedSoundChannel)) {}

void MSound::OnEnable() { lifetimeDisposables.Add(eng::async::StartRoutine(Enable(), "MSound")); }

void MSound::OnDisable() { lifetimeDisposables.Clear(); }

eng::async::Task<> MSound::Enable() {
    // Taken now, so a later change of `settings` waits for the next enable.
    const auto config = settings;
    if (config == nullptr) {
        throw eng::InvalidOperationException(
            "MSound has no settings: set MSound::settings to the loaded SoundConfig (GameConfiguration::sound) "
            "before enabling it");
    }
    contract = Corvane::Common::Extensions::ContractExtension::Get<CSound>(this);
    data = co_await App::Common().ResolveAsync<CData>();
    LoadClips(*config);

    lifetimeDisposables.Add(contract->PlaySound.Subscribe([this](const SoundType& type) { PlaySound(type); }));
    lifetimeDisposables.Add(data->SoundEnabled.AsObservable()
                                .Where([](const bool& on) { return on; })
                                .Subscribe([this](const bool&) { PlayMusic(); }));
    lifetimeDisposables.Add(
        contract->PlayLoopedSound.Subscribe([this](const SoundType& type) { PlayLoopedSound(type); }));
    lifetimeDisposables.Add(
        contract->StopLoopedSound.Subscribe([this](const eng::rx::Unit&) { loopedSoundSource->Stop(); }));

    // CSound stays registered for the process, so the handle is dropped. Register's handle
    // is a bag that unregisters when its last copy goes; RegisterLocal's plain one does not.
    // A second enable finds CSound still there: registering it again would throw and cut the
    // routine off before the mute below follows the switch.
    auto& common = App::Common();
    if (common.Resolve<CSound>() != contract) common.RegisterLocal(contract, &typeid(CSound));

    lifetimeDisposables.Add(data->SoundEnabled.Subscribe([this](const bool& on) { SetMuted(!on); }));
}

void MSound::LoadClips(const SoundConfig& config) {
    _sounds.clear();
    for (const auto& entry : config.SoundClips()) {
        _sounds.push_back(LoadedSound{entry.Type(), Load(entry, SoundTypeName(entry.Type()) + " sound")});
    }
    _musicType = config.Music().Type();
    _music = Load(config.Music(), MusicTypeName(_musicType) + " music");
}

MSound::LoadedClip MSound::Load(const AudioClipSettings& entry, const std::string& what) const {
    LoadedClip loaded{nullptr, PlayableVolume(entry.Volume(), what, this)};
    if (entry.Clip().empty()) return loaded;  // no clip configured: warned about when asked for
    try {
        loaded.clip = _device.LoadClip(entry.Clip());
    } catch (const eng::ContentError& error) {
        // A bad file must not stop the game: it plays as a missing clip, and this says why.
        eng::Log::Warning("[MSound] " + what + " clip '" + entry.Clip() +
                              "' cannot be loaded, so it is missing: " + error.what(),
                          this);
    }
    return loaded;
}

const MSound::LoadedClip* MSound::Find(SoundType type) const {
    auto it = std::find_if(_sounds.begin(), _sounds.end(), [type](const LoadedSound& s) { return s.type == type; });
    return it == _sounds.end() ? nullptr : &it->loaded;
}

bool MSound::HasClip(const LoadedClip& loaded, const std::string& what) const {
    if (loaded.clip) return true;
    eng::Log::Warning("[MSound] " + what + " is missing", this);
    return false;
}

void MSound::PlaySound(SoundType type) {
    const LoadedClip* entry = Find(type);
    if (entry == nullptr || !HasClip(*entry, SoundTypeName(type) + " sound")) return;
    if (SoundEnabled()) soundSource->PlayOneShot(entry->clip, entry->volume);
}

void MSound::PlayLoopedSound(SoundType type) {
    const LoadedClip* entry = Find(type);
    if (entry == nullptr || !HasClip(*entry, SoundTypeName(type) + " sound")) return;
    StartLooping(*loopedSoundSource, *entry);
}

void MSound::PlayMusic() {
    if (!HasClip(_music, MusicTypeName(_musicType) + " music")) return;
    StartLooping(*musicSource, _music);
}

void MSound::StartLooping(eng::AudioChannel& channel, const LoadedClip& loaded) {
    // Only another clip is handed over, with its volume and the loop; asking again for the
    // clip in place just restarts it.
    if (channel.Clip() != loaded.clip) {
        channel.SetClip(loaded.clip);
        channel.SetVolume(loaded.volume);
        channel.SetLoop(true);
    }
    if (SoundEnabled()) channel.Play();
}

void MSound::SetMuted(bool muted) {
    musicSource->SetMute(muted);
    soundSource->SetMute(muted);
    loopedSoundSource->SetMute(muted);
}

}  // namespace Nimbrel::HyperCasualTemplate::Managers
