/*
 * Keeps two kinds of list: one static list of awakened components for the mark broadcast, and in
 * each component the handles of the routines it started. Awake joins the first list; OnDestroy or
 * the destructor leaves it. The delayed actions wrap their callback in a small coroutine and pass
 * it through StartOrRunNow to StartRoutine, which records the handle so that OnDisable can stop
 * it. An action still waiting when its component is disabled is therefore dropped, not run.
 */
#include "gui/base_scene_object.h"

#include <algorithm>
#include <sstream>
#include <utility>

#include "engine/async/awaiters.h"
#include "engine/exceptions.h"
#include "engine/scene_object.h"
#include "engine/type_name.h"
#include "engine/ui/object_path.h"
#include "utils/nimbrel_log.h"

namespace {

using eng::async::Task;
using Action = BaseSceneObject::Action;

// The broadcast's members in the order they joined. Plain pointers: a member leaves in
// OnDestroy (or its destructor, if it never woke), before its memory goes.
std::vector<BaseSceneObject*>& TriggerListeners() {
    // Built on the first call, so a component created during static initialisation still finds a
    // constructed list.
    static std::vector<BaseSceneObject*> listeners;
    return listeners;
}

void RunIfGiven(const Action& a) {
    if (a) a();
}

// The routines behind the delayed actions. Parameters, not captures: a coroutine's
// parameters live in its frame (see engine/async/task.h).
Task<> DelayedActionRoutine(float t, Action a) {
    // This wait comes before the delay, so even Call(0, a) on a running component returns before
    // `a` runs.
    co_await eng::async::NextFrame();
    co_await eng::async::Delay(t);
    RunIfGiven(a);
}

Task<> NextFrameActionRoutine(Action a) {
    co_await eng::async::NextFrame();
    co_await eng::async::EndOfFrame();
    RunIfGiven(a);
}

Task<> EndOfFrameActionRoutine(Action a) {
    co_await eng::async::EndOfFrame();
    RunIfGiven(a);
}

Task<> FixedUpdateActionRoutine(Action a) {
    co_await eng::async::NextPhysicsStep();
    RunIfGiven(a);
}

Task<> WaitForFramesRoutine(int count, Action a) {
    for (int frame = 0; frame < count; ++frame) co_await eng::async::NextFrame();
    RunIfGiven(a);
}

// A running component gets the routine `make(a)` builds; any other runs `a` at once.
template <class Make>
RoutineHandle StartOrRunNow(BaseSceneObject& self, Action a, Make make) {
    // StartRoutine makes the same test and throws; testing first gives a component that is not
    // running its action now instead of an exception.
    if (!self.IsActiveAndEnabled()) {
        RunIfGiven(a);
        return std::nullopt;
    }
    return self.StartRoutine(make(std::move(a)));
}

Task<> WaitingForInitializeRoutine(std::function<bool()> isSet, Action a) {
    co_await eng::async::WaitUntil(std::move(isSet));
    RunIfGiven(a);
}

}  // namespace

BaseSceneObject::~BaseSceneObject() { LeaveTrigger(); }

void BaseSceneObject::Trigger(TriggerMark mark) {
    // A snapshot: handlers may add or remove members; those removed meanwhile are skipped.
    std::vector<eng::WeakRef<BaseSceneObject>> snapshot(TriggerListeners().begin(), TriggerListeners().end());
    for (const auto& member : snapshot) {
        BaseSceneObject* listener = member.Get();
        // A null reference is a member already gone, a cleared _inTrigger one that left during
        // this broadcast, and IsDestroying one whose destruction has begun while it may still be
        // listed.
        if (listener == nullptr || !listener->_inTrigger || listener->IsDestroying()) continue;
        listener->OnTrigger(mark);
    }
}

std::size_t BaseSceneObject::TriggerListenerCount() { return TriggerListeners().size(); }

void BaseSceneObject::OnTrigger(TriggerMark) {}

void BaseSceneObject::Awake() {
    // A second Awake must not add a second entry, or each mark would arrive twice.
    if (_inTrigger) return;
    _inTrigger = true;
    TriggerListeners().push_back(this);
}

void BaseSceneObject::OnDisable() { StopAllRoutines(); }

void BaseSceneObject::OnDestroy() { LeaveTrigger(); }

void BaseSceneObject::LeaveTrigger() {
    // OnDestroy and the destructor both come here; the flag turns the second call, or one for a
    // component that never woke, into a no-op.
    if (!_inTrigger) return;
    _inTrigger = false;
    auto& listeners = TriggerListeners();
    // std::remove keeps the remaining members in order, which the broadcast order depends on.
    listeners.erase(std::remove(listeners.begin(), listeners.end(), this), listeners.end());
}

eng::async::Routine BaseSceneObject::StartRoutine(eng::async::Task<> routine) {
    if (!IsActiveAndEnabled()) {
        throw eng::InvalidOperationException(
            eng::TypeName(typeid(*this)) + " on '" + eng::ui::ObjectPath(GameObject()) +
            "' cannot start a routine while it is disabled or its object is inactive: activate it first, or run the "
            "routine on Nimbrel::Utils::RoutineManager");
    }
    // A routine that ends by itself leaves its handle in the list; pruning at each start keeps the
    // list from growing with every action.
    PruneRoutines();
    eng::async::Routine handle = eng::async::StartRoutine(std::move(routine), eng::TypeName(typeid(*this)));
    // The routine has already run up to its first wait and may be finished, as with
    // WaitForFrames(0, a); then there is nothing to stop later.
    if (handle.Running()) _routines.push_back(handle);
    return handle;
}

void BaseSceneObject::StopAllRoutines() {
    // Moved out first: a routine's cancellation may start another one on this component.
    auto routines = std::exchange(_routines, {});
    for (const auto& routine : routines) routine.Dispose();
}

// Counts instead of taking the list's size, because finished handles stay listed until the next
// prune.
std::size_t BaseSceneObject::RunningRoutineCount() const {
    return static_cast<std::size_t>(
        std::count_if(_routines.begin(), _routines.end(), [](const eng::async::Routine& r) { return r.Running(); }));
}

void BaseSceneObject::PruneRoutines() {
    std::erase_if(_routines, [](const eng::async::Routine& r) { return !r.Running(); });
}

RoutineHandle BaseSceneObject::Call(float t, Action a) {
    return StartOrRunNow(*this, std::move(a), [t](Action act) { return DelayedActionRoutine(t, std::move(act)); });
}

RoutineHandle BaseSceneObject::OnNextFrame(Action a) {
    return StartOrRunNow(*this, std::move(a), NextFrameActionRoutine);
}

RoutineHandle BaseSceneObject::OnEndOfFrame(Action a) {
    return StartOrRunNow(*this, std::move(a), EndOfFrameActionRoutine);
}

RoutineHandle BaseSceneObject::OnFixedUpdate(Action a) {
    return StartOrRunNow(*this, std::move(a), FixedUpdateActionRoutine);
}

RoutineHandle BaseSceneObject::WaitForFrames(int count, Action a) {
    return StartOrRunNow(*this, std::move(a),
                         [count](Action act) { return WaitForFramesRoutine(count, std::move(act)); });
}

RoutineHandle BaseSceneObject::WaitForReference(std::function<bool()> isSet, std::string described, Action a) {
    Nimbrel::Utils::NimbrelLog::Log(described);
    // StartOrRunNow would run the action even with the reference unset, so the inactive case is
    // handled here: the action runs only if the reference is set and is otherwise dropped.
    if (!IsActiveAndEnabled()) {
        if (isSet()) {
            RunIfGiven(a);
        } else {
            Nimbrel::Utils::NimbrelLog::LogWarning(
                "WaitingForInitialize on an inactive object: the reference is not set and nothing can wait for it; "
                "activate the object first",
                this);
        }
        return std::nullopt;
    }
    return StartRoutine(WaitingForInitializeRoutine(std::move(isSet), std::move(a)));
}

std::string BaseSceneObject::DescribePointer(const void* pointer) {
    // Null is spelled out because the text a stream prints for a null pointer differs between
    // standard libraries.
    if (pointer == nullptr) return "null";
    std::ostringstream out;
    out << pointer;
    return out.str();
}
