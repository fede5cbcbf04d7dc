// Must NOT compile: an info that redeclares an engine hook would hide the framework's own.
#include "core/info_systems/base_info.h"

using Corvane::Common::InfoSystems::InfoImplementation::BaseInfo;

class BadInfo : public BaseInfo<BadInfo> {
protected:
    void OnEnable() override {}
};

int main() { return 0; }
