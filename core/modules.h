#pragma once
// The global container of the reusable modules (CGUI, CInput, CVibrationsManager,
// CNetworkManager, COfflineBonusX, CQM, CShadersWarmUpHelper). Independent of App::Common().
#include "core/container.h"

namespace Corvane::Common::Modules {

class Modules {
public:
    // Created on first use and kept for the whole process.
    static Container& All() {
        // Never destroyed: modules and routines may still reach it while statics go away at exit.
        static auto* all = new Container();
        return *all;
    }
};

}  // namespace Corvane::Common::Modules
