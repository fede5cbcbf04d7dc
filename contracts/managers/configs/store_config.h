#pragma once
// Where the rate-us dialog sends the player: the app's page in the store. Authored in
// content/config/store.json.
#include <string>
#include <vector>

namespace Nimbrel::HyperCasualTemplate::Configs {

// Once loaded, `storePage` passes eng::WhyUrlRefused for `storeHosts`
// (engine/platform/url_check.h), and every host passes eng::WhyHostRefused.
struct StoreConfig {
    // The app's store page, an https address on one of storeHosts.
    std::string storePage;
    // The only hosts the game opens pages on; the URL opener is made with them.
    std::vector<std::string> storeHosts;
};

}  // namespace Nimbrel::HyperCasualTemplate::Configs
