#pragma once
// One instance of T per process, read from the content asset named after T's class
// (content/<Class><T::kAssetExtension>, through Resources with T's own loader) or, when
// there is none, made with T's defaults. T derives from AssetSingleton<T>.
//
// Instance(), in order:
//   1. nothing cached: the asset ResourcePath() is loaded when T has a loader and the
//      file exists, and cached; a file that is there but wrong is logged (file and field)
//      and not used;
//   2. still nothing cached: the warning "No instance of <FileName> found, using default
//      values", then a default T is cached and its OnCreate() runs;
//   3. the cached instance.
#include <filesystem>
#include <memory>
#include <string>

#include "engine/content/content.h"
#include "engine/content/content_error.h"
#include "engine/content/resources.h"
#include "engine/log.h"
#include "engine/type_name.h"
#include "utils/nimbrel_log.h"

namespace Nimbrel::Utils {

// Main thread only, like Resources.
template <class T>
class AssetSingleton {
public:
    virtual ~AssetSingleton() = default;

    // T's class name without namespaces; also the asset's name under the content root.
    static std::string FileName() {
        const std::string full = eng::TypeName<T>();
        const auto colon = full.rfind("::");
        return colon == std::string::npos ? full : full.substr(colon + 2);
    }
    static std::string ResourcePath() { return FileName(); }

    static T& Instance() {
        if (!cachedInstance) cachedInstance = LoadAsset();
        if (!cachedInstance) {
            NimbrelLog::LogWarning("No instance of " + FileName() + " found, using default values");
            cachedInstance = std::make_shared<T>();
            static_cast<AssetSingleton&>(*cachedInstance).OnCreate();  // T's override may be protected
        }
        return *cachedInstance;
    }

    // TEST ONLY: forgets the cached instance, so the next Instance() looks again.
    static void ResetForTests() { cachedInstance.reset(); }

protected:
    AssetSingleton() = default;
    // Runs once on a default instance made because no asset was found.
    virtual void OnCreate() {}

private:
    static std::shared_ptr<T> LoadAsset() {
        if (!eng::Content::HasRoot() || !eng::Resources::HasLoader<T>()) return nullptr;
        if (!std::filesystem::exists(eng::Content::Path(ResourcePath() + std::string(T::kAssetExtension)))) {
            return nullptr;
        }
        try {
            return eng::Resources::Load<T>(ResourcePath());
        } catch (const eng::ContentError& e) {
            eng::Log::Error(std::string(e.what()) + " (" + FileName() + " uses its default values instead)");
            return nullptr;
        }
    }

    static inline std::shared_ptr<T> cachedInstance;
};

}  // namespace Nimbrel::Utils
