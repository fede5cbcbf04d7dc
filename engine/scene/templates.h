#pragma once
// Templates: object trees made on demand, any number of times. A template is either
// a data file content/templates/<name>.json (one object tree, format in docs/CONTENT.md;
// <name> may hold "/" for subfolders) or a builder function registered in code for
// things best made in code.
//
// Instantiate order: the tree is built whole under a root held inactive (files: every
// object, transform and component with its fields; builders: whatever the builder
// adds), then the root is activated, which runs Awake and OnEnable in the engine's
// order. In Awake a component finds its siblings and children complete. A file
// template whose root says "active": false stays inactive; a builder's root always
// comes alive (give it an inactive child to hold things back).
#include <functional>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/content/content_error.h"

namespace eng {

class Scene;
class SceneObject;

class Templates {
public:
    // Fills `root` (already named after the template, held inactive) with components and children.
    using Builder = std::function<void(SceneObject& root)>;

    // Registers a template made in code. Throws InvalidOperationException when `name`
    // already has a builder. A builder wins over a file of the same name (LoadAll
    // reports the clash).
    static void RegisterBuilder(std::string name, Builder builder);
    // Forgets a builder (tests, tools); nothing happens when there is none.
    static void UnregisterBuilder(const std::string& name);

    // Whether `name` has a builder or a file; does not read the file.
    static bool Exists(const std::string& name);
    // Reads and validates the file of `name` (every field of every object and component)
    // and keeps it for Instantiate. Nothing to do for a builder. Throws ContentError
    // naming the file and field of the first mistake, or the file when it is missing.
    static void Load(const std::string& name);
    // Loads every file under content/templates/ and returns every error (also written to
    // the engine log), one per broken file, so start-up can report all of them at once.
    // No templates folder means no templates, which is not an error.
    static std::vector<ContentError> LoadAll();

    // A fresh copy of `name` under `parent` (a root of the active scene when null) at the
    // template's own local transform. Throws ContentError for an unknown or broken template;
    // nothing of a failed copy stays alive (its remains are destroyed at the end of the frame).
    static SceneObject& Instantiate(const std::string& name, SceneObject* parent = nullptr);
    // A fresh copy as a root of `scene`.
    static SceneObject& Instantiate(const std::string& name, Scene& scene);
    // As above, with the root placed at world `position` and `rotation` (scale as authored).
    static SceneObject& Instantiate(const std::string& name, SceneObject* parent, glm::vec3 position, glm::quat rotation);
    static SceneObject& Instantiate(const std::string& name, Scene& scene, glm::vec3 position, glm::quat rotation);

    // A fresh copy whose root is left inactive (ActiveSelf false) and has run no Awake;
    // `SetActive(true)` brings it alive. For owners such as pools that must record an
    // instance before it wakes. `scene` is used when `parent` is null (null: the active scene).
    static SceneObject& InstantiateInactive(const std::string& name, SceneObject* parent, Scene* scene = nullptr);
    // The same under `parent`, telling in `authoredActive` whether the template's root is
    // authored active: for object trees that hold a template instance (object_builder.h).
    // A template that holds a copy of itself, directly or through others, is a ContentError
    // naming the chain.
    static SceneObject& BuildInactive(const std::string& name, SceneObject& parent, bool& authoredActive);

    // The file a template of `name` is read from.
    static std::string FileOf(const std::string& name);
    // Forgets every loaded file template (builders stay); the next use reads the file again.
    static void ClearCache();
};

}  // namespace eng
