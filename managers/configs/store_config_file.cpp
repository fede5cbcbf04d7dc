/*
 * Reads the store page address and the hosts it may be on from a JSON file. The hosts are read and
 * checked first, because the page is then checked against that list. A refused value is reported
 * at its own place in the file.
 */
#include "engine/content/json_file.h"
#include "engine/platform/url_check.h"
#include "managers/configs/config_files.h"
#include "managers/configs/field_checks.h"

namespace Nimbrel::HyperCasualTemplate::Configs {

StoreConfig LoadStoreConfig(const std::filesystem::path& file) {
    const nlohmann::json json = eng::ReadJsonFile(file);
    const eng::FieldReader r(json, file.string());
    RejectUnknownFieldsFirst(r, {"storePage", "storeHosts"});
    StoreConfig c;
    c.storeHosts = r.Required<std::vector<std::string>>("storeHosts");
    RequireNotEmpty(r, "storeHosts", c.storeHosts, "list the hosts the store page may be on");
    for (std::size_t i = 0; i < c.storeHosts.size(); ++i) {
        // The result holds a reason only when the host is refused; the index then points the
        // message at that one entry.
        if (auto why = eng::WhyHostRefused(c.storeHosts[i])) {
            r.LocationOf("storeHosts").Index(i).Fail("'" + eng::PrintableUrl(c.storeHosts[i]) + "' " + *why);
        }
    }
    c.storePage = r.Required<std::string>("storePage");
    if (auto why = eng::WhyUrlRefused(c.storePage, c.storeHosts)) {
        r.LocationOf("storePage").Fail("'" + eng::PrintableUrl(c.storePage) + "' " + *why);
    }
    return c;
}

}  // namespace Nimbrel::HyperCasualTemplate::Configs
