/*
 * Reads the sound settings from a JSON file into a SoundConfig: an optional music object and a
 * list of sound clips. In each object the field names are checked before the values are read, and
 * music and clips share ReadClip for their common fields. Without a music object config.music
 * keeps its defaults, and the clips stay in file order.
 */
#include <map>

#include "engine/content/json_file.h"
#include "managers/configs/config_files.h"
#include "contracts/managers/configs/enum_names.h"
#include "managers/configs/field_checks.h"

namespace Nimbrel::HyperCasualTemplate::Configs {
namespace {

// "clip" and "volume", shared by music and effects.
void ReadClip(const eng::FieldReader& entry, Managers::AudioClipSettings& settings) {
    settings.clip = entry.Optional<std::string>("clip", "");
    // An omitted volume becomes 1. This call holds the lower bound and the check below the upper
    // one, so 0.4 is kept and 1.5 is reported.
    settings.volume = OptionalAtLeast(entry, "volume", 1.0f, 0.0f, "0 is silent, 1 full");
    if (settings.volume > 1.0f) {
        entry.LocationOf("volume").Fail("must be at most 1 (full volume); found " + NumberText(settings.volume));
    }
}

}  // namespace

Managers::SoundConfig LoadSoundConfig(const std::filesystem::path& file) {
    using namespace Managers;
    const nlohmann::json json = eng::ReadJsonFile(file);
    const eng::FieldReader r(json, file.string());
    RejectUnknownFieldsFirst(r, {"music", "soundClips"});
    SoundConfig config;
    if (auto music = r.OptionalObject("music")) {
        RejectUnknownFieldsFirst(*music, {"type", "clip", "volume"});
        config.music.type = music->Optional<MusicType>("type", MusicType::Default);
        ReadClip(*music, config.music);
    }
    std::map<SoundType, std::size_t> seen;  // type -> the entry that gave it first
    const auto entries = r.Objects("soundClips");
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const eng::FieldReader& entry = entries[i];
        RejectUnknownFieldsFirst(entry, {"type", "clip", "volume"});
        SoundClipSettings settings;
        settings.type = entry.Required<SoundType>("type");
        ReadClip(entry, settings);
        // When the type is already in the map, emplace changes nothing and `it` points at the
        // earlier entry: if entries 0 and 2 share a type, the message for entry 2 names
        // soundClips[0].
        if (auto [it, added] = seen.emplace(settings.type, i); !added) {
            // Playing takes the first entry of a type, so a second one would never be heard.
            entry.LocationOf("type").Fail(SoundTypeName(settings.type) + " is already given by soundClips[" +
                                          std::to_string(it->second) + "]; give each sound type one entry");
        }
        config.soundClips.push_back(std::move(settings));
    }
    return config;
}

}  // namespace Nimbrel::HyperCasualTemplate::Configs
