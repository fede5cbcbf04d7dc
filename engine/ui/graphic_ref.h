#pragma once
// A control's reference to a graphic: direct from code, or by path from content and copies.
#include <string>

#include "engine/object.h"

namespace eng {
class SceneObject;
}

namespace eng::ui {

class Graphic;

// Content cannot point at objects, and a copied control must point into its own copy,
// so references written in files, and all copies, are paths below the control's object
// (object_path.h), looked up when first used.
class GraphicRef {
public:
    // Refers to `graphic` directly (null: to nothing).
    void Set(Graphic* graphic);
    // Refers to the first graphic on the object at `path` below the owner; `writtenAt`
    // ("file: field") goes into the message when nothing is there.
    void SetPath(std::string path, std::string writtenAt = {});
    // Whether anything was set, by either means.
    bool IsSet() const { return _byPath || _resolved.Get() != nullptr; }

    // The graphic, or null. A path that finds no graphic is reported to the log once
    // (naming `control`, `field` and where it was written) and then gives null.
    Graphic* Resolve(SceneObject& owner, const char* control, const char* field) const;

    // Takes `other`, as held by a control on `originalOwner`, for the copy of that control:
    // a graphic at or below `originalOwner` becomes its path; one elsewhere stays shared.
    void CopyFrom(const GraphicRef& other, SceneObject& originalOwner);

private:
    // Resolve without the report.
    Graphic* Lookup(SceneObject& owner) const;

    mutable WeakRef<Graphic> _resolved;
    std::string _path;
    std::string _writtenAt;
    bool _byPath = false;
    mutable bool _reported = false;
};

}  // namespace eng::ui
