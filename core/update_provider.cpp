/*
 * Keeps one provider object across scene loads and passes the engine's update calls on to three
 * handler lists. Instance finds or creates the provider and records it in `_curMgr`; TryInstance
 * only looks it up. Subscribers go into a list once, and each engine call walks its own list.
 */
#include "core/update_provider.h"

#include "core/find_component.h"
#include "engine/engine.h"
#include "engine/scene_object.h"
#include "utils/nimbrel_log.h"

namespace Corvane::Common {

eng::WeakRef<UpdateProvider> UpdateProvider::_curMgr;

namespace {
// A provider whose object is already being destroyed is as good as gone: handlers
// subscribed to it now would be dropped at the end of the frame.
bool Usable(const UpdateProvider* provider) {
    return provider != nullptr && !provider->IsDestroying() && !provider->GameObject().IsDestroying();
}
}  // namespace

UpdateProvider& UpdateProvider::Instance() {
    if (UpdateProvider* current = _curMgr.Get(); Usable(current)) return *current;

    UpdateProvider* provider = FindComponentInScenes<UpdateProvider>();
    if (provider != nullptr) {
        // A provider found in the scenes is reported but still adopted, so no second one is
        // created.
        Nimbrel::Utils::NimbrelLog::LogError("Dont create UpdateProvider manually");
    } else {
        provider = &eng::SceneObject::Create("UpdateProvider").AddComponent<UpdateProvider>();
    }
    provider->GameObject().MarkDontDestroyOnLoad();
    provider->_alive = true;
    _curMgr = provider;
    return *provider;
}

bool UpdateProvider::IsAlive() { return TryInstance() != nullptr; }

UpdateProvider* UpdateProvider::TryInstance() {
    UpdateProvider* current = _curMgr.Get();
    // Unlike Instance, this does not test for pending destruction: handlers can still be removed
    // until OnDestroy clears `_alive`.
    return current != nullptr && current->_alive ? current : nullptr;
}

void UpdateProvider::SubscribeUpdate(const FrameHandler& handler) {
    // The list's += does not look for duplicates, so this test does. Subscribing twice leaves one
    // entry, and one unsubscribe then leaves none.
    if (!OnUpdate.Contains(handler)) OnUpdate += handler;
}
void UpdateProvider::SubscribeFixedUpdate(const StepHandler& handler) {
    if (!OnFixedUpdate.Contains(handler)) OnFixedUpdate += handler;
}
void UpdateProvider::SubscribeLateUpdate(const StepHandler& handler) {
    if (!OnLateUpdate.Contains(handler)) OnLateUpdate += handler;
}
void UpdateProvider::UnSubscribeUpdate(const FrameHandler& handler) { OnUpdate -= handler; }
void UpdateProvider::UnSubscribeFixedUpdate(const StepHandler& handler) { OnFixedUpdate -= handler; }
void UpdateProvider::UnSubscribeLateUpdate(const StepHandler& handler) { OnLateUpdate -= handler; }

void UpdateProvider::Update() {
    if (OnUpdate.Empty()) return;
    const auto dt = static_cast<float>(eng::Engine::Current().GetTime().deltaTime);
    OnUpdate.Invoke(dt);
}

void UpdateProvider::FixedUpdate() {
    if (OnFixedUpdate.Empty()) return;
    OnFixedUpdate.Invoke();
}

void UpdateProvider::LateUpdate() {
    if (OnLateUpdate.Empty()) return;
    OnLateUpdate.Invoke();
}

void UpdateProvider::OnDestroy() {
    _alive = false;
    // Instance may already have put a replacement in `_curMgr` while this provider awaited
    // destruction; that one must stay.
    if (_curMgr.Get() == this) _curMgr = nullptr;
}

}  // namespace Corvane::Common
