#pragma once
// The base behaviour under every GUI piece: cached look-ups, a process-wide trigger
// broadcast, and actions run later on routines that belong to the component.
// API:
//   ThisSceneObject(), ThisTransform(), ThisAnimator(), ThisRectTransform()   (scene_object_lookups.h)
//   static Trigger(mark)  ->  virtual OnTrigger(mark) on every live BaseSceneObject
//   Call(t, a), OnNextFrame(a), OnEndOfFrame(a), OnFixedUpdate(a), WaitForFrames(n, a),
//   WaitingForInitialize(ref, a)  -> RoutineHandle (none when the action ran at once)
//   StartRoutine(task), StopAllRoutines(), RunningRoutineCount()
// Lifecycle (tested):
//   Awake      joins the trigger broadcast (so pooled objects, deactivated but never
//              destroyed, stay subscribed);
//   OnDisable  stops every routine started on this component: deactivation ends them;
//   OnDestroy  leaves the trigger broadcast.
// Subclasses that override Awake, OnDisable or OnDestroy call the base version first.
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/async/routine.h"
#include "engine/async/task.h"
#include "engine/component.h"
#include "gui/scene_object_lookups.h"
#include "gui/trigger_mark.h"

// A started routine, or none when the action was run at once instead.
using RoutineHandle = std::optional<eng::async::Routine>;

// Global, like the engine's own base behaviours it stands beside. Main thread only.
class BaseSceneObject : public SceneObjectLookups<eng::Behaviour> {
public:
    using Action = std::function<void()>;

    ~BaseSceneObject() override;

    // Raises the broadcast: every awakened, not yet destroyed BaseSceneObject receives
    // OnTrigger(mark), in the order they joined. Components that join or leave while it
    // runs are not called this time / are skipped.
    static void Trigger(TriggerMark mark);
    // Components in the broadcast now (diagnostics, tests).
    static std::size_t TriggerListenerCount();

    // "Active" below means the component is running (enabled, its object active in the
    // scene), so it can hold a routine; otherwise the action runs at once and none is returned.
    // Active: waits one frame, then `t` seconds of game time, then runs `a` (when given).
    // Inactive: runs `a` at once and returns none.
    RoutineHandle Call(float t, Action a);
    // Active: waits one frame, then the end of that frame, then runs `a`. Inactive: `a` at once.
    RoutineHandle OnNextFrame(Action a);
    // Active: waits for the end of the current frame, then runs `a`. Inactive: `a` at once.
    RoutineHandle OnEndOfFrame(Action a);
    // Active: waits for the next physics step, then runs `a`. Inactive: `a` at once.
    RoutineHandle OnFixedUpdate(Action a);
    // Active: lets `count` frames pass (none when `count` <= 0, so `a` runs inside this
    // call), then runs `a`. Inactive: `a` at once.
    RoutineHandle WaitForFrames(int count, Action a);
    // Logs the reference's current value through NimbrelLog, then re-reads `reference`
    // once per frame and runs `a` the first time it is non-null (at once when it already
    // is). `reference` must outlive the wait: keep it in this component, whose routines
    // end when it is disabled. Inactive: runs `a` at once when the reference is set, else
    // logs a warning naming the fix and starts nothing.
    template <class T>
    RoutineHandle WaitingForInitialize(T* const& reference, Action a) {
        return WaitForReference([&reference] { return reference != nullptr; }, DescribePointer(reference), std::move(a));
    }

    // Starts `routine` on this component: it runs now up to its first wait and is stopped
    // by StopAllRoutines and when the component is disabled (its object deactivated).
    // Throws eng::InvalidOperationException naming the fix when the component is not running.
    eng::async::Routine StartRoutine(eng::async::Task<> routine);
    // Stops every routine started on this component; they never resume.
    void StopAllRoutines();
    // Routines started here that have neither finished nor been stopped.
    std::size_t RunningRoutineCount() const;

protected:
    BaseSceneObject() = default;
    // Receives Trigger's marks; empty by default.
    virtual void OnTrigger(TriggerMark mark);

    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    RoutineHandle WaitForReference(std::function<bool()> isSet, std::string described, Action a);
    static std::string DescribePointer(const void* pointer);
    void PruneRoutines();
    void LeaveTrigger();

    std::vector<eng::async::Routine> _routines;
    bool _inTrigger = false;
};
