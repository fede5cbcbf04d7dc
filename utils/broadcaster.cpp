/*
 * Delivers events by integer code over two separate routes: one default collection for events
 * without a target, and one collection per scene object, keyed by instance ID. Invoking on an
 * object does not reach the default listeners, nor the other way round. Object collections appear
 * with the first listener and are dropped when a removal leaves them empty. Targeted calls reject
 * absent objects with a logged error before touching the map.
 */
#include "utils/broadcaster.h"

#include "engine/component.h"
#include "engine/scene_object.h"
#include "utils/nimbrel_log.h"

namespace Nimbrel::Utils {
namespace {

// An object whose destruction has begun counts as absent, although its pointer is not null yet.
bool IsAbsent(const eng::Object* object) { return object == nullptr || object->IsDestroying(); }

}  // namespace

Broadcaster& Broadcaster::Instance() {
    // Leaked on purpose: nothing destroys the bus, not even the end of the process.
    static Broadcaster* const instance = new Broadcaster();
    return *instance;
}

// Serves the default collection only; object listeners go through the overloads that take a
// target.
void Broadcaster::SetListener(bool isSubscribe, std::int32_t eventCode, BroadcasterListener listener) {
    if (isSubscribe) {
        AddListener(eventCode, std::move(listener));
    } else {
        RemoveListener(eventCode, listener);
    }
}

void Broadcaster::AddListener(std::int32_t eventCode, BroadcasterListener listener) {
    m_DefaultEventCollection.AddListener(eventCode, std::move(listener));
}

void Broadcaster::AddListener(const eng::SceneObject* target, std::int32_t eventCode, BroadcasterListener listener) {
    if (IsAbsent(target)) {
        NimbrelLog::LogError("Trying to add listener, but target game object in null");
        return;
    }
    // operator[] makes the collection when the object has none yet.
    m_ObjectEventCollection[target->GetInstanceID()].AddListener(eventCode, std::move(listener));
}

void Broadcaster::RemoveListener(std::int32_t eventCode, const BroadcasterListener& listener) {
    m_DefaultEventCollection.RemoveListener(eventCode, listener);
}

void Broadcaster::RemoveListener(const eng::SceneObject* target, std::int32_t eventCode,
                                 const BroadcasterListener& listener) {
    // A target already being destroyed is refused as well, so its listeners have to be removed
    // before destruction begins.
    if (IsAbsent(target)) {
        NimbrelLog::LogError("Trying to remove listener, but target game object in null");
        return;
    }
    auto it = m_ObjectEventCollection.find(target->GetInstanceID());
    // Removing from an object that has no collection is a silent no-op.
    if (it == m_ObjectEventCollection.end()) return;
    it->second.RemoveListener(eventCode, listener);
    // Dropping the empty collection makes a later Invoke on this object take the "not registered"
    // path instead of the missing-event one.
    if (it->second.IsEmpty()) m_ObjectEventCollection.erase(it);
}

void Broadcaster::Invoke(std::int32_t eventCode, const EventParams& args) {
    m_DefaultEventCollection.Invoke(eventCode, args);
}

void Broadcaster::Invoke(const eng::SceneObject* target, std::int32_t eventCode, bool requireReceiver,
                         const EventParams& args) {
    if (IsAbsent(target)) {
        NimbrelLog::LogError("Target game object is null");
        return;
    }
    auto it = m_ObjectEventCollection.find(target->GetInstanceID());
    if (it == m_ObjectEventCollection.end()) {
        // With `requireReceiver` false, an object without listeners is an ordinary case and passes
        // silently.
        if (requireReceiver) NimbrelLog::LogErrorFormat("Target game object {0} doesn't registered", target->Name());
        return;
    }
    // The name is taken first: a listener may destroy the object or drop its collection.
    const std::string name = requireReceiver ? target->Name() : std::string();
    // The object can have a collection yet nothing for this code, so the result is checked
    // separately from the lookup above.
    const bool found = it->second.Invoke(eventCode, args);
    if (!found && requireReceiver) {
        NimbrelLog::LogErrorFormat("Unable to find any event with code {0} that is registered for game object {1}",
                                   eventCode, name);
    }
}

void Broadcaster::Invoke(const eng::Component* component, std::int32_t eventCode, bool requireReceiver,
                         const EventParams& args) {
    // This check must come before the component is dereferenced for its object; the object itself
    // is then checked by the overload called below.
    if (IsAbsent(component)) {
        NimbrelLog::LogError("Target component is null");
        return;
    }
    Invoke(&component->GameObject(), eventCode, requireReceiver, args);
}

// Empties both routes but keeps the bus itself, so listeners can be added again afterwards.
void Broadcaster::ClearAndRemoveAllListeners() {
    m_DefaultEventCollection.Clear();
    for (auto& [id, collection] : m_ObjectEventCollection) collection.Clear();
    m_ObjectEventCollection.clear();
}

void Broadcaster::PrintListenersFor(std::int32_t eventCode) const {
    m_DefaultEventCollection.PrintListenersFor(eventCode);
}

const Broadcaster::InternalEventCollection* Broadcaster::ObjectEvents(std::int32_t instanceId) const {
    const auto it = m_ObjectEventCollection.find(instanceId);
    // The pointer leads into the map, so it must not be kept across a removal or clear that drops
    // the entry.
    return it == m_ObjectEventCollection.end() ? nullptr : &it->second;
}

}  // namespace Nimbrel::Utils
