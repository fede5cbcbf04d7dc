// The configuration manager: it registers CConfig at once when enabled, with the six
// configurations it was given, and takes the registration back when disabled.
#include <gtest/gtest.h>

#include <string>

#include "engine/exceptions.h"
#include "engine/support/log_capture.h"
#include "managers/m_config.h"
#include "managers/support/data_scene.h"

namespace {

using managers_test::DataScene;
using Nimbrel::HyperCasualTemplate::App;
using Nimbrel::HyperCasualTemplate::Managers::CConfig;
using Nimbrel::HyperCasualTemplate::Managers::MConfig;

// Checks how the configuration manager publishes CConfig in App::Common: enabling fills and
// registers the contract, disabling withdraws it, and enabling with a configuration missing logs
// an exception and registers nothing. The last test reads a bare CConfig that no manager has
// filled.
class MConfigTest : public DataScene {};

TEST_F(MConfigTest, EnablingRegistersCConfigAtOnceHoldingTheSixConfigurations) {
    AddConfig();
    auto contract = App::Common().Resolve<CConfig>();
    ASSERT_NE(contract, nullptr);
    // Still frame 0: the contract was resolved without a single frame having run, so registration
    // happened inside the enable itself.
    EXPECT_EQ(engine->GetTime().frameCount, 0);
    EXPECT_EQ(contract->CoreConfig.Value(), configuration.core);
    EXPECT_EQ(contract->ColorConfig.Value(), configuration.color);
    EXPECT_EQ(contract->CollectionPagesConfig.Value(), configuration.collectionPages);
    EXPECT_EQ(contract->UpgradeConfig.Value(), configuration.upgrades);
    EXPECT_EQ(contract->QualityConfig.Value(), configuration.quality);
    EXPECT_EQ(contract->StoreConfig.Value(), configuration.store);
    // The accessors must lead to the very objects held by the properties above, hence the
    // comparison of addresses and not of contents.
    EXPECT_EQ(&contract->Core(), configuration.core.get());
    EXPECT_EQ(&contract->Color(), configuration.color.get());
    EXPECT_EQ(contract->CollectionPages().size(), 2u);
    EXPECT_EQ(&contract->Upgrades(), configuration.upgrades.get());
    EXPECT_EQ(&contract->Quality(), configuration.quality.get());
    EXPECT_EQ(&contract->Store(), configuration.store.get());
}

TEST_F(MConfigTest, DisablingUnregistersAndReEnablingRegistersTheSameContract) {
    auto& object = eng::SceneObject::Create("MConfig");
    auto& manager = object.AddComponent<MConfig>(configuration);
    // Holding this pointer keeps the first contract alive, so the equality below cannot come from
    // a new contract placed at the same address.
    auto first = App::Common().Resolve<CConfig>();
    manager.SetEnabled(false);
    EXPECT_EQ(App::Common().Resolve<CConfig>(), nullptr);
    manager.SetEnabled(true);
    EXPECT_EQ(App::Common().Resolve<CConfig>(), first);
}

// The check stops at the first configuration that is missing, so each enable logs one exception.
// Adding the component enables it with nothing set and names coreConfig; the second enable finds
// that one set and names colorConfig.
TEST_F(MConfigTest, EnablingWithoutAConfigurationReportsTheFixAndRegistersNothing) {
    dwtest::LogCapture log;
    auto& manager = eng::SceneObject::Create("MConfig").AddComponent<MConfig>();
    manager.coreConfig = configuration.core;  // the rest is missing
    // The component was enabled when it was added, so it has to go off and on for the enable
    // routine to run again.
    manager.SetEnabled(false);
    manager.SetEnabled(true);
    EXPECT_EQ(App::Common().Resolve<CConfig>(), nullptr);
    const auto exceptions = log.OfType(eng::LogType::Exception);
    ASSERT_EQ(exceptions.size(), 2u);  // the first enable (nothing set) and the second
    EXPECT_NE(exceptions[0].condition.find("MConfig.coreConfig is not set"), std::string::npos)
        << exceptions[0].condition;
    EXPECT_NE(exceptions[1].condition.find("MConfig.colorConfig is not set: give MConfig the configuration from "
                                           "LoadConfiguration"),
              std::string::npos)
        << exceptions[1].condition;
}

TEST(CConfig, ReadingAConfigurationBeforeItIsSetSaysToAwaitTheContract) {
    CConfig contract;
    try {
        (void)contract.Core();
        ADD_FAILURE() << "no exception";
    } catch (const eng::InvalidOperationException& e) {
        EXPECT_NE(std::string(e.what()).find("CConfig.Core is not set yet: await CConfig"), std::string::npos)
            << e.what();
    }
    EXPECT_THROW((void)contract.Quality(), eng::InvalidOperationException);
    // The page list is the exception among these accessors: unset, it reads as empty and does not
    // throw.
    EXPECT_TRUE(contract.CollectionPages().empty());
}

}  // namespace
