/*
 * Makes object trees by name, from builders registered in code or from JSON files that are parsed
 * once and cached. The Instantiate overloads go through Build, which returns a root held inactive
 * along with its authored active flag; they then place the root if asked, and activate it last.
 * Builders and parsed files share one static state, and builders are looked up first. A second
 * static list holds the names being read, so that circular templates are caught.
 */
#include "engine/scene/templates.h"

#include <algorithm>
#include <map>
#include <memory>

#include "engine/content/content.h"
#include "engine/content/json_file.h"
#include "engine/engine.h"
#include "engine/exceptions.h"
#include "engine/log.h"
#include "engine/scene/object_builder.h"

namespace eng {
namespace {

// Only files depends on the content root; builders come from code and stay registered when the
// generation changes.
struct TemplateState {
    std::map<std::string, Templates::Builder> builders;
    std::map<std::string, std::shared_ptr<const ObjectDef>> files;
    std::uint64_t generation = 0;
};

TemplateState& State() {
    static TemplateState state;
    // Loaded files belong to the content root they were read from.
    if (state.generation != Content::Generation()) {
        state.files.clear();
        state.generation = Content::Generation();
    }
    return state;
}

// The templates being read now, outermost first: a template that holds an instance of
// one of them would otherwise be read for ever.
std::vector<std::string>& Reading() {
    static std::vector<std::string> reading;
    return reading;
}

// Returns the cached tree or reads, validates and caches it. A file that fails is never cached, so
// the next use reads it again and reports its error anew.
std::shared_ptr<const ObjectDef> LoadFile(const std::string& name) {
    auto& state = State();
    if (auto it = state.files.find(name); it != state.files.end()) return it->second;
    const std::string file = Templates::FileOf(name);
    if (!Content::IsPlainName(name)) {
        throw ContentError(file, {}, "template name '" + name + "' is not a plain relative name");
    }
    auto& reading = Reading();
    // A template still being read is not in the cache yet, so a nested request for it gets past
    // the lookup above and is caught here.
    if (std::find(reading.begin(), reading.end(), name) != reading.end()) {
        std::string chain;
        // The chain starts at the repeated name, not at the outermost one: with Room, A and B
        // being read and A asked for again, the message shows A → B → A.
        for (auto it = std::find(reading.begin(), reading.end(), name); it != reading.end(); ++it) chain += *it + " → ";
        throw ContentError(file, {},
                           "template '" + name + "' holds a copy of itself (" + chain + name +
                               "): remove the instance that closes the circle");
    }
    reading.push_back(name);
    // Pops the name on return and on a throw alike; a name left behind would make the next load of
    // this template look circular. It stays listed through validation as well as reading.
    struct Done {
        ~Done() { Reading().pop_back(); }
    } done;
    const auto json = ReadJsonFile(Content::Path("templates/" + name + ".json"));
    auto def = std::make_shared<const ObjectDef>(ReadObjectDef(FieldReader(json, file)));
    ValidateObjectTree(*def);
    state.files.emplace(name, def);
    return def;
}

// Builds the copy held inactive; `authoredActive` tells whether its root should come alive.
SceneObject& Build(const std::string& name, SceneObject* parent, Scene* scene, bool& authoredActive) {
    auto& state = State();
    if (auto found = state.builders.find(name); found != state.builders.end()) {
        const Templates::Builder builder = found->second;  // a copy: the builder may register others
        SceneObject& root = CreateHeldInactive(name, parent, scene);
        try {
            builder(root);
        } catch (...) {
            // The root already exists when the builder throws, so it is handed to the engine for
            // destruction before the error goes on. TryCurrent allows for there being no engine to
            // hand it to.
            if (auto* engine = Engine::TryCurrent()) engine->Destroy(root);
            throw;
        }
        // A builder has no authored flag to read, so its root counts as active.
        authoredActive = true;
        return root;
    }
    // Checked ahead of LoadFile so that an unknown name gets a message covering both sources, file
    // and builder.
    if (!Content::HasRoot() || !std::filesystem::exists(Content::Path("templates/" + name + ".json"))) {
        throw ContentError(Templates::FileOf(name), {},
                           "no template named '" + name + "': no such file and no builder registered in code");
    }
    // The shared pointer keeps this tree alive while it is being built, even if the cache is
    // cleared meanwhile.
    auto def = LoadFile(name);
    authoredActive = def->active;
    return BuildHeldInactive(*def, parent, scene);
}

SceneObject& Activate(SceneObject& root, bool authoredActive) {
    root.SetActive(authoredActive);
    return root;
}

// Called before Activate, so components already see the final position and rotation when they
// wake.
void Place(SceneObject& root, glm::vec3 position, glm::quat rotation) {
    root.GetTransform().SetPosition(position);
    root.GetTransform().SetRotation(rotation);
}

}  // namespace

void Templates::RegisterBuilder(std::string name, Builder builder) {
    if (!builder) throw ArgumentNullException("builder");
    if (name.empty()) throw InvalidOperationException("A template needs a non-empty name");
    // emplace leaves an existing builder in place and points at its entry. The message takes the
    // name from that entry because the argument may have been moved from.
    auto [it, added] = State().builders.emplace(std::move(name), std::move(builder));
    if (!added) {
        throw InvalidOperationException("Template '" + it->first +
                                        "' already has a builder: register each builder once at start-up, or pick "
                                        "another name (tests: UnregisterBuilder it first)");
    }
}

void Templates::UnregisterBuilder(const std::string& name) { State().builders.erase(name); }

bool Templates::Exists(const std::string& name) {
    if (State().builders.count(name) > 0) return true;
    if (!Content::HasRoot() || !Content::IsPlainName(name)) return false;
    // With an error code, a failed disk query gives false instead of throwing.
    std::error_code ec;
    return std::filesystem::is_regular_file(Content::Path("templates/" + name + ".json"), ec);
}

void Templates::Load(const std::string& name) {
    if (State().builders.count(name) > 0) return;
    LoadFile(name);
}

std::vector<ContentError> Templates::LoadAll() {
    std::vector<ContentError> errors;
    const auto dir = Content::Path("templates");
    std::error_code ec;
    if (!std::filesystem::is_directory(dir, ec)) return errors;
    std::vector<std::string> names;
    for (auto it = std::filesystem::recursive_directory_iterator(dir, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        if (!it->is_regular_file() || it->path().extension() != ".json") continue;
        // The name is the path below templates without its extension, with forward slashes:
        // templates/ui/Button.json becomes ui/Button, the form the other methods take.
        auto relative = std::filesystem::relative(it->path(), dir).replace_extension().generic_string();
        names.push_back(std::move(relative));
    }
    std::sort(names.begin(), names.end());  // a stable report, whatever order the disk lists
    for (const auto& name : names) {
        try {
            if (State().builders.count(name) > 0) {
                // Thrown inside the try so that the clash joins the same error list as broken
                // files, and the remaining names are still checked.
                throw ContentError(FileOf(name), {},
                                   "template '" + name +
                                       "' is also registered as a builder in code, which wins; rename the file or "
                                       "the builder");
            }
            LoadFile(name);
        } catch (const ContentError& e) {
            // Only content errors are collected; another kind of exception leaves LoadAll at once.
            errors.push_back(e);
        }
    }
    for (const auto& e : errors) Log::Error(e.what());
    return errors;
}

SceneObject& Templates::InstantiateInactive(const std::string& name, SceneObject* parent, Scene* scene) {
    bool authoredActive = true;
    // The authored flag is dropped here: the caller decides when the root wakes, even if the file
    // says inactive.
    return Build(name, parent, scene, authoredActive);
}

SceneObject& Templates::BuildInactive(const std::string& name, SceneObject& parent, bool& authoredActive) {
    // The parent is a reference, so there is always one and no scene needs to be given.
    return Build(name, &parent, nullptr, authoredActive);
}

SceneObject& Templates::Instantiate(const std::string& name, SceneObject* parent) {
    bool authoredActive = true;
    SceneObject& root = Build(name, parent, nullptr, authoredActive);
    return Activate(root, authoredActive);
}

SceneObject& Templates::Instantiate(const std::string& name, Scene& scene) {
    bool authoredActive = true;
    SceneObject& root = Build(name, nullptr, &scene, authoredActive);
    return Activate(root, authoredActive);
}

SceneObject& Templates::Instantiate(const std::string& name, SceneObject* parent, glm::vec3 position,
                                    glm::quat rotation) {
    bool authoredActive = true;
    SceneObject& root = Build(name, parent, nullptr, authoredActive);
    Place(root, position, rotation);
    return Activate(root, authoredActive);
}

SceneObject& Templates::Instantiate(const std::string& name, Scene& scene, glm::vec3 position, glm::quat rotation) {
    bool authoredActive = true;
    SceneObject& root = Build(name, nullptr, &scene, authoredActive);
    Place(root, position, rotation);
    return Activate(root, authoredActive);
}

std::string Templates::FileOf(const std::string& name) {
    const std::string relative = "templates/" + name + ".json";
    return Content::HasRoot() ? Content::Path(relative).generic_string() : relative;
}

// Trees still held by a build in progress outlive this, since the cache shares ownership of them.
void Templates::ClearCache() { State().files.clear(); }

}  // namespace eng
