#pragma once
// Reading each configuration file on its own: every field its default when left out,
// every value checked. Cross-file and on-disk references (level templates, clips,
// previews) are checked by LoadConfiguration, which knows the content root.
#include <filesystem>
#include <vector>

#include "contracts/managers/configs/collection_config.h"
#include "contracts/managers/configs/color_config.h"
#include "contracts/managers/configs/core_config.h"
#include "contracts/managers/configs/quality_config.h"
#include "contracts/managers/configs/sound_config.h"
#include "contracts/managers/configs/store_config.h"
#include "contracts/managers/configs/upgrades_config.h"

namespace Nimbrel::HyperCasualTemplate::Configs {

// Each throws eng::ContentError "<file>: <field>: <problem>" for a missing or broken
// file, a value of the wrong type or out of range, an unknown field, or an empty list
// the game reads.

// core.json: the fields of CoreConfig. `levels`, `levelRewards` must not be empty and
// `cyclingLevel` must index `levels`.
CoreConfig LoadCoreConfig(const std::filesystem::path& file);
// colors.json: {"colorSchemes": [{"id": 0, "ground": "GroundMeadow"}]}, at least one.
ColorConfig LoadColorConfig(const std::filesystem::path& file);
// collection.json: {"pages": [{"skinItemConfigs": [{"preview", "weight"}], "skinPrices": []}]};
// at least one page, each with at least one skin and one price. Every skin but the first
// of all (which every player owns from the start) needs a weight above 0, or it could
// never be bought.
std::vector<CollectionConfig> LoadCollectionPages(const std::filesystem::path& file);
// upgrades.json: {"upgrades": [{"baseValue", "upgradeStep", "upgradePrices": []}]}; at
// least one upgrade, each with at least one price.
UpgradesConfig LoadUpgradesConfig(const std::filesystem::path& file);
// quality.json: {"qualitySettingsDict": {"Low": {...}, "Medium", "High", "Ultra"}}, all
// four and no other name.
GameGraphics::QualityConfig LoadQualityConfig(const std::filesystem::path& file);
// sound.json: {"music": {"clip", "volume", "type"}, "soundClips": [{"type", "clip", "volume"}]};
// "type" of a sound clip is required and given once; "clip" may be left out (no sound).
Managers::SoundConfig LoadSoundConfig(const std::filesystem::path& file);
// store.json: {"storePage": "https://store.example/apps/duelwise", "storeHosts": ["store.example"]},
// both required; every host a lower-case host name, the page an https address on one of them.
StoreConfig LoadStoreConfig(const std::filesystem::path& file);

}  // namespace Nimbrel::HyperCasualTemplate::Configs
