#pragma once
// A place to run main-loop routines for code that is not itself a scene component.
#include <vector>

#include "engine/async/routine.h"
#include "engine/async/task.h"
#include "engine/component.h"

namespace Nimbrel::Utils {

// Starts and stops routines on behalf of its callers.
class IRoutineManager {
public:
    virtual ~IRoutineManager() = default;
    // Starts `routine` now (it runs up to its first wait) and returns its handle.
    virtual eng::async::Routine Run(eng::async::Task<> routine) = 0;
    // Stops the routine of `handle`: it never resumes. A finished or empty handle is ignored.
    virtual void Stop(const eng::async::Routine& handle) = 0;
};

// The process-wide routine runner: one component on a scene object that survives scene
// loads. Routines started on it run until they finish, are stopped, or the manager's
// object is destroyed (at the latest when the engine shuts down).
class RoutineManager : public eng::Behaviour, public IRoutineManager {
public:
    // The manager Init made, or null before Init and after its object is gone.
    static IRoutineManager* Instance();

    // Start-up, once (the boot calls it after the log): creates the scene object
    // "RoutineManager", keeps it across scene loads, adds the component and makes it the
    // Instance. While that instance lives, further calls do nothing.
    static void Init();

    ~RoutineManager() override;

    // Throws eng::InvalidOperationException once the manager is being destroyed: a routine
    // started then would be cut off at the end of the frame without its caller knowing.
    eng::async::Routine Run(eng::async::Task<> routine) override;
    void Stop(const eng::async::Routine& handle) override;

    // Routines started here that have neither finished nor been stopped.
    std::size_t RunningCount() const;

protected:
    void OnDestroy() override;

private:
    std::vector<eng::async::Routine> _routines;
};

}  // namespace Nimbrel::Utils
