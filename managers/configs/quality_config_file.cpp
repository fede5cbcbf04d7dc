/*
 * Reads the graphics settings of each quality level into a map keyed by level name. Two passes
 * make the file and the Quality names match exactly: the first walks what the file holds, refusing
 * unknown names and reading the fields, and the second walks the known names and refuses a file
 * that lacks one.
 */
#include "engine/content/json_file.h"
#include "managers/configs/config_files.h"
#include "contracts/managers/configs/enum_names.h"
#include "managers/configs/field_checks.h"

namespace Nimbrel::HyperCasualTemplate::Configs {

GameGraphics::QualityConfig LoadQualityConfig(const std::filesystem::path& file) {
    using namespace GameGraphics;
    const nlohmann::json json = eng::ReadJsonFile(file);
    const eng::FieldReader r(json, file.string());
    RejectUnknownFieldsFirst(r, {"qualitySettingsDict"});
    QualityConfig config;
    const eng::ContentLocation dictAt = r.LocationOf("qualitySettingsDict");
    // Fetched raw because the keys are level names to be walked. Null means the field is absent,
    // so that test must come before the pointer is followed.
    const nlohmann::json* dict = r.Raw("qualitySettingsDict");
    if (dict == nullptr) dictAt.Fail("required field is missing: give the settings of Low, Medium, High and Ultra");
    if (!dict->is_object()) eng::detail::FailExpected(*dict, dictAt, "an object of the four quality levels");

    const QualityData d;
    for (const auto& [name, value] : dict->items()) {
        // Without this skip a comment key would be taken for a level name and refused below.
        if (name.starts_with("//")) continue;  // a comment, as in every content object
        const eng::ContentLocation at = dictAt.Key(name);
        bool known = false;
        // The comparison is exact, so "low" is refused where "Low" passes.
        for (const auto& [levelName, level] : EnumNames<Quality>::kValues) known = known || levelName == name;
        if (!known) at.Fail("unknown quality level; use the names " + EnumNameList<Quality>());
        const eng::FieldReader entry(value, at);
        RejectUnknownFieldsFirst(entry, {"GeneralDownsample", "GeneralAntiAliasing", "GeneralTargetFps",
                                         "PostProcessEnabled"});
        QualityData data;
        // What a level leaves out comes from the struct's defaults, not from another level: an
        // entry of {} gets all four defaults.
        data.GeneralDownsample = entry.Optional<GeneralDownsample>("GeneralDownsample", d.GeneralDownsample);
        data.GeneralAntiAliasing = entry.Optional<AntiAliasing>("GeneralAntiAliasing", d.GeneralAntiAliasing);
        data.GeneralTargetFps = entry.Optional<TargetFps>("GeneralTargetFps", d.GeneralTargetFps);
        data.PostProcessEnabled = entry.Optional<bool>("PostProcessEnabled", d.PostProcessEnabled);
        config.qualitySettingsDict.emplace(name, data);
    }
    // The quality manager looks its level up by name and cannot start without it.
    for (const auto& [levelName, level] : EnumNames<Quality>::kValues) {
        // A file with just Low and High gets through the first loop and fails here.
        if (!config.qualitySettingsDict.contains(levelName)) {
            dictAt.Fail("the settings of '" + std::string(levelName) + "' are missing; give all of " +
                        EnumNameList<Quality>());
        }
    }
    return config;
}

}  // namespace Nimbrel::HyperCasualTemplate::Configs
