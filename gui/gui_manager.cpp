/*
 * Opens GUI controllers, keeps the open ones in a stack ordered bottom to top, and closes them
 * again. Enabling finds the root and builds the factory, and Show throws until both exist. A show
 * takes an instance through the factory and InitController adds it to _guiStack. A close removes
 * the entry first, then despawns the instance from the controller's OnClose action, and AfterClose
 * repairs what remains: hidden dialogs or screens, the backdrop and the events. Stack entries are
 * weak references, so queries skip dead ones and operations that change the stack drop them.
 * Actions that may run in a later frame look the manager up through a weak reference.
 */
#include "gui/gui_manager.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "core/contract_extension.h"
#include "core/modules.h"
#include "engine/async/awaiters.h"
#include "engine/async/task.h"
#include "engine/exceptions.h"
#include "engine/log.h"
#include "engine/pool/spawn_pool.h"
#include "engine/scene_object.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas.h"
#include "engine/ui/object_path.h"
#include "engine/ui/rect_transform.h"
#include "gui/gui_controller.h"
#include "gui/modal.h"
#include "utils/nimbrel_log.h"
#include "utils/routine_manager.h"

namespace Nimbrel::Gui {
namespace {

using Utils::NimbrelLog;

// Sibling indices are clamped, so this always means "last".
constexpr int kLastSibling = std::numeric_limits<int>::max();

// glm's constructor takes w first, so this is the identity quaternion.
const glm::quat kNoRotation(1.0f, 0.0f, 0.0f, 0.0f);

// Gives null for a null pointer as well as for a controller of another kind, so callers pass a
// weak reference's Get() straight in and test once.
GuiController* AsGuiController(GuiControllerBase* controller) { return dynamic_cast<GuiController*>(controller); }

// Checks once now and then once a frame; ends when the manager is gone.
eng::async::Task<> WaitForController(eng::WeakRef<GuiManager> manager, GuiType type,
                                     std::function<void(GuiControllerBase&)> callback) {
    // Looked up again on each pass, because the manager can be destroyed while the coroutine is
    // suspended in NextFrame.
    while (GuiManager* alive = manager.Get()) {
        if (GuiControllerBase* found = alive->TryGet(type)) {
            if (callback) callback(*found);
            co_return;
        }
        co_await eng::async::NextFrame();
    }
}

}  // namespace

GuiManager::~GuiManager() = default;

// Resolved on each call. Fades ask here every time, while _root keeps the canvas object found by
// the last enable.
Canvases::StaticCanvas* GuiManager::GetStaticCanvas() const {
    if (auto* canvas = _staticCanvas.Lookup(GameObject())) return canvas;
    return Canvases::StaticCanvas::Instance();
}

Canvases::DynamicCanvas* GuiManager::GetDynamicCanvas() const { return _dynamicCanvas.Lookup(GameObject()); }

std::vector<GuiManager::DisplayVO> GuiManager::Stack() const {
    std::vector<DisplayVO> out;
    for (const auto& entry : _guiStack) {
        if (entry.Controller) out.push_back(entry);
    }
    return out;
}

void GuiManager::CopyFrom(const GuiManager& other) {
    _staticCanvas.CopyFrom(other._staticCanvas, other.GameObject());
    _dynamicCanvas.CopyFrom(other._dynamicCanvas, other.GameObject());
    IsPresentation = other.IsPresentation;
}

// ---- Enabling ----

void GuiManager::OnEnable() {
    eng::LogIfThrows([this] { EnableSteps(); }, this, "GuiManager enable");
}

// A throw leaves the later steps undone. Without a canvas on the first enable, neither _root nor
// _factory is set, which is the state RequireEnabled reports when something is shown.
void GuiManager::EnableSteps() {
    _contract = Corvane::Common::Extensions::ContractExtension::Get<CGUI>(this);
    Canvases::StaticCanvas* staticCanvas = GetStaticCanvas();
    if (staticCanvas == nullptr) {
        throw eng::InvalidOperationException(
            "GuiManager on '" + eng::ui::ObjectPath(GameObject()) +
            "' has no static canvas to show controllers on: give it one with SetStaticCanvas (content: "
            "\"staticCanvas\", a path below the manager) or put a StaticCanvas in the GUI scene");
    }
    _root = &staticCanvas->GameObject();
    _factory = std::make_unique<GuiFactory>();

    // Looked for before one is created, so that enabling again finds the child made earlier
    // instead of adding a second.
    BackButtonListener* listener = _root->GetComponentInChildren<BackButtonListener>();
    if (listener == nullptr) {
        auto& object = eng::SceneObject::Create("BackButtonListener", _root.Get());
        listener = &object.AddComponent<BackButtonListener>();
    }
    _backButtonListener = listener;
    // A second enable must not route each press twice.
    _backButtonSubscription.Dispose();
    // This subscription is not part of _lifetimeDisposables and so outlives OnDisable; the weak
    // reference lets a press that comes after the manager is gone do nothing.
    eng::WeakRef<GuiManager> self(this);
    _backButtonSubscription = listener->OnBackButton().Subscribe([self](const eng::rx::Unit&) {
        if (auto* alive = self.Get()) alive->OnAndroidBackButtonPressed();
    });

    // Capturing this directly relies on OnDisable and Dispose clearing the bag. The clearing also
    // keeps a disable followed by an enable from serving each fade request twice.
    _lifetimeDisposables.Add(_contract->DoFadeIn.Subscribe([this](const FadeRequest& r) { FadeIn(r); }));
    _lifetimeDisposables.Add(_contract->DoFadeOut.Subscribe([this](const FadeRequest& r) { FadeOut(r); }));
    // Set after _root, _factory and the fade subscriptions, because code that waits for this
    // property may call Show as soon as it changes.
    _contract->GuiManager = this;
    // Registered once for the life of the process: a re-enabled manager finds it there.
    auto& modules = Corvane::Common::Modules::Modules::All();
    if (modules.Resolve<CGUI>() != _contract) modules.Register(_contract);
}

void GuiManager::OnDisable() { _lifetimeDisposables.Clear(); }

void GuiManager::OnDestroy() {
    Dispose();
    // Compared first because another manager may have put itself into the contract since; its
    // entry has to stay.
    if (_contract && _contract->GuiManager.Value() == this) _contract->GuiManager = nullptr;
}

void GuiManager::Dispose() {
    _lifetimeDisposables.Clear();
    _backButtonSubscription.Dispose();
    _backButtonSubscription = {};
}

// _root is a weak reference, so this also throws when the manager was enabled but its canvas
// object has since been destroyed.
void GuiManager::RequireEnabled(const char* operation) const {
    if (_factory && _root) return;
    throw eng::InvalidOperationException(std::string("GuiManager::") + operation + " on '" +
                                         eng::ui::ObjectPath(GameObject()) +
                                         "' before the manager was enabled: activate its object first, or wait for "
                                         "CGUI::GuiManager to be set");
}

// ---- Stack queries ----

void GuiManager::Prune() {
    // A controller destroyed from outside (its scene unloaded) is no longer open.
    std::erase_if(_guiStack, [](const DisplayVO& entry) { return !entry.Controller; });
}

// Returns a snapshot in stack order, bottom to top, so callers can hide or close controllers while
// looping over it even though Close erases from _guiStack. The filter runs for live entries only,
// which is why the filters here dereference the controller without a check. The pointers are raw:
// use them at once and don't keep them across frames.
std::vector<GuiControllerBase*> GuiManager::Controllers(const std::function<bool(const DisplayVO&)>& which) const {
    std::vector<GuiControllerBase*> out;
    for (const auto& entry : _guiStack) {
        if (GuiControllerBase* controller = entry.Controller.Get(); controller != nullptr && which(entry)) {
            out.push_back(controller);
        }
    }
    return out;
}

std::vector<GuiControllerBase*> GuiManager::GetAll(const GuiType& type) const {
    return Controllers([&type](const DisplayVO& e) { return type.Matches(*e.Controller.Get()); });
}

// Searches from the bottom, so the oldest match wins: with A1, B, A2 on the stack, asking for A's
// type gives A1. GetStackLast searches from the other end.
GuiControllerBase* GuiManager::TryGet(const GuiType& type) const {
    for (const auto& entry : _guiStack) {
        if (GuiControllerBase* controller = entry.Controller.Get(); controller != nullptr && type.Matches(*controller)) {
            return controller;
        }
    }
    return nullptr;
}

eng::async::Routine GuiManager::TryGet(const GuiType& type, std::function<void(GuiControllerBase&)> callback,
                                       bool waitForController) {
    // Without waiting, the callback runs before this returns or not at all, and the routine handed
    // back is empty.
    if (!waitForController) {
        if (GuiControllerBase* found = TryGet(type); found != nullptr && callback) callback(*found);
        return {};
    }
    Utils::IRoutineManager* runner = Utils::RoutineManager::Instance();
    if (runner == nullptr) {
        throw eng::InvalidOperationException("TryGet<" + type.ShortName() +
                                             "> with waitForController needs the shared routine runner: call "
                                             "Nimbrel::Utils::RoutineManager::Init() at start-up");
    }
    // The wait belongs to the shared runner, not to this component, hence the weak reference. The
    // type and callback are parameters by value, so the coroutine keeps its own copies after the
    // caller's are gone.
    return runner->Run(WaitForController(eng::WeakRef<GuiManager>(this), type, std::move(callback)));
}

GuiControllerBase* GuiManager::GetStackLast() const {
    for (auto it = _guiStack.rbegin(); it != _guiStack.rend(); ++it) {
        if (GuiControllerBase* controller = it->Controller.Get()) return controller;
    }
    return nullptr;
}

GuiControllerBase* GuiManager::GetStackLast(DisplayMode mode) const {
    for (auto it = _guiStack.rbegin(); it != _guiStack.rend(); ++it) {
        if (GuiControllerBase* controller = it->Controller.Get(); controller != nullptr && it->DisplayMode == mode) {
            return controller;
        }
    }
    return nullptr;
}

std::vector<GuiControllerBase*> GuiManager::GetStack(DisplayMode mode) const {
    return Controllers([mode](const DisplayVO& e) { return e.DisplayMode == mode; });
}

// Counts a GuiController that sits in its own canvas, whatever its display mode; a controller that
// is not a GuiController is not counted.
bool GuiManager::HasOpenWindows() const {
    return !Controllers([](const DisplayVO& e) {
                auto* controller = AsGuiController(e.Controller.Get());
                return controller != nullptr && controller->InOwnCanvas();
            }).empty();
}

bool GuiManager::ModalWindowOpened() const { return HasDialogEntry(); }

// Goes by the stack alone: a hidden dialog counts, and so does one that opened without a backdrop.
bool GuiManager::HasDialogEntry() const {
    return !Controllers([](const DisplayVO& e) { return IsDialog(e.DisplayMode); }).empty();
}

GuiControllerBase* GuiManager::LastDialog() const {
    for (auto it = _guiStack.rbegin(); it != _guiStack.rend(); ++it) {
        if (GuiControllerBase* controller = it->Controller.Get(); controller != nullptr && IsDialog(it->DisplayMode)) {
            return controller;
        }
    }
    return nullptr;
}

// Starts at 0, so an empty stack gives 0 and negative orders don't lower the result.
int GuiManager::GetCurrentMaxSortingOrder() const {
    int highest = 0;
    for (const auto& entry : _guiStack) {
        if (auto* controller = AsGuiController(entry.Controller.Get())) highest = std::max(highest, controller->SortingOrder());
    }
    return highest;
}

// ---- Showing ----

GuiControllerBase& GuiManager::Show(const GuiType& guiType, DisplayMode mode) {
    RequireEnabled("Show");
    Prune();
    const DisplayRules rules = RulesOf(mode);
    // The loops run over GetStack's own vector, because Close erases from _guiStack while they are
    // under way. The new controller does not exist yet, so a new Screen cannot hide or close
    // itself here.
    if (rules.screens == ScreensRule::Hide) {
        for (GuiControllerBase* screen : GetStack(DisplayMode::Screen)) screen->Hide(true);
    } else if (rules.screens == ScreensRule::Close) {
        for (GuiControllerBase* screen : GetStack(DisplayMode::Screen)) Close(*screen, true);
    }

    // Has to come before CreateGuiObject: the check reads the pool's free instances, and taking
    // one changes that list.
    WarnWhenInitWillBeSkipped(guiType);
    eng::SceneObject& instance = _factory->CreateGuiObject(guiType);
    GuiControllerBase* controller = nullptr;
    // Looks at the components on the instance's root object, not at its children, and takes the
    // first match.
    for (const auto& component : instance.Components()) {
        auto* candidate = dynamic_cast<GuiControllerBase*>(component.get());
        if (candidate != nullptr && guiType.Matches(*candidate)) {
            controller = candidate;
            break;
        }
    }
    if (controller == nullptr) {
        // The instance has already been taken but is on no stack, so nothing else would give it
        // back once the exception leaves.
        ReturnToPool(instance);
        throw eng::InvalidOperationException("The template " + GuiFactory::TemplateNameOf(guiType) +
                                             " has no " + guiType.FullName() +
                                             " on its root: add the controller component to the template's root");
    }
    controller->AnimateOpen();
    InitController(instance, *controller, mode);
    return *controller;
}

GuiControllerBase& GuiManager::UiShow(const GuiType& type, DisplayMode mode) { return Show(type, mode); }

// Adds the init method, the history entry and the OnGuiStackChanged event to a plain show. The
// init method runs after UiShow, so the controller is already on the stack, and TopChanged
// subscribers may see it before it has been initialised.
GuiControllerBase& GuiManager::ShowAndRecord(const GuiType& guiType, DisplayMode mode, InitMethod initMethod) {
    NimbrelLog::LogFormat("Show GUI: {0} with mode {1}", guiType.ShortName(), DisplayModeName(mode));
    GuiControllerBase& controller = UiShow(guiType, mode);
    if (initMethod) initMethod(controller);
    controller.GetTransform().SetLocalRotation(kNoRotation);
    if (RulesOf(mode).resetsSortingOrder) {
        if (auto* guiController = AsGuiController(&controller)) {
            guiController->ResetSortingOrder();
            // InitController placed the backdrop before the reset. Its canvas order is derived
            // from a controller's canvas order, so it has to be computed again.
            UpdateModal();
        }
    }
    _openedGui.Add(ShortClassName(controller));
    _onGuiStackChanged.Emit({&controller, true});
    return controller;
}

void GuiManager::WarnWhenInitWillBeSkipped(const GuiType& type) const {
    eng::SpawnPool* pool = _factory->Pool();
    const std::string templateName = GuiFactory::TemplateNameOf(type);
    // Warns just when the pool knows the template and has no despawned instance of it. With no
    // pool or an unknown template there is nothing to say about prefilling.
    if (pool == nullptr || !pool->CanSpawn(templateName) || !pool->Despawned(templateName).empty()) return;
    // A controller's first enable only marks it as made, so an instance made by this show
    // would open without its Init (no contracts, no buttons).
    eng::Log::Warning("\"GuiPool\" has no free instance of " + templateName + ", so this show makes one and " +
                      type.FullName() + "::Init does not run for it: prefill the pool with " + templateName);
}

void GuiManager::SetEnvironment(GuiControllerBase& controller) {
    if (auto* guiController = AsGuiController(&controller)) guiController->SetEnvironment(this);
}

void GuiManager::PlaceUnderRoot(eng::SceneObject& instance) {
    instance.SetParent(_root.Get(), false);
    eng::Transform& transform = instance.GetTransform();
    // A reused instance can still carry the position and scale of its last use.
    transform.SetLocalPosition(glm::vec3(0.0f));
    transform.SetLocalScale(glm::vec3(1.0f));
    auto* rect = instance.GetComponent<eng::RectTransform>();
    if (rect == nullptr) rect = &instance.AddComponent<eng::RectTransform>();
    // Anchors at (0,0) and (1,1) with zero offsets stretch the rect over its whole parent: under a
    // root of 1920 by 1080 it is 1920 by 1080 too.
    rect->SetAnchorMin(glm::vec2(0.0f));
    rect->SetAnchorMax(glm::vec2(1.0f));
    rect->SetOffsetMin(glm::vec2(0.0f));
    rect->SetOffsetMax(glm::vec2(0.0f));
}

// Finishes a show for an instance that already has its controller. The order matters: Setup and
// the hiding of older dialogs run while the new entry is still off the stack, the backdrop is
// placed once the entry is on it, and the closing of other dialogs comes last.
void GuiManager::InitController(eng::SceneObject& instance, GuiControllerBase& controller, DisplayMode mode) {
    SetEnvironment(controller);
    PlaceUnderRoot(instance);
    const DisplayVO entry{&controller, mode};
    // Before the entry joins: a dialog's sorting order comes from the older entries only.
    controller.Setup(mode);
    const DisplayRules rules = RulesOf(mode);
    // The new dialog has not joined the stack, so this hides the older ones and not the one being
    // shown.
    if (rules.dialogs != DialogsRule::Keep) {
        for (GuiControllerBase* dialog : Controllers([](const DisplayVO& e) { return IsDialog(e.DisplayMode); })) {
            dialog->Hide(true);
        }
    }
    // Looked up after the hiding: a hide handler may have changed the stack.
    auto persistent = std::find_if(_guiStack.begin(), _guiStack.end(), [](const DisplayVO& e) {
        return e.DisplayMode == DisplayMode::Persistent && e.Controller;
    });
    if (rules.goesBelowPersistent && persistent != _guiStack.end()) {
        // The screen draws beneath the panel: it takes the panel's draw position.
        const int panelPosition = persistent->Controller->GameObject().SiblingIndex();
        // The insert invalidates the iterator, which is why the panel's position was read first.
        // With S1, P, D on the stack, a new screen S2 gives S1, S2, P, D. The top is still D, so
        // the early return skips TopChanged.
        _guiStack.insert(persistent, entry);
        instance.SetSiblingIndex(panelPosition);
        return;
    }
    // Also reached by a Screen when no Persistent panel is open; it then goes on top, even above
    // an open dialog.
    _guiStack.push_back(entry);
    RaiseTopChanged();
    if (!rules.dialog) return;
    CreateModal();
    UpdateModal();
    // Runs after the new dialog has joined. When an old one finishes closing, AfterClose then
    // finds the new dialog as the newest instead of reviving another hidden one, and the backdrop
    // stays because a dialog is still open.
    if (rules.dialogs == DialogsRule::HideThenClose) {
        for (GuiControllerBase* dialog : Controllers([&controller](const DisplayVO& e) {
                 return IsDialog(e.DisplayMode) && e.Controller.Get() != &controller;
             })) {
            Close(*dialog, true);
        }
    }
}

// ---- The backdrop ----

void GuiManager::CreateModal() {
    // One backdrop serves all open dialogs. The reference is weak, so if the object was destroyed
    // from outside, the next dialog gets a new one.
    if (_modal) return;
    eng::SceneObject* backdrop = nullptr;
    try {
        backdrop = &_factory->CreateModalObject();
    } catch (const MissingGuiTemplateError& e) {
        // The dialog is open already; without a backdrop it still works, it is only not dimmed.
        eng::Log::Error(std::string("The dialog opens without a backdrop: ") + e.what(), this);
        return;
    }
    PlaceUnderRoot(*backdrop);
    _modal = backdrop;
}

void GuiManager::UpdateModal() {
    eng::SceneObject* backdrop = _modal.Get();
    if (backdrop == nullptr) return;
    // Moving the backdrop to the end first keeps it from shifting the positions read below. Take a
    // panel at 0, dialog A at 1 and dialog B at 2, with the backdrop last at 3: B is topmost, the
    // backdrop is put at 2, and B moves up to 3, directly above it.
    backdrop->SetSiblingIndex(kLastSibling);
    // The topmost dialog by draw position. The running maximum starts below every position,
    // so a dialog that is the root's first child is found too.
    GuiControllerBase* chosen = nullptr;
    int position = 0;
    int highest = -1;
    for (GuiControllerBase* dialog : Controllers([](const DisplayVO& e) { return IsDialog(e.DisplayMode); })) {
        const int drawPosition = dialog->GameObject().SiblingIndex();
        if (drawPosition > highest) {
            highest = drawPosition;
            chosen = dialog;
            position = drawPosition;
        }
    }
    backdrop->SetSiblingIndex(position);
    // Null when no dialog is open; the Modal is then bound to no dialog.
    InitModal(chosen);

    GuiController* newest = nullptr;
    for (auto it = _guiStack.rbegin(); it != _guiStack.rend() && newest == nullptr; ++it) {
        auto* controller = AsGuiController(it->Controller.Get());
        if (controller != nullptr && controller->InOwnCanvas()) newest = controller;
    }
    // A controller without its own canvas needs no sorting here, since sibling order alone decides
    // what is drawn on top.
    if (newest == nullptr || newest->OwnCanvas() == nullptr) return;
    // The canvas stays on the backdrop object, so later updates find it and change its order
    // instead of adding another.
    auto* canvas = backdrop->GetComponent<eng::ui::Canvas>();
    if (canvas == nullptr) canvas = &backdrop->AddComponent<eng::ui::Canvas>();
    canvas->SetOverrideSorting(true);
    // Sibling order does not decide between canvases that override sorting. If the controller's
    // canvas sorts at 12, the backdrop gets 11 and is drawn just beneath it.
    canvas->SetSortingOrder(newest->OwnCanvas()->SortingOrder() - 1);
}

void GuiManager::InitModal(GuiControllerBase* dialog) {
    eng::SceneObject* backdrop = _modal.Get();
    if (backdrop == nullptr) return;
    backdrop->GetTransform().SetLocalRotation(kNoRotation);
    if (auto* modal = backdrop->GetComponent<Modal>()) {
        modal->Init(this, dialog);
    } else if (!_reportedNoModalComponent) {
        // UpdateModal comes through here on each dialog change, so the flag limits the error to
        // once per manager.
        _reportedNoModalComponent = true;
        eng::Log::Error("The backdrop '" + eng::ui::ObjectPath(*backdrop) +
                            "' has no Modal component, so clicks on it close nothing: add one to the template " +
                            GuiFactory::TemplateNameOf(GuiType::Of<Modal>()),
                        this);
    }
}

void GuiManager::DespawnModal() {
    if (eng::SceneObject* backdrop = _modal.Get()) ReturnToPool(*backdrop);
    // Cleared even though the object may live on in the pool; CreateModal would otherwise take it
    // for a backdrop in use.
    _modal = nullptr;
}

// ---- Closing ----

void GuiManager::Close(GuiControllerBase& controller, bool animate) {
    NimbrelLog::LogFormat("Close GUI: {0}", ShortClassName(controller));
    Prune();
    auto it = std::find_if(_guiStack.begin(), _guiStack.end(),
                           [&controller](const DisplayVO& e) { return e.Controller.Get() == &controller; });
    if (it == _guiStack.end()) {
        NimbrelLog::LogWarningFormat("Cannot close screen {0}. It's not in the GUI stack", FullClassName(controller));
        return;
    }
    // Copied out because the erase invalidates the iterator and AfterClose still needs the mode.
    const DisplayMode closedMode = it->DisplayMode;
    // Removed before the animation starts, so a second Close of the same controller while it
    // animates ends in the warning above and cannot start another close.
    _guiStack.erase(it);
    eng::WeakRef<GuiManager> self(this);
    // The instance can be destroyed before its animation ends; AfterClose then gets null and still
    // runs.
    eng::WeakRef<GuiControllerBase> closed(&controller);
    AfterSteps after = [self, closed, closedMode] {
        if (auto* manager = self.Get()) manager->AfterClose(closedMode, closed.Get());
    };
    if (animate) {
        AnimateAndDespawn(controller, std::move(after));
    } else {
        Despawn(controller);
        after();
    }
}

void GuiManager::AnimateAndDespawn(GuiControllerBase& controller, AfterSteps after) {
    eng::WeakRef<GuiManager> self(this);
    eng::WeakRef<GuiControllerBase> closing(&controller);
    // One shot: OnClose keeps this action after the close (nothing restores it), and a later
    // CloseImmediate of the reused instance invokes it again; that must not despawn the
    // instance a second time nor repeat the after-steps.
    auto done = std::make_shared<bool>(false);
    // Assigned before AnimateClose, so the action is in place however soon the animation ends. It
    // replaces whatever OnClose held before.
    controller.OnClose = [self, closing, after = std::move(after), done] {
        if (*done) return;
        *done = true;
        // Locals: a handler of the after-steps may close the reused instance again and so
        // replace this very action while it runs.
        const AfterSteps afterSteps = after;
        GuiManager* manager = self.Get();
        GuiControllerBase* alive = closing.Get();
        // The after-steps below run even when the controller is already gone, because the rest of
        // the stack still needs its backdrop and events put right.
        if (manager != nullptr && alive != nullptr) manager->Despawn(*alive);
        if (afterSteps) afterSteps();
    };
    controller.AnimateClose();
}

// With a hidden screen S, a hidden dialog A and an open dialog B, closing B shows A again and
// moves the backdrop beneath it. Closing A then removes the backdrop and shows S. Closing a
// controller that is not a dialog un-hides nothing and just raises the two events.
void GuiManager::AfterClose(DisplayMode closedMode, GuiControllerBase* closed) {
    Prune();
    const bool closedDialog = IsDialog(closedMode);
    if (closedDialog) {
        // Looks at the newest remaining dialog alone; older hidden ones wait until those above
        // them have closed.
        if (GuiControllerBase* dialog = LastDialog(); dialog != nullptr && dialog->IsHidden()) {
            dialog->Hide(false);
            dialog->AnimateOpen();
        }
    }
    // Raised after the un-hiding, so subscribers see the new top dialog already visible.
    RaiseTopChanged();
    if (closedDialog) {
        if (!HasDialogEntry()) {
            DespawnModal();
            if (GuiControllerBase* screen = GetStackLast(DisplayMode::Screen); screen != nullptr && screen->IsHidden()) {
                screen->Hide(false);
                screen->AnimateOpen();
            }
        } else {
            UpdateModal();
        }
    }
    _onGuiStackChanged.Emit({closed, false});
}

void GuiManager::Despawn(GuiControllerBase& controller) {
    controller.Dispose();
    // Such a controller is deactivated and not handed to the pool, so it does not become a free
    // instance for a later show.
    if (controller.DontDestroyWhenClose()) {
        controller.GameObject().SetActive(false);
        return;
    }
    ReturnToPool(controller.GameObject());
}

void GuiManager::ReturnToPool(eng::SceneObject& instance) {
    // The factory is null until the first enable, so it is checked before its pool is asked for.
    eng::SpawnPool* pool = _factory ? _factory->Pool() : nullptr;
    if (pool == nullptr) {
        eng::Log::Error("'" + eng::ui::ObjectPath(instance) +
                            "' has no \"GuiPool\" pool to go back to and is only deactivated: keep the pool alive as "
                            "long as the GUI",
                        this);
        instance.SetActive(false);
        return;
    }
    pool->Despawn(instance);
}

void GuiManager::RaiseTopChanged() { _topChanged.Emit(GetStackLast()); }

void GuiManager::Close(const GuiType& type) {
    for (GuiControllerBase* controller : GetAll(type)) Close(*controller, true);
}

void GuiManager::CloseAll() {
    DespawnModal();
    const auto closing = Controllers([](const DisplayVO&) { return true; });
    // Emptied before the animations start, so code they trigger sees no open controllers. The
    // empty after-steps mean that AfterClose does not run: nothing is un-hidden and neither stack
    // event is raised.
    _guiStack.clear();
    for (GuiControllerBase* controller : closing) AnimateAndDespawn(*controller, {});
}

void GuiManager::CloseAll(Predicate predicate) {
    DespawnModal();
    std::vector<GuiControllerBase*> closing;
    std::vector<DisplayVO> staying;
    for (const auto& entry : _guiStack) {
        GuiControllerBase* controller = entry.Controller.Get();
        if (controller == nullptr) continue;
        // An empty predicate matches nothing, so every live controller stays. The predicate sees
        // the stack unchanged, because the stack is replaced after the loop.
        if (predicate && predicate(*controller)) {
            closing.push_back(controller);
        } else {
            staying.push_back(entry);
        }
    }
    _guiStack = std::move(staying);
    for (GuiControllerBase* controller : closing) AnimateAndDespawn(*controller, {});
}

void GuiManager::ImmediatelyCloseAllExcept(const std::vector<GuiType>& except) {
    // Has to precede the closing, which calls AnimateClose straight away. Controllers that are not
    // GuiControllers keep their animation.
    for (const auto& entry : _guiStack) {
        if (auto* controller = AsGuiController(entry.Controller.Get())) controller->DisableAnimation();
    }
    CloseAllExcept(except);
}

void GuiManager::CloseAllExcept(const std::vector<GuiType>& excepts) {
    // Tests with IsExactly, unlike GetAll and TryGet, which use Matches.
    auto excepted = [&excepts](const eng::Component& component) {
        return std::any_of(excepts.begin(), excepts.end(),
                           [&component](const GuiType& type) { return type.IsExactly(component); });
    };
    // The backdrop is on no stack, so listing Modal among the exceptions is how a caller keeps it.
    const bool keepBackdrop = std::any_of(excepts.begin(), excepts.end(),
                                          [](const GuiType& type) { return type == GuiType::Of<Modal>(); });
    if (!keepBackdrop) DespawnModal();
    Prune();
    // Loops over a copy because the body erases from _guiStack and event handlers may open or
    // close controllers. The copied entries are weak, so one destroyed on the way is skipped.
    for (const DisplayVO& entry : std::vector<DisplayVO>(_guiStack)) {
        GuiControllerBase* controller = entry.Controller.Get();
        if (controller == nullptr || excepted(*controller)) continue;
        AnimateAndDespawn(*controller, {});
        std::erase_if(_guiStack, [controller](const DisplayVO& e) { return e.Controller.Get() == controller; });
        _onGuiStackChanged.Emit({controller, false});
    }
    // Raised once after the loop, not per controller, and also when nothing was closed.
    RaiseTopChanged();
}

void GuiManager::CloseAllDialogs() {
    for (GuiControllerBase* dialog : Controllers([](const DisplayVO& e) { return IsDialog(e.DisplayMode); })) {
        Close(*dialog, true);
    }
}

// ---- Back key ----

eng::rx::Observable<eng::rx::Unit> GuiManager::OnBackButton() const {
    if (BackButtonListener* listener = _backButtonListener.Get()) return listener->OnBackButton();
    return {};  // completes at once: there is no key to hear yet
}

void GuiManager::OnAndroidBackButtonPressed() {
    Prune();
    // A copy, newest first, since a controller's handler may close itself or others. The first one
    // to return true takes the press and those beneath it are not asked.
    const auto topDown = [this] {
        auto all = Controllers([](const DisplayVO&) { return true; });
        std::reverse(all.begin(), all.end());
        return all;
    }();
    for (GuiControllerBase* controller : topDown) {
        if (controller->OnAndroidBackButton()) return;
    }
    OnAndroidBackButtonPressedAndNobodyCares();
}

void GuiManager::DisableBackButtonProcessing(bool value, int priority) {
    // An equal priority still gets through: after a call with 5, a call with 3 is ignored and
    // another with 5 applies. The stored value starts at 0, so negative priorities have no effect.
    if (priority < _priorityOfDisableBackButtonProcessing) return;
    DisableBackButtonProcessing(value);
    _priorityOfDisableBackButtonProcessing = priority;
}

void GuiManager::DisableBackButtonProcessing(bool disable) {
    BackButtonListener* listener = _backButtonListener.Get();
    if (listener == nullptr) {
        eng::Log::Warning("GuiManager::DisableBackButtonProcessing before the manager was enabled changes nothing: "
                          "there is no back-key listener yet",
                          this);
        return;
    }
    listener->SetDisableProcessing(disable);
}

// ---- Fades ----

eng::ui::CanvasGroup* GuiManager::FadeGroupOrReport(const char* command, float duration) const {
    // Written as a negated comparison so that NaN fails it too; isfinite then rejects infinity.
    if (!(duration >= 0) || !std::isfinite(duration)) {
        eng::Log::Error(std::string(command) + " needs a duration of 0 seconds or more, not " + std::to_string(duration) +
                            ": the fade did not start",
                        this);
        return nullptr;
    }
    Canvases::StaticCanvas* canvas = GetStaticCanvas();
    eng::ui::CanvasGroup* group = canvas != nullptr ? canvas->FadeCanvasGroup() : nullptr;
    if (group == nullptr) eng::Log::Error("No fade canvas group attached", this);
    return group;
}

eng::Tween GuiManager::StartFade(eng::ui::CanvasGroup& group, float to, float duration, std::function<void()> done) {
    // A fade still running stops where it stands, without its completion.
    _fadeTweener.Kill(false);
    eng::WeakRef<eng::ui::CanvasGroup> weak(&group);
    // Unscaled: the fade also runs while the game's time scale is 0.
    return eng::Tweens::Float(group.Alpha(), to, duration,
                              [weak](float alpha) {
                                  if (auto* alive = weak.Get()) alive->SetAlpha(alpha);
                              })
        .SetTarget(group)
        .SetUnscaled()
        .OnComplete(std::move(done));
}

void GuiManager::FadeIn(const FadeRequest& request) {
    eng::ui::CanvasGroup* group = FadeGroupOrReport("DoFadeIn", request.duration);
    if (group == nullptr) return;
    // Last among its siblings, so the fade layer is drawn over controllers shown since the last
    // fade.
    group->GameObject().SetSiblingIndex(kLastSibling);
    // Blocks input from the start of the fade, not from its end, and stays in force until a
    // fade-out completes.
    if (_contract->IsFadeEffectBlocking.Value()) group->SetBlocksRaycasts(true);
    _fadeTweener = StartFade(*group, 1, request.duration, [done = request.onDone] {
        if (done) done();
    });
}

void GuiManager::FadeOut(const FadeRequest& request) {
    eng::ui::CanvasGroup* group = FadeGroupOrReport("DoFadeOut", request.duration);
    if (group == nullptr) return;
    eng::WeakRef<eng::ui::CanvasGroup> weak(group);
    _fadeTweener = StartFade(*group, 0, request.duration, [weak, done = request.onDone] {
        // Input is released on completion, so a fade-in that interrupts this fade leaves the
        // blocking as it was. The group is released before onDone runs, so that code finds the GUI
        // clickable again.
        if (auto* alive = weak.Get()) alive->SetBlocksRaycasts(false);
        if (done) done();
    });
}

}  // namespace Nimbrel::Gui
