#pragma once
// Resources loaded by name from the content root, cached per kind and name.
//
// A kind is a C++ type with a loader registered once at start-up:
//   Resources::RegisterLoader<Texture>(".png", [](const std::filesystem::path& file) {
//       return std::make_shared<Texture>(LoadPng(file));   // throw ContentError on bad data
//   });
//   auto block = Resources::Load<Texture>("sprites/block_win");  // content/sprites/block_win.png
// JSON documents are built in: LoadJson("config/core") reads content/config/core.json.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>

#include <nlohmann/json.hpp>

#include "engine/content/release_stats.h"
#include "engine/type_name.h"

namespace eng {

class Resources {
public:
    template <class T>
    using Loader = std::function<std::shared_ptr<T>(const std::filesystem::path& file)>;

    // Registers how kind T is read: `extension` (".png") is appended to the name to find
    // the file. Throws InvalidOperationException when T already has a loader.
    template <class T>
    static void RegisterLoader(std::string extension, Loader<T> loader) {
        RegisterErased(typeid(T), TypeName<T>(), std::move(extension),
                       [loader = std::move(loader)](const std::filesystem::path& file) -> std::shared_ptr<void> {
                           // Stored without const; Load<T> gives the constness back.
                           return std::const_pointer_cast<std::remove_const_t<T>>(loader(file));
                       });
    }
    // Removes the loader of T and its cached resources (tests, tools).
    template <class T>
    static void UnregisterLoader() {
        UnregisterErased(typeid(T));
    }
    template <class T>
    static bool HasLoader() {
        return HasLoaderErased(typeid(T));
    }

    // The resource `name` (a path under the content root without extension, "/"
    // separated) of kind T, loaded on first use and shared afterwards. Throws
    // ContentError naming the file when it is missing or its loader rejects it (a
    // failure is not cached), and InvalidOperationException when T has no loader.
    template <class T>
    static std::shared_ptr<T> Load(const std::string& name) {
        return std::static_pointer_cast<T>(LoadErased(typeid(T), TypeName<T>(), name));
    }

    // The JSON document content/<name>.json.
    static std::shared_ptr<const nlohmann::json> LoadJson(const std::string& name);

    // Whether `name` of kind T is in the cache.
    template <class T>
    static bool IsCached(const std::string& name) {
        return IsCachedErased(typeid(T), name);
    }
    // Drops every cached resource; holders of shared pointers keep theirs.
    static void ClearCache();
    // Drops the cached resources only the cache holds (a clip no animation plays, a
    // document nobody kept); their byte sizes are not known here, so bytes stays 0.
    static ReleaseStats ReleaseUnused();

private:
    using ErasedLoader = std::function<std::shared_ptr<void>(const std::filesystem::path&)>;
    static void RegisterErased(std::type_index kind, std::string kindName, std::string extension, ErasedLoader loader);
    static void UnregisterErased(std::type_index kind);
    static bool HasLoaderErased(std::type_index kind);
    static std::shared_ptr<void> LoadErased(std::type_index kind, const std::string& kindName, const std::string& name);
    static bool IsCachedErased(std::type_index kind, const std::string& name);
};

}  // namespace eng
