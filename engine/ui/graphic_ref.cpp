/*
 * Finds the graphic a control refers to and carries that reference over to copies of the control.
 * A reference is either direct or a path searched from the owner passed in, and a graphic found by
 * path is cached in _resolved.
 */
#include "engine/ui/graphic_ref.h"

#include "engine/log.h"
#include "engine/scene_object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/object_path.h"

namespace eng::ui {

void GraphicRef::Set(Graphic* graphic) {
    _resolved = graphic;
    _path.clear();
    _writtenAt.clear();
    _byPath = false;
    _reported = false;
}

void GraphicRef::SetPath(std::string path, std::string writtenAt) {
    _resolved = nullptr;
    _path = std::move(path);
    _writtenAt = std::move(writtenAt);
    _byPath = true;
    _reported = false;
}

Graphic* GraphicRef::Lookup(SceneObject& owner) const {
    // The cache is tried before the path, so whatever changes the path must also clear _resolved.
    if (Graphic* graphic = _resolved.Get()) return graphic;
    if (!_byPath) return nullptr;
    SceneObject* object = FindByPath(owner, _path);
    Graphic* graphic = object != nullptr ? object->GetComponent<Graphic>() : nullptr;
    // A miss stores null, so the next call searches again and can find a graphic added later.
    _resolved = graphic;
    return graphic;
}

Graphic* GraphicRef::Resolve(SceneObject& owner, const char* control, const char* field) const {
    if (Graphic* graphic = Lookup(owner)) return graphic;
    if (_byPath && !_reported) {
        // Stays set until Set, SetPath or CopyFrom resets it, so a path that keeps failing is
        // logged once.
        _reported = true;
        std::string message = std::string(control) + " on '" + ObjectPath(owner) + "': " + field + " '" + _path +
                              "' names no object with an Image or Label below it";
        if (!_writtenAt.empty()) message += " (" + _writtenAt + ")";
        Log::Error(message + "; fix the path or add the graphic");
    }
    return nullptr;
}

void GraphicRef::CopyFrom(const GraphicRef& other, SceneObject& originalOwner) {
    _reported = false;
    _writtenAt = other._writtenAt;
    // Looked up from the original's owner, because the path is relative to it.
    if (Graphic* graphic = other.Lookup(originalOwner)) {
        if (auto path = PathBelow(originalOwner, graphic->GameObject())) {
            _path = *path;
            _byPath = true;
            // Left empty so that the first lookup searches below the copy's owner, not the
            // original's.
            _resolved = nullptr;
        } else {
            _path.clear();
            _byPath = false;
            _resolved = graphic;
        }
        return;
    }
    // Nothing was found: a path is kept, so the copy can still resolve or report it; a direct
    // reference becomes unset.
    _path = other._path;
    _byPath = other._byPath;
    _resolved = nullptr;
}

}  // namespace eng::ui
