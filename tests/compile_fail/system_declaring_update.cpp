// Must NOT compile: a system that redeclares the per-frame hook instead of OnUpdate.
#include "core/info_systems/base_system.h"

using Corvane::Common::InfoSystems::BaseSystem;

class BadSystem : public BaseSystem<> {
protected:
    void Update() {}
};

int main() { return 0; }
