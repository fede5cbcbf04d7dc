#pragma once
// What the rest of the game may ask of the GUI manager, reached through CGUI::GuiManager.
// Controller classes are passed as a type parameter (Show<LobbyScreen>()) or as a
// GuiType key; the templates below are thin and typed, the virtual members do the work.
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/async/routine.h"
#include "engine/rx/disposable.h"
#include "engine/rx/observable.h"
#include "engine/rx/unit.h"
#include "gui/display_mode.h"
#include "gui/gui_controller_base.h"
#include "gui/gui_type.h"

namespace Nimbrel::Gui {

// Told after a controller was shown (opened true) or closed (opened false).
struct GuiStackChange {
    GuiControllerBase* controller = nullptr;
    bool opened = false;
    friend bool operator==(const GuiStackChange&, const GuiStackChange&) = default;
};

// The stack is ordered oldest (bottom) to newest (top). Lookups by class match
// subclasses and implemented interfaces; CloseAllExcept matches exact classes only.
// Main thread only.
class IGuiManager {
public:
    // Runs on a controller once it is shown, after its open animation started and it joined the stack.
    using InitMethod = std::function<void(GuiControllerBase&)>;
    using Predicate = std::function<bool(GuiControllerBase&)>;

    virtual ~IGuiManager() = default;

    // The back-key listener's presses. Before the manager is enabled there is no listener
    // and a subscription completes at once.
    virtual eng::rx::Observable<eng::rx::Unit> OnBackButton() const = 0;
    // The top controller (null for an empty stack) whenever the manager announces it.
    virtual eng::rx::Observable<GuiControllerBase*> TopChanged() const = 0;
    // Every show through Show<T> and every close.
    virtual eng::rx::Observable<GuiStackChange> OnGuiStackChanged() const = 0;

    // Offers the back key to the controllers from the top down; the first that takes it ends the walk.
    virtual void OnAndroidBackButtonPressed() = 0;
    // Switches back-key processing off (true) or on, when `priority` is at least that of
    // the last switch accepted this way; a lower priority changes nothing.
    virtual void DisableBackButtonProcessing(bool value, int priority) = 0;
    // Switches it at once, whatever the priorities, and leaves them as they are.
    virtual void DisableBackButtonProcessing(bool disable) = 0;

    // The class name of the newest show through Show<T>, or "" before the first.
    virtual std::string LastOpenedGui() const = 0;
    // The class names of the last ten shows through Show<T>, newest first.
    virtual const std::vector<std::string>& OpenedGui() const = 0;

    // Every open controller that is a `type`, bottom to top.
    virtual std::vector<GuiControllerBase*> GetAll(const GuiType& type) const = 0;
    // The open controller nearest the bottom that is a `type`, or null.
    virtual GuiControllerBase* TryGet(const GuiType& type) const = 0;
    // Not waiting: `callback` with TryGet(type) when that finds one, else nothing. Waiting:
    // checks now and then once a frame on the shared routine runner, calls `callback` with
    // the first one found and ends; it has no time limit, so the returned handle is the
    // way to give up. Throws InvalidOperationException when waiting is asked for before
    // Nimbrel::Utils::RoutineManager::Init() ran.
    virtual eng::async::Routine TryGet(const GuiType& type, std::function<void(GuiControllerBase&)> callback,
                                       bool waitForController = false) = 0;

    // Shows an instance of `guiType`'s template in `mode` and returns its controller.
    // No stack-change event and no history (Show<T> adds both). Throws
    // InvalidOperationException naming the class when "GuiPool" has no template for it;
    // what the mode closed or hid before the failure stays closed or hidden.
    virtual GuiControllerBase& Show(const GuiType& guiType, DisplayMode mode = DisplayMode::DialogAddFront) = 0;
    // Show<T> for a class known only as a key: Show(guiType, mode), then `initMethod`,
    // the history and OnGuiStackChanged.
    virtual GuiControllerBase& ShowAndRecord(const GuiType& guiType, DisplayMode mode, InitMethod initMethod) = 0;

    // The top controller, or null.
    virtual GuiControllerBase* GetStackLast() const = 0;
    // Walking down from the top, the first controller shown with exactly `mode`, or null.
    virtual GuiControllerBase* GetStackLast(DisplayMode mode) const = 0;
    // Every controller shown with `mode`, bottom to top.
    virtual std::vector<GuiControllerBase*> GetStack(DisplayMode mode) const = 0;
    // Some open GuiController is in its own canvas now (shown as a dialog).
    virtual bool HasOpenWindows() const = 0;
    // Some entry was shown in a dialog mode.
    virtual bool ModalWindowOpened() const = 0;
    // The largest SortingOrder of the open GuiControllers, 0 when there is none.
    virtual int GetCurrentMaxSortingOrder() const = 0;

    // Takes `controller` off the stack and, with `animate`, despawns it once its close
    // animation ends (else at once); then brings back what it had hidden. A controller
    // that is not open gets a warning and nothing else.
    virtual void Close(GuiControllerBase& controller, bool animate = true) = 0;
    // Closes, animated, every open controller that is a `type`.
    virtual void Close(const GuiType& type) = 0;
    // Closes everything, animated, without events; the backdrop goes at once.
    virtual void CloseAll() = 0;
    // Closes, animated and without events, the controllers `predicate` holds for; the
    // backdrop goes at once.
    virtual void CloseAll(Predicate predicate) = 0;
    // Switches every open GuiController's animations off for good, then CloseAllExcept.
    virtual void ImmediatelyCloseAllExcept(const std::vector<GuiType>& except) = 0;
    // Closes, animated, every controller whose exact class is not in `excepts`, telling
    // OnGuiStackChanged for each and TopChanged once at the end; the backdrop goes unless
    // `excepts` holds Modal. Hidden controllers that stay, stay hidden.
    virtual void CloseAllExcept(const std::vector<GuiType>& excepts) = 0;
    // Closes, animated, every controller shown in a dialog mode.
    virtual void CloseAllDialogs() = 0;

    // ---- Typed forms ----

    template <class T>
    std::vector<T*> GetAll() const {
        std::vector<T*> out;
        for (GuiControllerBase* c : GetAll(GuiType::Of<T>())) out.push_back(dynamic_cast<T*>(c));
        return out;
    }
    template <class T>
    T* TryGet() const {
        return dynamic_cast<T*>(TryGet(GuiType::Of<T>()));
    }
    template <class T>
    eng::async::Routine TryGet(std::function<void(T&)> callback, bool waitForController = false) {
        return TryGet(GuiType::Of<T>(), Typed<T>(std::move(callback)), waitForController);
    }
    template <class T>
    T& Show(DisplayMode mode = DisplayMode::DialogAddFront) {
        return Show<T>(mode, std::function<void(T&)>{});
    }
    // Shows a T in `mode`, runs `initMethod` on it, records it in the history and tells
    // OnGuiStackChanged. Logs "Show GUI: {T} with mode {mode}".
    template <class T>
    T& Show(DisplayMode mode, std::function<void(T&)> initMethod) {
        static_assert(std::is_base_of_v<GuiControllerBase, T>, "Show<T> needs a GuiControllerBase subclass");
        InitMethod init = initMethod ? Typed<T>(std::move(initMethod)) : InitMethod{};
        return static_cast<T&>(ShowAndRecord(GuiType::Of<T>(), mode, std::move(init)));
    }
    template <class T>
    T& TryGetOrCreate(DisplayMode mode = DisplayMode::DialogAddFront) {
        if (T* open = TryGet<T>()) return *open;
        return Show<T>(mode);
    }
    template <class T>
    T& TryGetOrCreate(DisplayMode mode, std::function<void(T&)> initMethod) {
        if (T* open = TryGet<T>()) return *open;
        return Show<T>(mode, std::move(initMethod));
    }
    template <class T>
    void Close() {
        Close(GuiType::Of<T>());
    }

private:
    template <class T>
    static std::function<void(GuiControllerBase&)> Typed(std::function<void(T&)> f) {
        return [f = std::move(f)](GuiControllerBase& c) {
            if (f) f(dynamic_cast<T&>(c));
        };
    }
};

}  // namespace Nimbrel::Gui
