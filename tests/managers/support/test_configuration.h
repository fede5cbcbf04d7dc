/*
 * Builds a complete GameConfiguration in memory, so manager tests need no content files. Each part
 * is filled as a local value and then copied into a shared pointer to const, and every call makes
 * new parts. A test that needs another value therefore copies a part, changes the copy and puts a
 * new pointer in its place, as ManagerScene::SetCore does.
 */
#pragma once
// A small configuration made in code for manager tests: 3 levels, two collection pages
// of 2 and 1 skins (3 skins in all), two upgrades, every quality level, a store page.
#include <memory>

#include "managers/configs/game_configuration.h"

namespace managers_test {

inline Nimbrel::HyperCasualTemplate::Configs::GameConfiguration SmallConfiguration() {
    using namespace Nimbrel::HyperCasualTemplate::Configs;
    GameConfiguration c;
    CoreConfig core;
    core.levels = {"Level01", "Level02", "Level03"};
    // One reward for each level above, in the same order; keep the two lists equally long.
    core.levelRewards = {50, 80, 120};
    core.attackBase = 30;
    core.healthBase = 120;
    c.core = std::make_shared<const CoreConfig>(core);
    c.color = std::make_shared<const ColorConfig>(ColorConfig{{{0, "GroundMeadow"}, {1, "GroundSnow"}}});
    // The prices stand beside the skins, one for each: 100 and 200 here, 500 on the second page.
    CollectionConfig first{{{"skins/a", 5}, {"skins/b", 5}}, {100, 200}};
    CollectionConfig second{{{"skins/c", 1}}, {500}};
    c.collectionPages = {std::make_shared<const CollectionConfig>(first),
                         std::make_shared<const CollectionConfig>(second)};
    UpgradesConfig upgrades;
    upgrades.upgrades = {{25, 5, {100, 150}}, {100, 10, {100, 160}}};
    c.upgrades = std::make_shared<const UpgradesConfig>(upgrades);
    Nimbrel::GameGraphics::QualityConfig quality;
    // Indexing creates the entry, so each level exists with default settings.
    for (const char* name : {"Low", "Medium", "High", "Ultra"}) quality.qualitySettingsDict[name] = {};
    c.quality = std::make_shared<const Nimbrel::GameGraphics::QualityConfig>(quality);
    c.sound = std::make_shared<const Nimbrel::HyperCasualTemplate::Managers::SoundConfig>();
    c.store = std::make_shared<const StoreConfig>(StoreConfig{"https://store.example/apps/duelwise", {"store.example"}});
    Corvane::Common::Modules::Vibrations::VibrationsConfig vibrations;
    vibrations.Vibrations = {{"click", 0, {}}};
    c.vibrations = std::make_shared<const Corvane::Common::Modules::Vibrations::VibrationsConfig>(vibrations);
    return c;
}

}  // namespace managers_test
