/*
 * Loads the game's configuration and tests the names in it against the content on disk. Each file
 * goes through its own loader; levels, skin previews and sound clips then pass a further check
 * before the value is moved into shared read-only storage. The level and preview checks stay off
 * until some matching content exists, while clips are checked from the start. The first mistake
 * throws out of LoadConfiguration, so the caller never receives a partly filled result.
 */
#include "managers/configs/game_configuration.h"

#include <string>
#include <system_error>

#include "engine/content/content.h"
#include "engine/content/content_location.h"
#include "engine/scene/templates.h"
#include "managers/configs/config_files.h"
#include "modules/vibrations/vibrations_config_file.h"

namespace Nimbrel::HyperCasualTemplate::Configs {
namespace fs = std::filesystem;
namespace {

// The error_code overload makes a missing path or a failed query come back as false instead of a
// filesystem_error, so the callers can report it as a content mistake with file and field.
bool IsFile(const fs::path& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

// Whether `folder` holds a file with `extension` whose name starts with `prefix`,
// searched through subfolders.
bool FolderHolds(const fs::path& folder, const std::string& prefix, const std::string& extension) {
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) return false;
    // Advances with increment(ec) because ++it would throw. A failed start or step ends the walk
    // and the answer is false. A failed query on one entry only skips that entry, since the next
    // increment sets ec anew.
    for (auto it = fs::recursive_directory_iterator(folder, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        const fs::path& p = it->path();
        // The extension must match exactly, including case, and an empty prefix accepts any name.
        if (p.extension() == extension && p.stem().string().starts_with(prefix)) return true;
    }
    return false;
}

// Used by both the existence test and the error message, so the path an author is told to expect
// is the one that was tried.
fs::path LevelTemplateFile(const fs::path& contentRoot, const std::string& name) {
    return contentRoot / "templates" / (CoreConfig::LevelTemplate(name) + ".json");
}

bool LevelTemplateExists(const fs::path& contentRoot, const std::string& name) {
    // A registered builder counts as much as a file, so builders have to be registered before the
    // configuration is loaded.
    return IsFile(LevelTemplateFile(contentRoot, name)) || eng::Templates::Exists(CoreConfig::LevelTemplate(name));
}

// Level templates arrive with the gameplay: until one exists, nothing can be checked.
void CheckLevels(const fs::path& contentRoot, const fs::path& file, const CoreConfig& core) {
    // A Level file that the list does not name also switches the check on. From then on every
    // listed level must exist: with two levels listed and only the first one's template present,
    // the load fails at levels[1].
    bool catalogue = FolderHolds(contentRoot / "templates", "Level", ".json");
    for (const auto& name : core.levels) catalogue = catalogue || LevelTemplateExists(contentRoot, name);
    if (!catalogue) return;
    const eng::ContentLocation at{file.string(), "levels"};
    for (std::size_t i = 0; i < core.levels.size(); ++i) {
        if (!LevelTemplateExists(contentRoot, core.levels[i])) {
            at.Index(i).Fail("no level template '" + core.levels[i] + "' (expected " +
                             LevelTemplateFile(contentRoot, core.levels[i]).string() + ")");
        }
    }
}

// Skin pictures arrive with the collection screen: until the folders the previews name hold
// a picture, nothing can be checked (other pictures, like the loading screen's, do not count).
bool PreviewFoldersHoldPictures(const fs::path& sprites, const std::vector<CollectionConfig>& pages) {
    for (const auto& page : pages) {
        for (const auto& skin : page.skinItemConfigs) {
            // The form of the name is tested before it is joined to a path. A preview "skins/red"
            // searches sprites/skins and its subfolders; a bare "red" has no parent folder, so a
            // picture anywhere under sprites turns the checks on.
            if (eng::Content::IsPlainName(skin.preview) &&
                FolderHolds(sprites / fs::path(skin.preview).parent_path(), "", ".png")) {
                return true;
            }
        }
    }
    return false;
}

void CheckPreviews(const fs::path& contentRoot, const fs::path& file, const std::vector<CollectionConfig>& pages) {
    const fs::path sprites = contentRoot / "sprites";
    if (!PreviewFoldersHoldPictures(sprites, pages)) return;
    const eng::ContentLocation at{file.string(), "pages"};
    for (std::size_t p = 0; p < pages.size(); ++p) {
        for (std::size_t s = 0; s < pages[p].skinItemConfigs.size(); ++s) {
            const std::string& preview = pages[p].skinItemConfigs[s].preview;
            const auto field = at.Index(p).Key("skinItemConfigs").Index(s).Key("preview");
            if (!eng::Content::IsPlainName(preview)) field.Fail("'" + preview + "' is not a sprite name");
            if (!IsFile(sprites / (preview + ".png"))) {
                field.Fail("no sprite '" + preview + "' (expected " + (sprites / (preview + ".png")).string() + ")");
            }
        }
    }
}

void CheckClip(const fs::path& contentRoot, const std::string& clip, const eng::ContentLocation& at) {
    if (clip.empty()) return;  // no clip: the sound manager warns when it is asked for
    // Tested before the path is built, so a malformed name gets its own message rather than a
    // missing-file one.
    if (!eng::Content::IsPlainName(clip)) at.Fail("'" + clip + "' is not a clip name (e.g. \"button_click\")");
    const fs::path wav = contentRoot / "audio" / (clip + ".wav");
    if (!IsFile(wav)) at.Fail("no clip '" + clip + "' (expected " + wav.string() + ")");
}

void CheckClips(const fs::path& contentRoot, const fs::path& file, const Managers::SoundConfig& sound) {
    const eng::ContentLocation root{file.string(), ""};
    CheckClip(contentRoot, sound.music.clip, root.Key("music").Key("clip"));
    for (std::size_t i = 0; i < sound.soundClips.size(); ++i) {
        CheckClip(contentRoot, sound.soundClips[i].clip, root.Key("soundClips").Index(i).Key("clip"));
    }
}

}  // namespace

GameConfiguration LoadConfiguration(const fs::path& contentRoot) {
    GameConfiguration config;

    const fs::path coreFile = contentRoot / kCoreConfigFile;
    auto core = LoadCoreConfig(coreFile);
    CheckLevels(contentRoot, coreFile, core);
    // Checked while still a local value, then moved behind a pointer to const, so holders share
    // one copy and cannot change it through that pointer. The local must not be read after the
    // move.
    config.core = std::make_shared<const CoreConfig>(std::move(core));

    config.color = std::make_shared<const ColorConfig>(LoadColorConfig(contentRoot / kColorConfigFile));

    const fs::path collectionFile = contentRoot / kCollectionConfigFile;
    auto pages = LoadCollectionPages(collectionFile);
    // Has to run before the loop below, which moves the contents out of each page.
    CheckPreviews(contentRoot, collectionFile, pages);
    for (auto& page : pages) config.collectionPages.push_back(std::make_shared<const CollectionConfig>(std::move(page)));

    config.upgrades = std::make_shared<const UpgradesConfig>(LoadUpgradesConfig(contentRoot / kUpgradesConfigFile));
    config.quality =
        std::make_shared<const GameGraphics::QualityConfig>(LoadQualityConfig(contentRoot / kQualityConfigFile));

    const fs::path soundFile = contentRoot / kSoundConfigFile;
    auto sound = LoadSoundConfig(soundFile);
    // Takes the sound settings before they are moved away on the next line.
    CheckClips(contentRoot, soundFile, sound);
    config.sound = std::make_shared<const Managers::SoundConfig>(std::move(sound));

    config.store = std::make_shared<const StoreConfig>(LoadStoreConfig(contentRoot / kStoreConfigFile));

    config.vibrations = std::make_shared<const Corvane::Common::Modules::Vibrations::VibrationsConfig>(
        Corvane::Common::Modules::Vibrations::LoadVibrationsConfig(contentRoot / kVibrationsConfigFile));
    return config;
}

}  // namespace Nimbrel::HyperCasualTemplate::Configs
