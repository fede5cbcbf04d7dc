// The game's services made several times and destroyed out of order (the test itself is
// in tests/support/current_instance_cases.h).
#include "support/current_instance_cases.h"

#include <string>

#include "../engine/render/temp_dir.h"
#include "app/game_services.h"

namespace {

// Each set of services opens its own store, in a folder of the round's temporary one.
struct GameServicesCase {
    using Type = duelwise::GameServices;
    struct Setup {
        dwtest::TempDir dir;
        int made = 0;
    };
    struct Instance {
        explicit Instance(Setup& setup)
            : services(duelwise::ServiceOptions{DW_CONTENT_DIR, setup.dir / std::to_string(setup.made++), true}) {}
        Type& Get() { return services; }
        duelwise::GameServices services;
    };
    static constexpr const char* kFix = "after BootStartup opened them";
};

}  // namespace

namespace dwtest {
INSTANTIATE_TYPED_TEST_SUITE_P(App, CurrentInstanceTest, ::testing::Types<GameServicesCase>);
}  // namespace dwtest
