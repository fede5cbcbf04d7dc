/*
 * Fills a CoreConfig from the core file, field by field. A second, untouched CoreConfig supplies
 * the fallback for each single value left out, while the two lists fall back to empty and are then
 * refused. The first failing check throws, so the order of the reads decides which of several
 * mistakes is reported.
 */
#include <string>

#include "engine/content/content.h"
#include "engine/content/json_file.h"
#include "managers/configs/config_files.h"
#include "managers/configs/field_checks.h"

namespace Nimbrel::HyperCasualTemplate::Configs {

CoreConfig LoadCoreConfig(const std::filesystem::path& file) {
    const nlohmann::json json = eng::ReadJsonFile(file);
    const eng::FieldReader r(json, file.string());
    const CoreConfig d;  // the defaults
    CoreConfig c;
    // A field read below must also be listed here, or a file that sets it is rejected as unknown.
    RejectUnknownFieldsFirst(r, {"cyclingLevel", "levels", "levelRewards", "continueButtonDelayTime", "vibroTimeDelay",
                                 "tutorialTapCount", "rateUsFrequency", "NotificationsPermissionLevel", "timeSession",
                                 "minPriceForBuyPerk", "upgradeAttackValue", "upgradeHealthValue", "attackBase",
                                 "healthBase", "addEnergyBarParam", "subEnergyBarParam",
                                 "animationSpeedFightingWithBoss", "bossPower", "limitEnergyGrow",
                                 "countAttackBeforPlayerDie"});

    c.levels = r.Optional<std::vector<std::string>>("levels", {});
    RequireNotEmpty(r, "levels", c.levels, "list the level templates in play order");
    // The names later become part of template file paths, so their form is checked here, before
    // anything touches the disk.
    for (std::size_t i = 0; i < c.levels.size(); ++i) {
        if (!eng::Content::IsPlainName(c.levels[i])) {
            r.LocationOf("levels").Index(i).Fail("'" + c.levels[i] +
                                                 "' is not a template name (a relative name such as \"Level01\")");
        }
    }
    // Read after levels because its upper bound is the length of that list.
    c.cyclingLevel = OptionalAtLeast(r, "cyclingLevel", d.cyclingLevel, 0, "an index into levels");
    // With 5 levels, 4 passes and leaves just the last one to replay, while 5 fails. The default
    // is tested too, so a short list may force the file to set this field. The list is known to
    // hold something here, so size() - 1 in the message cannot wrap around.
    if (c.cyclingLevel >= static_cast<std::int32_t>(c.levels.size())) {
        // The replayed range [cyclingLevel, count) would be empty.
        r.LocationOf("cyclingLevel")
            .Fail("must index levels (0 to " + std::to_string(c.levels.size() - 1) +
                  "), since levels from it on are replayed at random; found " + std::to_string(c.cyclingLevel));
    }
    c.levelRewards = r.Optional<std::vector<std::int32_t>>("levelRewards", {});
    RequireNotEmpty(r, "levelRewards", c.levelRewards, "the last reward pays for every later level");
    RequireEach(r, "levelRewards", c.levelRewards, 0, "a reward cannot take money");

    // The minimum is written 0.0f because the template deduces one type from both the fallback and
    // the minimum; a plain 0 would not compile beside a float.
    c.continueButtonDelayTime =
        OptionalAtLeast(r, "continueButtonDelayTime", d.continueButtonDelayTime, 0.0f, "seconds of delay");
    // Only the type is checked here, not a range; NotificationsPermissionLevel below is read the
    // same way.
    c.vibroTimeDelay = r.Optional<float>("vibroTimeDelay", d.vibroTimeDelay);
    c.tutorialTapCount = OptionalAtLeast(r, "tutorialTapCount", d.tutorialTapCount, 0, "a number of taps");
    c.rateUsFrequency = OptionalAtLeast(r, "rateUsFrequency", d.rateUsFrequency, 0,
                                        "the prompt comes every this many levels; 0 never by itself");
    c.NotificationsPermissionLevel = r.Optional<std::int32_t>("NotificationsPermissionLevel", d.NotificationsPermissionLevel);
    c.timeSession = OptionalAtLeast(r, "timeSession", d.timeSession, 1, "seconds to answer a question");
    c.minPriceForBuyPerk = OptionalAtLeast(r, "minPriceForBuyPerk", d.minPriceForBuyPerk, 0, "a price");
    c.upgradeAttackValue = OptionalAtLeast(r, "upgradeAttackValue", d.upgradeAttackValue, 0, "an upgrade adds attack");
    c.upgradeHealthValue = OptionalAtLeast(r, "upgradeHealthValue", d.upgradeHealthValue, 0, "an upgrade adds health");
    c.attackBase = OptionalAtLeast(r, "attackBase", d.attackBase, 1, "a fighter without attack cannot win");
    c.healthBase = OptionalAtLeast(r, "healthBase", d.healthBase, 1, "a fighter without health loses at once");
    c.addEnergyBarParam = OptionalAtLeast(r, "addEnergyBarParam", d.addEnergyBarParam, 0.0f, "energy per tap");
    c.subEnergyBarParam = OptionalAtLeast(r, "subEnergyBarParam", d.subEnergyBarParam, 0.0f, "energy drained per second");
    c.animationSpeedFightingWithBoss =
        OptionalAtLeast(r, "animationSpeedFightingWithBoss", d.animationSpeedFightingWithBoss, 0.0f, "a speed factor");
    // A divisor, hence at least 1. With 100 health, a value of 4 means hits of 25 and a value of
    // 10 means hits of 10, so a larger number makes the boss weaker.
    c.bossPower = OptionalAtLeast(r, "bossPower", d.bossPower, 1, "the boss's hit is the player's health divided by it");
    c.limitEnergyGrow = OptionalAtLeast(r, "limitEnergyGrow", d.limitEnergyGrow, 0.0f, "an energy level");
    c.countAttackBeforPlayerDie = OptionalAtLeast(r, "countAttackBeforPlayerDie", d.countAttackBeforPlayerDie, 1,
                                                  "the base health is divided by it");
    return c;
}

}  // namespace Nimbrel::HyperCasualTemplate::Configs
