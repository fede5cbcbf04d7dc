// The gameplay's content types: tests and tools register them more than once per process.
#include "gameplay/gameplay_component_types.h"

#include <gtest/gtest.h>

#include "engine/content/component_registry.h"

namespace {

// Holds every type added to the registration to the rule of the other layers' ones: a
// type registered with plain ComponentRegistry::Register throws here on the second call.
TEST(GameplayComponentTypesTest, RegisteringAgainChangesNothing) {
    Nimbrel::HyperCasualTemplate::RegisterGameplayComponentTypes();
    const auto before = eng::ComponentRegistry::TypeNames();
    EXPECT_NO_THROW(Nimbrel::HyperCasualTemplate::RegisterGameplayComponentTypes());
    EXPECT_EQ(eng::ComponentRegistry::TypeNames(), before);
}

}  // namespace
