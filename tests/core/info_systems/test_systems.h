#pragma once
// Systems for the tests that write every framework call to a journal, in order.
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

#include "core/info_systems/base_system.h"
#include "engine/async/task.h"
#include "info_systems_fixture.h"
#include "test_infos.h"

namespace info_systems_test {

using Corvane::Common::InfoSystems::AddSystem;
using Corvane::Common::InfoSystems::BaseSystem;
using Corvane::Common::InfoSystems::InfoList;
using Corvane::Common::InfoSystems::ISystemWithFixedUpdate;
using Corvane::Common::InfoSystems::ISystemWithLateUpdate;
using Corvane::Common::InfoSystems::ISystemWithUpdate;

// How a test system starts: it waits for `gate` when there is one, then throws when
// `throwOnEnable`; `liveStarts` counts its start routine's frames while they exist.
struct SystemSetup {
    Journal* journal = nullptr;
    Gate* gate = nullptr;
    int* liveStarts = nullptr;
    bool throwOnEnable = false;
};

inline std::string NameOf(const eng::Component& c) { return c.GameObject().Name(); }

// The hooks every test system shares.
template <class Core>
class Recording : public Core {
public:
    explicit Recording(SystemSetup setup) : setup(setup) {}
    SystemSetup setup;

protected:
    void Add(std::string line) { setup.journal->Add(std::move(line)); }
    void OnCreate() override { Add("create"); }
    eng::async::Task<> OnSystemEnable() override {
        std::optional<LifetimeCounter> frame;
        if (setup.liveStarts != nullptr) frame.emplace(*setup.liveStarts);
        if (setup.gate != nullptr) co_await setup.gate->Wait();
        if (setup.throwOnEnable) throw std::runtime_error("start failed");
        Add("started");
    }
    void OnSystemDisable() override { Add("disable"); }
};

// One info type; `onRegistered` lets a test act inside the callback.
class SystemA : public Recording<BaseSystem<AInfo>> {
public:
    using Recording::Recording;
    std::function<void(AInfo&)> onRegistered;

protected:
    using Recording::OnInfoRemoved;  // the framework's overloads stay visible
    void OnInfoRegistered(AInfo& info) override {
        Add("registered " + NameOf(info));
        if (onRegistered) onRegistered(info);
    }
    void OnInfoRemoved(AInfo& info) override {
        Add("removed " + NameOf(info) + (info.GameObject().ActiveInHierarchy() ? "" : " (inactive)"));
    }
};

// Two info types, with every per-frame call; the lists' sizes show what it was handed.
class FrameSystemAB : public Recording<BaseSystem<AInfo, BInfo>>,
                      public ISystemWithUpdate,
                      public ISystemWithFixedUpdate,
                      public ISystemWithLateUpdate {
public:
    using Recording::Recording;

protected:
    using Recording::OnInfoRemoved;  // the framework's overloads stay visible
    void OnInfoRegistered(AInfo& info) override { Add("registered " + NameOf(info)); }
    void OnInfoRegistered(BInfo& info) override { Add("registered " + NameOf(info)); }
    void OnInfoRemoved(AInfo& info) override { Add("removed " + NameOf(info)); }
    void OnInfoRemoved(BInfo& info) override { Add("removed " + NameOf(info)); }
    void OnUpdate(float, InfoList<AInfo> a, InfoList<BInfo> b) override {
        Add("update " + std::to_string(a.size()) + " " + std::to_string(b.size()));
    }
    void OnFixedUpdate(InfoList<AInfo> a, InfoList<BInfo> b) override {
        Add("fixed " + std::to_string(a.size()) + " " + std::to_string(b.size()));
    }
    void OnLateUpdate() override { Add("late"); }
};

// No info types, every per-frame call.
class FrameSystem : public Recording<BaseSystem<>>,
                    public ISystemWithUpdate,
                    public ISystemWithFixedUpdate,
                    public ISystemWithLateUpdate {
public:
    using Recording::Recording;

protected:
    void OnUpdate(float dt) override { Add("update " + std::to_string(static_cast<int>(dt * 1000 + 0.5f)) + "ms"); }
    void OnFixedUpdate() override { Add("fixed"); }
    void OnLateUpdate() override { Add("late"); }
};

// All five info types.
class SystemABCDE : public Recording<BaseSystem<AInfo, BInfo, CInfo, DInfo, EInfo>>, public ISystemWithUpdate {
public:
    using Recording::Recording;

protected:
    using Recording::OnInfoRemoved;  // the framework's overloads stay visible
    void OnInfoRegistered(AInfo& info) override { Add("registered " + NameOf(info)); }
    void OnInfoRegistered(BInfo& info) override { Add("registered " + NameOf(info)); }
    void OnInfoRegistered(CInfo& info) override { Add("registered " + NameOf(info)); }
    void OnInfoRegistered(DInfo& info) override { Add("registered " + NameOf(info)); }
    void OnInfoRegistered(EInfo& info) override { Add("registered " + NameOf(info)); }
    void OnInfoRemoved(CInfo& info) override { Add("removed " + NameOf(info)); }
    void OnInfoRemoved(EInfo& info) override { Add("removed " + NameOf(info)); }
    void OnUpdate(float, InfoList<AInfo> a, InfoList<BInfo> b, InfoList<CInfo> c, InfoList<DInfo> d,
                  InfoList<EInfo> e) override {
        Add("update " + NamesOf(a) + NamesOf(b) + NamesOf(c) + NamesOf(d) + NamesOf(e));
    }

private:
    template <class List>
    static std::string NamesOf(const List& list) {
        std::string out = "[";
        for (auto* info : list) out += NameOf(*info);
        return out + "]";
    }
};

}  // namespace info_systems_test
