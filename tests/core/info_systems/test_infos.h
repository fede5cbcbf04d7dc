#pragma once
// Small infos for the registry and system tests.
#include <string>
#include <utility>

#include "core/info_systems/base_info.h"
#include "engine/async/task.h"
#include "engine/scene_object.h"
#include "info_systems_fixture.h"

namespace info_systems_test {

using Corvane::Common::InfoSystems::InfoImplementation::BaseInfo;

class AInfo : public BaseInfo<AInfo> {};
class BInfo : public BaseInfo<BInfo> {};
class CInfo : public BaseInfo<CInfo> {};
class DInfo : public BaseInfo<DInfo> {};
class EInfo : public BaseInfo<EInfo> {};
// Listed under AInfo, its type parameter.
class SpecialAInfo : public AInfo {};

// Becomes visible to systems only once its gate opens; `liveFrames` counts its enable
// routine's frame while it exists.
class GatedInfo : public BaseInfo<GatedInfo> {
public:
    GatedInfo(Gate& gate, int& liveFrames) : _gate(&gate), _liveFrames(&liveFrames) {}

protected:
    eng::async::Task<> OnInfoEnable() override {
        LifetimeCounter frame(*_liveFrames);
        co_await _gate->Wait();
    }

private:
    Gate* _gate;
    int* _liveFrames;
};

// A root object `name` with an info of class T.
template <class T, class... Args>
T& MakeInfo(std::string name, Args&&... args) {
    return eng::SceneObject::Create(std::move(name)).AddComponent<T>(std::forward<Args>(args)...);
}

// The names of the objects of the infos in `list`, in list order.
template <class List>
std::vector<std::string> NamesIn(const List& list) {
    std::vector<std::string> names;
    for (auto* info : list) names.push_back(info->GameObject().Name());
    return names;
}

}  // namespace info_systems_test
