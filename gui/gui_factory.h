#pragma once
// Makes GUI objects for the GUI manager: controller and backdrop instances from the
// object pool named "GuiPool".
// API (Nimbrel::Gui::GuiFactory):
//   GuiFactory()                                   looks the "GuiPool" pool up
//   eng::SceneObject& CreateGuiObject(guiType) / CreateGuiObject<T>() / CreateModalObject()
//   static TemplateNameOf(guiType) "gui/LobbyScreen"
//   MissingGuiTemplateError                        thrown when the pool cannot make the class
// Templates: content/templates/gui/<ShortName>.json (or a builder named "gui/<ShortName>"),
// its root named like the class; one per controller class, plus "gui/Modal".
#include <string>
#include <string_view>

#include "engine/exceptions.h"
#include "engine/object.h"
#include "engine/pool/spawn_pool.h"
#include "engine/scene_object.h"
#include "gui/gui_type.h"

namespace Nimbrel::Gui {

// The class asked for has no template the GUI pool can spawn; the message names the
// class (full name) and the template file to add.
class MissingGuiTemplateError : public eng::InvalidOperationException {
public:
    using eng::InvalidOperationException::InvalidOperationException;
};

// A plain class; the GUI manager keeps one. Main thread only.
class GuiFactory {
public:
    // The pool every GUI instance comes from.
    static constexpr std::string_view kPoolName = "GuiPool";
    // The GUI's templates live in this folder of content/templates.
    static constexpr std::string_view kTemplateFolder = "gui/";

    // Looks up the pool "GuiPool" (it may be created later: a missing pool is looked up
    // again at each creation).
    GuiFactory();

    // An active instance of the template of class `type`, spawned from the GUI pool (its
    // enable step has run), under the pool's object. When the pool has no such template:
    // logs "No such gui in GuiPool: {full class name}" through NimbrelLog and throws
    // MissingGuiTemplateError. Throws eng::InvalidOperationException naming the fix when
    // there is no "GuiPool" pool, and the pool's ContentError for a broken template file.
    eng::SceneObject& CreateGuiObject(const GuiType& type);
    template <class T>
    eng::SceneObject& CreateGuiObject() {
        return CreateGuiObject(GuiType::Of<T>());
    }
    // The modal backdrop: the template of class Modal.
    eng::SceneObject& CreateModalObject();

    // The template the pool spawns for `type`: kTemplateFolder + its short name.
    static std::string TemplateNameOf(const GuiType& type);

    // The GUI pool, or null while there is none.
    eng::SpawnPool* Pool() const;

private:
    eng::SceneObject& CreateObject(const GuiType& type);

    mutable eng::WeakRef<eng::SpawnPool> _pool;
};

}  // namespace Nimbrel::Gui
