#pragma once
// Marker interfaces: a system class that implements one receives the matching per-frame
// call from the update provider (once it is initialized).
namespace Corvane::Common::InfoSystems {

// OnUpdate(dt, lists…) each frame.
class ISystemWithUpdate {
public:
    virtual ~ISystemWithUpdate() = default;
};

// OnFixedUpdate(lists…) each physics step.
class ISystemWithFixedUpdate {
public:
    virtual ~ISystemWithFixedUpdate() = default;
};

// OnLateUpdate() after all updates of the frame.
class ISystemWithLateUpdate {
public:
    virtual ~ISystemWithLateUpdate() = default;
};

}  // namespace Corvane::Common::InfoSystems
