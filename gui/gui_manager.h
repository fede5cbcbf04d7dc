#pragma once
// The GUI manager: the one component that opens and closes screens, panels and dialogs.
// It takes controllers from the "GuiPool" pool, places them under the static canvas,
// keeps them in an ordered stack with the mode they were shown with, applies the mode's
// rules (display_mode.h) to what is already open, keeps the modal backdrop directly
// beneath the topmost dialog, drives the fade layer and routes the back key.
//
// Enable, in order (an exception stops the steps and goes to the engine's error log):
//   1. its CGUI contract (bound to its object);  2. a GuiFactory on "GuiPool";
//   3. the root: the static canvas's object;  4. the BackButtonListener on the root or an
//   active object below it, else a new child "BackButtonListener" with one;  5. the back
//   key is routed to OnAndroidBackButtonPressed;  6. DoFadeIn / DoFadeOut are served;
//   7. CGUI::GuiManager = this;  8. CGUI is registered in Modules::All() (once: a later
//   enable finds it there).
// Disable: fades are no longer served. Destroy: Dispose, and CGUI::GuiManager = null.
//
// A show, in order: the mode's rule for screens (hide or close them); an instance from the
// pool (its enable runs the controller's Init); AnimateOpen; SetEnvironment; placed under
// the root, stretched; Setup(mode) (a dialog's sorting comes from the older entries only);
// the mode's rule for dialogs (hide them); the entry joins the stack (a Screen beneath the
// oldest Persistent panel, without TopChanged; anything else on top, with TopChanged);
// for dialogs the backdrop is placed beneath the topmost one, then DialogCloseOthers closes
// the other dialogs. Show<T> then runs the init method, resets the rotation, re-sorts a
// DialogCloseOthers dialog, records the history and tells OnGuiStackChanged.
//
// A close: the entry leaves the stack at once; the controller is despawned when its close
// animation ends (at once without animation); then: a closed dialog un-hides the newest
// dialog still open (replaying its open), TopChanged, the backdrop goes with the last
// dialog (which un-hides the newest screen) or moves beneath the new topmost dialog, and
// OnGuiStackChanged. These after-steps see the stack as it is when the animation ends.
#include <memory>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/rx/composite_disposable.h"
#include "engine/tween/tween.h"
#include "engine/ui/event_stream.h"
#include "gui/back_button_listener.h"
#include "contracts/gui/c_gui.h"
#include "gui/canvases/dynamic_canvas.h"
#include "gui/canvases/static_canvas.h"
#include "utils/component_ref.h"
#include "gui/gui_controller_base.h"
#include "gui/gui_factory.h"
#include "gui/i_gui_manager.h"
#include "gui/opened_gui.h"

namespace Nimbrel::Gui {

// Main thread only; no locks. Events are raised synchronously inside the operation that
// causes them; close animations, the waiting TryGet and the fades progress in later frames.
class GuiManager : public eng::Behaviour, public IGuiManager {
public:
    // One open controller and the mode it was shown with.
    struct DisplayVO {
        eng::WeakRef<GuiControllerBase> Controller;
        Gui::DisplayMode DisplayMode = Gui::DisplayMode::Persistent;
    };

    GuiManager() = default;
    ~GuiManager() override;

    // ---- Scene references (set before the manager is enabled) ----
    // The canvas every controller is shown on; content gives a path below the manager's
    // object. Unset and not found there: the live StaticCanvas::Instance().
    void SetStaticCanvas(Canvases::StaticCanvas* canvas) { _staticCanvas.Set(canvas); }
    void SetStaticCanvasPath(std::string path, std::string writtenAt = {}) {
        _staticCanvas.SetPath(std::move(path), std::move(writtenAt));
    }
    Canvases::StaticCanvas* GetStaticCanvas() const;
    // Kept for the screens that place content on it; the manager does not use it.
    void SetDynamicCanvas(Canvases::DynamicCanvas* canvas) { _dynamicCanvas.Set(canvas); }
    void SetDynamicCanvasPath(std::string path, std::string writtenAt = {}) {
        _dynamicCanvas.SetPath(std::move(path), std::move(writtenAt));
    }
    Canvases::DynamicCanvas* GetDynamicCanvas() const;

    // ---- State, for the screens and diagnostics ----
    // The parent of every shown controller and of the backdrop; null before the first enable.
    eng::SceneObject* Root() const { return _root.Get(); }
    // The modal backdrop while a dialog is open, else null.
    eng::SceneObject* ModalObject() const { return _modal.Get(); }
    // The listener found or made by the first enable, or null before it.
    BackButtonListener* GetBackButtonListener() const { return _backButtonListener.Get(); }
    // The contract, from the first enable on.
    const std::shared_ptr<CGUI>& Contract() const { return _contract; }
    // The open controllers with their modes, bottom to top.
    std::vector<DisplayVO> Stack() const;
    // A plain flag for presentation builds; the manager never reads it.
    bool IsPresentation = false;
    // Never raised by the manager; for game code that switches presentation mode.
    eng::rx::Observable<bool> PresentationModeChanged() const { return _presentationModeChanged.AsObservable(); }

    // ---- IGuiManager ----
    using IGuiManager::Close;
    using IGuiManager::GetAll;
    using IGuiManager::Show;
    using IGuiManager::TryGet;

    eng::rx::Observable<eng::rx::Unit> OnBackButton() const override;
    eng::rx::Observable<GuiControllerBase*> TopChanged() const override { return _topChanged.AsObservable(); }
    eng::rx::Observable<GuiStackChange> OnGuiStackChanged() const override { return _onGuiStackChanged.AsObservable(); }
    void OnAndroidBackButtonPressed() override;
    void DisableBackButtonProcessing(bool value, int priority) override;
    void DisableBackButtonProcessing(bool disable) override;
    std::string LastOpenedGui() const override { return _openedGui.Last(); }
    const std::vector<std::string>& OpenedGui() const override { return _openedGui.Names(); }
    std::vector<GuiControllerBase*> GetAll(const GuiType& type) const override;
    GuiControllerBase* TryGet(const GuiType& type) const override;
    eng::async::Routine TryGet(const GuiType& type, std::function<void(GuiControllerBase&)> callback,
                               bool waitForController = false) override;
    GuiControllerBase& Show(const GuiType& guiType, DisplayMode mode = DisplayMode::DialogAddFront) override;
    GuiControllerBase& ShowAndRecord(const GuiType& guiType, DisplayMode mode, InitMethod initMethod) override;
    GuiControllerBase* GetStackLast() const override;
    GuiControllerBase* GetStackLast(DisplayMode mode) const override;
    std::vector<GuiControllerBase*> GetStack(DisplayMode mode) const override;
    bool HasOpenWindows() const override;
    bool ModalWindowOpened() const override;
    int GetCurrentMaxSortingOrder() const override;
    void Close(GuiControllerBase& controller, bool animate = true) override;
    void Close(const GuiType& type) override;
    void CloseAll() override;
    void CloseAll(Predicate predicate) override;
    void ImmediatelyCloseAllExcept(const std::vector<GuiType>& except) override;
    void CloseAllExcept(const std::vector<GuiType>& excepts) override;
    void CloseAllDialogs() override;

    // A copy takes the scene references and starts with nothing open.
    void CopyFrom(const GuiManager& other);

    // ---- Overridable steps ----
    // Hands this manager to `controller` when it is a GuiController.
    virtual void SetEnvironment(GuiControllerBase& controller);
    // Points the backdrop's Modal at this manager and `dialog` (null: none), resetting its rotation.
    virtual void InitModal(GuiControllerBase* dialog);
    // Puts the backdrop directly beneath the topmost dialog in the draw order and sorts
    // its canvas one below the newest dialog's canvas. Nothing without a backdrop.
    virtual void UpdateModal();
    // Show(type, mode); the step Show<T> takes the instance through.
    virtual GuiControllerBase& UiShow(const GuiType& type, DisplayMode mode);
    // Runs when no open controller took the back key; empty here.
    virtual void OnAndroidBackButtonPressedAndNobodyCares() {}
    // Stops serving fades and stops hearing the back key.
    virtual void Dispose();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    using AfterSteps = std::function<void()>;

    void EnableSteps();
    void RequireEnabled(const char* operation) const;
    void Prune();
    void InitController(eng::SceneObject& instance, GuiControllerBase& controller, DisplayMode mode);
    void PlaceUnderRoot(eng::SceneObject& instance);
    void CreateModal();
    void DespawnModal();
    void Despawn(GuiControllerBase& controller);
    void ReturnToPool(eng::SceneObject& instance);
    void AnimateAndDespawn(GuiControllerBase& controller, AfterSteps after);
    void AfterClose(DisplayMode closedMode, GuiControllerBase* closed);
    void RaiseTopChanged();
    void WarnWhenInitWillBeSkipped(const GuiType& type) const;
    GuiControllerBase* LastDialog() const;
    bool HasDialogEntry() const;
    std::vector<GuiControllerBase*> Controllers(const std::function<bool(const DisplayVO&)>& which) const;
    void FadeIn(const FadeRequest& request);
    void FadeOut(const FadeRequest& request);
    eng::ui::CanvasGroup* FadeGroupOrReport(const char* command, float duration) const;
    eng::Tween StartFade(eng::ui::CanvasGroup& group, float to, float duration, std::function<void()> done);

    ComponentRef<Canvases::StaticCanvas> _staticCanvas;
    ComponentRef<Canvases::DynamicCanvas> _dynamicCanvas{ComponentRefUnset::IsNone};
    eng::WeakRef<eng::SceneObject> _root;
    std::unique_ptr<GuiFactory> _factory;
    std::vector<DisplayVO> _guiStack;
    eng::WeakRef<eng::SceneObject> _modal;
    eng::WeakRef<BackButtonListener> _backButtonListener;
    eng::Tween _fadeTweener;
    eng::ui::EventStream<GuiControllerBase*> _topChanged;
    eng::ui::EventStream<GuiStackChange> _onGuiStackChanged;
    eng::rx::DisposableBag _lifetimeDisposables;
    std::shared_ptr<CGUI> _contract;
    Gui::OpenedGui _openedGui;
    eng::ui::EventStream<bool> _presentationModeChanged;
    int _priorityOfDisableBackButtonProcessing = 0;
    eng::rx::Disposable _backButtonSubscription;
    bool _reportedNoModalComponent = false;
};

}  // namespace Nimbrel::Gui
