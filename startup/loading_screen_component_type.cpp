/*
 * Builds a loading screen from its scene-file entry: the registered factory first reads and checks
 * the fields, then adds the component to the object and copies the values in. The order matters,
 * since a field error must surface before the object is changed.
 */
#include "startup/loading_screen_component_type.h"

#include <limits>
#include <string>

#include "engine/content/component_registry.h"
#include "engine/scene_object.h"
#include "engine/ui/ui_fields.h"
#include "utils/path_field.h"
#include "startup/loading_screen.h"

namespace Nimbrel::HyperCasualTemplate::Initialization {

// The factory keeps its own copy of `texts`, so whatever that function captures must stay valid as
// long as screens can be built.
void RegisterLoadingScreenComponentType(std::function<const eng::Localization*()> texts) {
    eng::ComponentRegistry::Register(
        "LoadingScreen", [texts](eng::SceneObject& object, const eng::FieldReader& f) -> eng::Component& {
            const auto scene = f.Required<std::string>("prodSceneName");
            if (scene.empty()) f.LocationOf("prodSceneName").Fail("name the scene to load, like \"Game\"");
            // Zero is accepted. At 40, a non-reporting task with weight 1 of 2 crawls for 20
            // seconds.
            const float crawl = eng::ui::ReadBetween(f, "fakeProgressAnimationTotalTime", LoadingScreen::kDefaultCrawlTime,
                                                     0, std::numeric_limits<float>::max());
            // Paths are read before the component exists: a mistake leaves no half-made screen.
            const auto background = Nimbrel::Gui::ReadPathField(f, "background");
            const auto bar = Nimbrel::Gui::ReadPathField(f, "progressValue");
            const auto status = Nimbrel::Gui::ReadPathField(f, "loadingText");
            auto& screen = object.AddComponent<LoadingScreen>();
            screen.prodSceneName = scene;
            screen.fakeProgressAnimationTotalTime = crawl;
            const auto where = [&f](const char* key) { return eng::ui::Describe(f.LocationOf(key)); };
            // An omitted field leaves its reference at the IsNone default instead of receiving a
            // path.
            if (f.Has("background")) screen.background.SetPath(background, where("background"));
            if (f.Has("progressValue")) screen.progressValue.SetPath(bar, where("progressValue"));
            if (f.Has("loadingText")) screen.loadingText.SetPath(status, where("loadingText"));
            // An empty `texts` function also yields null.
            screen.SetLocalization(texts ? texts() : nullptr);
            return screen;
        });
}

}  // namespace Nimbrel::HyperCasualTemplate::Initialization
