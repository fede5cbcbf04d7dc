/*
 * Reads the ground schemes in file order into a ColorConfig, checking field names before values;
 * the first mistake throws, so no partly filled config is returned.
 */
#include "engine/content/json_file.h"
#include "managers/configs/config_files.h"
#include "managers/configs/field_checks.h"

namespace Nimbrel::HyperCasualTemplate::Configs {

ColorConfig LoadColorConfig(const std::filesystem::path& file) {
    const nlohmann::json json = eng::ReadJsonFile(file);
    const eng::FieldReader r(json, file.string());
    RejectUnknownFieldsFirst(r, {"colorSchemes"});
    ColorConfig config;
    for (const eng::FieldReader& entry : r.Objects("colorSchemes")) {
        RejectUnknownFieldsFirst(entry, {"id", "ground"});
        ColorConfig::Scheme scheme;
        scheme.id = entry.Optional<std::int32_t>("id", 0);
        scheme.ground = entry.Required<std::string>("ground");
        // Required covers a missing ground, but an empty string is still a string, so it needs its
        // own test.
        if (scheme.ground.empty()) entry.LocationOf("ground").Fail("must name the ground material");
        config.colorSchemes.push_back(std::move(scheme));
    }
    RequireNotEmpty(r, "colorSchemes", config.colorSchemes, "every level is dressed in one of them");
    return config;
}

}  // namespace Nimbrel::HyperCasualTemplate::Configs
