#pragma once
// The game's core tuning: the level list and its rewards, the quiz countdown, the
// upgrade steps and the boss fight. Authored in content/config/core.json.
#include <cstdint>
#include <string>
#include <vector>

namespace Nimbrel::HyperCasualTemplate::Configs {

// Every field starts at the value the game uses when the file leaves it out. Once
// loaded (LoadConfiguration) `levels` and `levelRewards` are never empty and
// `cyclingLevel` indexes `levels`.
struct CoreConfig {
    // First index of the levels replayed at random once the player is past the last one.
    std::int32_t cyclingLevel = 0;
    // Level template names, in play order: "Level01" is the template "levels/Level01"
    // (content/templates/levels/Level01.json).
    std::vector<std::string> levels;
    static constexpr const char* kLevelTemplateFolder = "levels/";
    static std::string LevelTemplate(const std::string& level) { return kLevelTemplateFolder + level; }
    // Money for completing level index i; the last entry pays for every later level.
    std::vector<std::int32_t> levelRewards;
    // Seconds before the continue button of the win and fail screens fades in.
    float continueButtonDelayTime = 1.5f;
    // Kept for authors; the game does not read it.
    float vibroTimeDelay = 0;
    // Taps after which the boss-fight tutorial hand hides.
    std::int32_t tutorialTapCount = 3;
    // The rate-us prompt comes every this many levels; 0 never brings it by itself.
    std::int32_t rateUsFrequency = 5;
    // Kept for authors; the game does not read it.
    std::int32_t NotificationsPermissionLevel = 1;
    // Start of the quiz countdown, seconds.
    std::int32_t timeSession = 10;
    // Price of one attack or health upgrade bought in a level.
    std::int32_t minPriceForBuyPerk = 100;
    std::int32_t upgradeAttackValue = 5;
    std::int32_t upgradeHealthValue = 10;
    // The player's attack and health on the first run.
    std::int32_t attackBase = 25;
    std::int32_t healthBase = 100;
    // Boss fight: energy per tap below limitEnergyGrow, drain per second, the fighter's
    // animation speed while tapping fast, and the divisor of the boss's hit.
    float addEnergyBarParam = 1;
    float subEnergyBarParam = 3;
    float animationSpeedFightingWithBoss = 1.5f;
    std::int32_t bossPower = 4;
    float limitEnergyGrow = 2;
    // Enemy hits that knock the player out: an enemy hits for healthBase / this + 1.
    std::int32_t countAttackBeforPlayerDie = 4;

    // The reward for completing level index `levelIndex` (0-based): the entry at
    // min(levelIndex, count - 1); a negative index pays the first. Needs a loaded config.
    std::int32_t GetLevelReward(std::int32_t levelIndex) const {
        if (levelIndex < 0) levelIndex = 0;
        const auto last = static_cast<std::int32_t>(levelRewards.size()) - 1;
        return levelRewards.at(static_cast<std::size_t>(levelIndex < last ? levelIndex : last));
    }

    // The index into `levels` of level number `levelNumber` (0-based): itself while it is
    // inside the list, else `randomInRange(cyclingLevel, count)` (a draw from
    // [cyclingLevel, count), e.g. eng::Random::Range). A negative number plays the first.
    template <class RandomRange>
    std::int32_t GetLevelIndex(std::int32_t levelNumber, RandomRange&& randomInRange) const {
        const auto count = static_cast<std::int32_t>(levels.size());
        if (levelNumber < 0) return 0;
        if (levelNumber < count) return levelNumber;
        return randomInRange(cyclingLevel, count);
    }
};

}  // namespace Nimbrel::HyperCasualTemplate::Configs
