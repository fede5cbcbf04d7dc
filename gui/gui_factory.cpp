/*
 * Turns a GUI class into a live object: its short name gives a template name, and the GUI pool
 * spawns that template. Controllers and the modal backdrop share this path, so both fail by
 * exception, not by a null result.
 */
#include "gui/gui_factory.h"

#include "engine/pool/pool_manager.h"
#include "engine/scene/templates.h"
#include "gui/modal.h"
#include "utils/nimbrel_log.h"

namespace Nimbrel::Gui {

GuiFactory::GuiFactory() : _pool(eng::PoolManager::GetPool(std::string(kPoolName))) {}

// The reference is weak, so it can go empty; an empty or dying pool is looked up again and
// remembered, which is why a const method writes _pool.
eng::SpawnPool* GuiFactory::Pool() const {
    eng::SpawnPool* pool = _pool.Get();
    if (pool == nullptr || pool->IsDestroying()) {
        pool = eng::PoolManager::GetPool(std::string(kPoolName));
        _pool = pool;
    }
    return pool;
}

// Classes that share a short name get the same template, even if their full names differ.
std::string GuiFactory::TemplateNameOf(const GuiType& type) { return std::string(kTemplateFolder) + type.ShortName(); }

eng::SceneObject& GuiFactory::CreateGuiObject(const GuiType& type) { return CreateObject(type); }

eng::SceneObject& GuiFactory::CreateModalObject() { return CreateObject(GuiType::Of<Modal>()); }

eng::SceneObject& GuiFactory::CreateObject(const GuiType& type) {
    eng::SpawnPool* pool = Pool();
    // Pool() has just retried the lookup, so null means there is still no pool now.
    if (pool == nullptr) {
        throw eng::InvalidOperationException(
            "There is no object pool named \"GuiPool\" to make " + type.FullName() +
            " from: put a SpawnPool with poolName \"GuiPool\" in the first scene, or call "
            "eng::PoolManager::CreatePool(\"GuiPool\") before the GUI shows anything");
    }
    const std::string templateName = TemplateNameOf(type);
    // Asked before spawning so that the error can name the class and the file to add.
    if (!pool->CanSpawn(templateName)) {
        Nimbrel::Utils::NimbrelLog::LogErrorFormat("No such gui in GuiPool: {0}", type.FullName());
        throw MissingGuiTemplateError("No such gui in GuiPool: " + type.FullName() + ": add the template " +
                                      eng::Templates::FileOf(templateName) + " (its root named " + type.ShortName() +
                                      ") or register a template builder named \"" + templateName + "\"");
    }
    return pool->Spawn(templateName);
}

}  // namespace Nimbrel::Gui
