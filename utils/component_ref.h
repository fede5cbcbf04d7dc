#pragma once
// A component's reference to another component of its subtree, set from code or by path.
// API:
//   ComponentRef<T> ref;                     // unset: the owner's own object is looked at
//   ComponentRef<T> ref{ComponentRefUnset::IsNone};  // unset: refers to nothing
//   ref.Set(ptr);  ref.SetPath("Fade", "file: field");  ref.IsSet()
//   T* ref.Resolve(owner, "StaticCanvas", "fadeCanvasGroup")   // null + one logged error when missing
//   T* ref.Lookup(owner)                                        // the same without the report
//   ref.CopyFrom(other, originalOwner)                          // for copies of object trees
#include <string>

#include "engine/log.h"
#include "engine/object.h"
#include "engine/scene_object.h"
#include "engine/ui/object_path.h"

namespace Nimbrel::Gui {

// What an unset reference means: the owner's own object (a GUI piece's canvas group), or
// nothing (a container or a layer that must be named).
enum class ComponentRefUnset { OwnObject, IsNone };

// Content files cannot point at objects, and a copied tree must point into its own copy,
// so references from files and copies are paths below the owner (engine/ui/object_path.h),
// looked up on first use and again whenever the found component is destroyed. A
// component given directly is never replaced by a guess once it is gone.
template <class T>
class ComponentRef {
public:
    explicit ComponentRef(ComponentRefUnset unset = ComponentRefUnset::OwnObject) : _unset(unset) {}

    // Refers to `component` directly (null: unset again).
    void Set(T* component) {
        _resolved = component;
        _mode = component != nullptr ? Mode::Direct : Mode::Unset;
        _path.clear();
        _writtenAt.clear();
        _reported = false;
    }
    // Refers to the first T on the object at `path` below the owner ("" for the owner's
    // own object); `writtenAt` ("file: field") goes into the message when nothing is there.
    void SetPath(std::string path, std::string writtenAt = {}) {
        _resolved = nullptr;
        _mode = Mode::ByPath;
        _path = std::move(path);
        _writtenAt = std::move(writtenAt);
        _reported = false;
    }
    bool IsSet() const { return _mode != Mode::Unset; }
    const std::string& Path() const { return _path; }

    // The component, or null. Null is reported once through the engine log, naming the
    // owner's object, `ownerType` and `field`, with the fix.
    T* Resolve(const eng::SceneObject& owner, const char* ownerType, const char* field) const {
        if (T* found = Lookup(owner)) return found;
        if (!_reported) {
            _reported = true;
            std::string message = std::string(ownerType) + " on '" + eng::ui::ObjectPath(owner) + "': " + field;
            switch (_mode) {
                case Mode::Unset:
                    message += _unset == ComponentRefUnset::OwnObject ? " is not set and its own object has none"
                                                                      : " is not set";
                    break;
                case Mode::Direct: message += " was destroyed"; break;
                case Mode::ByPath: message += " '" + _path + "' names no object with one"; break;
            }
            if (!_writtenAt.empty()) message += " (" + _writtenAt + ")";
            eng::Log::Error(message + "; add the component to the template or fix the reference");
        }
        return nullptr;
    }
    // Resolve without the report.
    T* Lookup(const eng::SceneObject& owner) const {
        if (T* found = _resolved.Get(); found != nullptr && !found->IsDestroying()) return found;
        _resolved = nullptr;
        if (_mode == Mode::Direct) return nullptr;
        if (_mode == Mode::Unset && _unset == ComponentRefUnset::IsNone) return nullptr;
        // FindByPath takes a mutable object but only reads the tree.
        eng::SceneObject* object = eng::ui::FindByPath(const_cast<eng::SceneObject&>(owner), _path);
        T* found = object != nullptr ? object->GetComponent<T>() : nullptr;
        if (found != nullptr && found->IsDestroying()) found = nullptr;
        _resolved = found;
        return found;
    }

    // Takes `other`, held by a component on `originalOwner`, for the copy of that component:
    // a target at or below `originalOwner` becomes its path, one elsewhere stays shared.
    void CopyFrom(const ComponentRef& other, const eng::SceneObject& originalOwner) {
        _unset = other._unset;
        _mode = other._mode;
        _path = other._path;
        _writtenAt = other._writtenAt;
        _resolved = nullptr;
        _reported = false;
        if (_mode != Mode::Direct) return;
        if (T* found = other.Lookup(originalOwner)) {
            if (auto path = eng::ui::PathBelow(originalOwner, found->GameObject())) {
                _mode = Mode::ByPath;
                _path = *path;
            } else {
                _resolved = found;
            }
        }
    }

private:
    enum class Mode { Unset, Direct, ByPath };

    mutable eng::WeakRef<T> _resolved;
    ComponentRefUnset _unset;
    Mode _mode = Mode::Unset;
    std::string _path;
    std::string _writtenAt;
    mutable bool _reported = false;
};

}  // namespace Nimbrel::Gui
