#pragma once
// Stand-ins for the eleven managers the start-up waits for: each registers a bare
// contract of its type in the container its real manager uses. Registrations are
// withdrawn when the object goes, so the global containers are left as found.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/app.h"
#include "core/modules.h"
#include "engine/rx/composite_disposable.h"
#include "contracts/gameplay/c_game.h"
#include "contracts/graphics/c_qm.h"
#include "contracts/graphics/c_shaders_warm_up_helper.h"
#include "contracts/gui/c_gui.h"
#include "contracts/managers/c_collection.h"
#include "contracts/managers/c_config.h"
#include "contracts/managers/c_data.h"
#include "contracts/managers/c_rate_us.h"
#include "contracts/managers/c_sound.h"
#include "contracts/modules/input/c_input.h"
#include "contracts/modules/vibrations/c_vibrations_manager.h"

namespace duelwise_test {

class ManagerContracts {
public:
    // The eleven in the order the start-up awaits them.
    static constexpr int kCount = 11;

    ManagerContracts() = default;
    ManagerContracts(const ManagerContracts&) = delete;
    ManagerContracts& operator=(const ManagerContracts&) = delete;
    ~ManagerContracts() { _registrations.Clear(); }

    // Registers contract number `index` (0..10, in awaited order) where its manager would.
    void Register(int index) {
        using namespace Nimbrel::HyperCasualTemplate;
        using namespace Nimbrel::HyperCasualTemplate::Managers;
        auto& modules = Corvane::Common::Modules::Modules::All();
        auto& common = App::Common();
        switch (index) {
            case 0: Add(modules, std::make_shared<Corvane::Common::Modules::Input::CInput>()); break;
            case 1: Add(modules, std::make_shared<Nimbrel::Gui::CGUI>()); break;
            case 2: Add(modules, std::make_shared<Corvane::Common::Modules::Vibrations::CVibrationsManager>()); break;
            case 3: Add(modules, std::make_shared<Nimbrel::GameGraphics::CShadersWarmUpHelper>()); break;
            case 4: Add(modules, std::make_shared<Nimbrel::GameGraphics::CQM>()); break;
            case 5: Add(common, std::make_shared<CConfig>()); break;
            case 6: Add(common, std::make_shared<CData>()); break;
            case 7: Add(common, std::make_shared<CCollection>()); break;
            case 8: Add(common, std::make_shared<CSound>()); break;
            case 9: Add(common, std::make_shared<CRateUs>()); break;
            case 10: Add(common, std::make_shared<CGame>()); break;
            default: throw std::out_of_range("no manager contract number " + std::to_string(index));
        }
    }
    void RegisterAll() {
        for (int i = 0; i < kCount; ++i) Register(i);
    }
    // Registers `contract` in `container`, withdrawn with this object.
    void Add(Corvane::Common::Container& container, Corvane::Common::Container::ContractPtr contract) {
        _registrations.Add(container.Register(std::move(contract)));
    }

private:
    eng::rx::CompositeDisposable _registrations;
};

}  // namespace duelwise_test
