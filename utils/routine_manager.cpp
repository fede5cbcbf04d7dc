/*
 * Keeps one routine runner reachable through a static pointer and remembers the handles of the
 * routines it started. Run adds to that list, and OnDestroy or the destructor disposes what is
 * left, so no routine outlives its manager.
 */
#include "utils/routine_manager.h"

#include <algorithm>

#include "engine/exceptions.h"
#include "engine/scene_object.h"

namespace Nimbrel::Utils {
namespace {

RoutineManager*& Current() {
    static RoutineManager* instance = nullptr;
    return instance;
}

}  // namespace

IRoutineManager* RoutineManager::Instance() { return Current(); }

void RoutineManager::Init() {
    // An instance already being destroyed counts as gone. Its later OnDestroy finds that Current()
    // is no longer itself and leaves the replacement in place.
    if (Current() != nullptr && !Current()->IsDestroying()) return;
    auto& object = eng::SceneObject::Create("RoutineManager");
    object.MarkDontDestroyOnLoad();
    Current() = &object.AddComponent<RoutineManager>();
}

RoutineManager::~RoutineManager() {
    // A manager freed without OnDestroy (never awakened) must not stay the Instance either.
    if (Current() == this) Current() = nullptr;
    for (const auto& routine : _routines) routine.Dispose();
}

eng::async::Routine RoutineManager::Run(eng::async::Task<> routine) {
    if (IsDestroying()) {
        throw eng::InvalidOperationException(
            "RoutineManager is being destroyed and cannot run new routines: call RoutineManager::Init for a new one");
    }
    // Forget the handles of routines that are over, so a long session does not pile them up.
    std::erase_if(_routines, [](const eng::async::Routine& r) { return !r.Running(); });
    auto handle = eng::async::StartRoutine(std::move(routine), "RoutineManager.Run");
    // A routine that ends before its first wait is already over here, so there is nothing to keep.
    if (handle.Running()) _routines.push_back(handle);
    return handle;
}

// The handle stays in _routines; RunningCount skips it and the next Run erases it.
void RoutineManager::Stop(const eng::async::Routine& handle) { handle.Dispose(); }

std::size_t RoutineManager::RunningCount() const {
    return static_cast<std::size_t>(
        std::count_if(_routines.begin(), _routines.end(), [](const eng::async::Routine& r) { return r.Running(); }));
}

void RoutineManager::OnDestroy() {
    if (Current() == this) Current() = nullptr;
    // The list is emptied before disposing, so the loop walks a local vector that calls back into
    // this manager cannot change.
    auto routines = std::move(_routines);
    _routines.clear();
    for (const auto& routine : routines) routine.Dispose();
}

}  // namespace Nimbrel::Utils
