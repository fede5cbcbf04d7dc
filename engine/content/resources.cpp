/*
 * Keeps one process-wide table of loaders and one cache of loaded resources, both keyed by C++
 * type, with the resources themselves erased to shared_ptr<void>. The typed templates in the
 * header pass a type_index here and cast the result back. Each entry point goes through State(),
 * which empties the cache when the content root has changed, so loaders survive a root change but
 * cached resources do not.
 */
#include "engine/content/resources.h"

#include <map>

#include "engine/content/content.h"
#include "engine/content/content_error.h"
#include "engine/content/json_file.h"
#include "engine/exceptions.h"

namespace eng {
namespace {

struct KindEntry {
    std::string name;
    std::string extension;
    std::function<std::shared_ptr<void>(const std::filesystem::path&)> loader;
};

struct ResourceState {
    std::map<std::type_index, KindEntry> kinds;
    // Keyed by kind and name without extension, so two kinds may share a name; a stored pointer is
    // never null.
    std::map<std::pair<std::type_index, std::string>, std::shared_ptr<void>> cache;
    std::uint64_t generation = 0;
};

ResourceState& State() {
    static ResourceState state = [] {
        ResourceState s;
        // JSON is the one kind every game needs; it is registered from the start.
        s.kinds.emplace(std::type_index(typeid(nlohmann::json)),
                        KindEntry{"JSON", ".json", [](const std::filesystem::path& file) -> std::shared_ptr<void> {
                                      return std::make_shared<nlohmann::json>(ReadJsonFile(file));
                                  }});
        return s;
    }();
    // A new content root means different files behind the same names.
    if (state.generation != Content::Generation()) {
        state.cache.clear();
        state.generation = Content::Generation();
    }
    return state;
}

}  // namespace

void Resources::RegisterErased(std::type_index kind, std::string kindName, std::string extension,
                               ErasedLoader loader) {
    auto& state = State();
    // Checked first because emplace would silently keep the old loader.
    if (state.kinds.count(kind) > 0) {
        throw InvalidOperationException("A resource loader for " + kindName +
                                        " is already registered: register each kind once at start-up (or "
                                        "UnregisterLoader it first in a test)");
    }
    state.kinds.emplace(kind, KindEntry{std::move(kindName), std::move(extension), std::move(loader)});
}

void Resources::UnregisterErased(std::type_index kind) {
    auto& state = State();
    state.kinds.erase(kind);
    // A leftover entry would still be served, since LoadErased looks in the cache before it looks
    // for a loader.
    std::erase_if(state.cache, [kind](const auto& entry) { return entry.first.first == kind; });
}

bool Resources::HasLoaderErased(std::type_index kind) { return State().kinds.count(kind) > 0; }

std::shared_ptr<void> Resources::LoadErased(std::type_index kind, const std::string& kindName,
                                            const std::string& name) {
    auto& state = State();
    auto key = std::make_pair(kind, name);
    // A hit skips the name check: only names that passed it are ever stored.
    if (auto hit = state.cache.find(key); hit != state.cache.end()) return hit->second;
    auto entry = state.kinds.find(kind);
    if (entry == state.kinds.end()) {
        throw InvalidOperationException("No resource loader for " + kindName +
                                        ": register one with eng::Resources::RegisterLoader<" + kindName +
                                        ">(extension, loader) at start-up");
    }
    if (!Content::IsPlainName(name)) {
        throw ContentError(Content::Root().generic_string(), {},
                           "resource name '" + name +
                               "' is not a plain relative name (no leading '/', '.', '..' or '\\' parts)");
    }
    // "config/core" with ".json" asks for "config/core.json"; a loader that throws leaves before
    // the emplace, so the next call tries again.
    std::shared_ptr<void> loaded = entry->second.loader(Content::Path(name + entry->second.extension));
    if (!loaded) {
        throw ContentError(Content::Path(name + entry->second.extension).generic_string(), {},
                           "the " + entry->second.name + " loader returned nothing");
    }
    state.cache.emplace(std::move(key), loaded);
    return loaded;
}

bool Resources::IsCachedErased(std::type_index kind, const std::string& name) {
    return State().cache.count(std::make_pair(kind, name)) > 0;
}

std::shared_ptr<const nlohmann::json> Resources::LoadJson(const std::string& name) {
    // typeid ignores top-level const, so this finds the loader registered for plain json.
    return Load<const nlohmann::json>(name);
}

void Resources::ClearCache() { State().cache.clear(); }

ReleaseStats Resources::ReleaseUnused() {
    ReleaseStats released;
    // A count of 1 is the cache's own pointer. This is a single pass: a resource held by a cached
    // one visited later stays until the next call.
    released.count = std::erase_if(State().cache, [](const auto& entry) { return entry.second.use_count() == 1; });
    return released;
}

}  // namespace eng
