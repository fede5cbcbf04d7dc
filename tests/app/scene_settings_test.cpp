// Settings the scenes author reach their components: a copy of the shipped scenes sets
// each one, another copy leaves them out, and a few broken copies are refused by field.
#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/component_types.h"
#include "app/game_services.h"
#include "core/misc/debug_tools.h"
#include "engine/content/content.h"
#include "engine/content/content_error.h"
#include "engine/engine.h"
#include "engine/scene.h"
#include "engine/scene/scene_file.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/object_path.h"
#include "engine/ui/rect_transform.h"
#include "graphics/quality_dependent.h"
#include "graphics/quality_manager.h"
#include "modules/input/m_input.h"
#include "modules/vibrations/vibrations_manager.h"
#include "startup/loading_screen.h"

namespace {

using nlohmann::json;
using Corvane::Common::Misc::DebugTools;
using Corvane::Common::Modules::Input::ActiveAxes;
using Corvane::Common::Modules::Input::MInput;
using Corvane::Common::Modules::Input::MInputSettings;
using Corvane::Common::Modules::Vibrations::VibrationsManager;
using Nimbrel::GameGraphics::QualityDependent;
using Nimbrel::GameGraphics::QualityManager;
using Nimbrel::HyperCasualTemplate::Initialization::LoadingScreen;

// One authored field: where it is written, the value a scene gives it (chosen unlike the
// default and exact in a float), the default when the scene leaves it out, and how to
// read back what arrived.
struct AuthoredField {
    // Serves three lookups: the file name, the key in SceneCopy's `_scenes` and the name of the
    // loaded scene.
    const char* scene;
    const char* object;  // names from the scene's root object, joined by '/'
    const char* type;
    const char* field;
    json authored;
    // Null for a reference that points nowhere by default.
    json fallback;
    // Gets the object named by `object` from the loaded scene and returns the value in the form
    // content uses, so it compares directly with `authored` or `fallback`.
    std::function<json(const eng::SceneObject&)> arrived;
};

// Throws when the component is missing, so the test fails with the object's path and no reader has
// to check for null.
template <class T>
const T& On(const eng::SceneObject& object) {
    const T* component = object.GetComponent<T>();
    if (component == nullptr) throw std::runtime_error("no such component on " + eng::ui::ObjectPath(object));
    return *component;
}

// Turns the value back into the word a scene file uses. "?" is left for a value outside the three
// names and matches no entry of the table.
json Axes(ActiveAxes axes) {
    switch (axes) {
        case ActiveAxes::OnlyX: return "OnlyX";
        case ActiveAxes::OnlyY: return "OnlyY";
        case ActiveAxes::BothXY: return "BothXY";
    }
    return "?";
}

// Paths below `owner` as content writes them, null for a missing one.
json PathOf(const eng::SceneObject& owner, const eng::SceneObject* target) {
    if (target == nullptr) return nullptr;
    // A target outside the owner's subtree yields a marker, so it cannot be mistaken for a missing
    // reference. The table expects "" where the target is the owner itself.
    const auto path = eng::ui::PathBelow(owner, *target);
    return path ? json(*path) : json("(not below)");
}

// Builds the entry for a float setting of MInput; the member pointer picks which one is read back.
// It is captured by value because the entry outlives this call.
AuthoredField Input(const char* field, json authored, json fallback, float MInputSettings::*member) {
    return {"Game", "InputCanvas/InputSurface", "MInput", field, std::move(authored), std::move(fallback),
            [member](const eng::SceneObject& o) { return json(On<MInput>(o).AuthoredSettings().*member); }};
}

const std::vector<AuthoredField>& Fields() {
    // Built once and then shared, so the order stays fixed and the tests can match results to
    // entries by index. Defaults such as 0.7f are written as floats on purpose: the component
    // holds a float, and 0.7f widened to double is about 0.69999999, which would not equal 0.7.
    static const std::vector<AuthoredField> fields = {
        Input("dJoystickMinInputDistanceFromAnchor", 12.5, 10.0, &MInputSettings::_dJoystickMinInputDistanceFromAnchor),
        Input("dJoystickMaxInputDistanceFromAnchor", 160.5, 150.0, &MInputSettings::_dJoystickMaxInputDistanceFromAnchor),
        Input("anchorPointMaxDistance", 190.25, 180.0, &MInputSettings::_anchorPointMaxDistance),
        Input("anchorPointVelocity", 8.5, 7.0, &MInputSettings::_anchorPointVelocity),
        Input("sJoystickMinInputDistanceFromAnchor", 11.5, 10.0, &MInputSettings::_sJoystickMinInputDistanceFromAnchor),
        Input("sJoystickMaxInputDistanceFromAnchor", 140.5, 150.0, &MInputSettings::_sJoystickMaxInputDistanceFromAnchor),
        Input("horizontalSwipeSensitivity", 0.625, 0.7f, &MInputSettings::_horizontalSwipeSensitivity),
        Input("verticalSwipeSensitivity", 0.75, 0.7f, &MInputSettings::_verticalSwipeSensitivity),
        Input("secondHorizontalSwipeSensitivity", 0.5, 0.55f, &MInputSettings::_secondHorizontalSwipeSensitivity),
        Input("secondVerticalSwipeSensitivity", 0.0, 0.55f, &MInputSettings::_secondVerticalSwipeSensitivity),
        Input("swipeResetDistance", 120.0, 100.0, &MInputSettings::_swipeResetDistance),
        Input("timedTapTime", 0.25, 0.3f, &MInputSettings::_timedTapTime),
        Input("timedTapDistance", 48.0, 40.0, &MInputSettings::_timedTapDistance),
        Input("pointerPositionTimeAgoTime", 0.75, 0.5, &MInputSettings::_pointerPositionTimeAgoTime),
        {"Game", "InputCanvas/InputSurface", "MInput", "dJoysticActiveAxes", "OnlyX", "BothXY",
         [](const eng::SceneObject& o) { return Axes(On<MInput>(o).AuthoredSettings()._dJoysticActiveAxes); }},
        {"Game", "InputCanvas/InputSurface", "MInput", "sJoysticActiveAxes", "OnlyY", "BothXY",
         [](const eng::SceneObject& o) { return Axes(On<MInput>(o).AuthoredSettings()._sJoysticActiveAxes); }},
        {"Game", "InputCanvas/InputSurface", "MInput", "useSmoothAnchorMovement", false, true,
         [](const eng::SceneObject& o) { return json(On<MInput>(o).AuthoredSettings()._useSmoothAnchorMovement); }},
        {"Game", "InputCanvas/InputSurface", "MInput", "usePresetAnchorPosition", true, false,
         [](const eng::SceneObject& o) { return json(On<MInput>(o).AuthoredSettings()._usePresetAnchorPosition); }},
        // References are found when the module is enabled, so these are read off the woken scene.
        {"Game", "InputCanvas/InputSurface", "MInput", "inputImage", "Touch", "",
         [](const eng::SceneObject& o) {
             // The cast goes from the surface's own type to Component, the type that knows its
             // object. A null surface stays null through it and comes out as a null path.
             const auto* surface = dynamic_cast<const eng::Component*>(On<MInput>(o).InputSurface());
             return PathOf(o, surface != nullptr ? &surface->GameObject() : nullptr);
         }},
        {"Game", "InputCanvas/InputSurface", "MInput", "inputRect", "Touch", "",
         [](const eng::SceneObject& o) {
             const auto* rect = On<MInput>(o).InputRect();
             return PathOf(o, rect != nullptr ? &rect->GameObject() : nullptr);
         }},
        {"Game", "InputCanvas/InputSurface", "MInput", "presetAnchor", "Anchor", nullptr,
         [](const eng::SceneObject& o) {
             const auto* anchor = On<MInput>(o).PresetAnchor();
             return PathOf(o, anchor != nullptr ? &anchor->GameObject() : nullptr);
         }},
        {"Game", "App/Modules", "QualityManager", "lowMaxScores", 70.0, 60.0,
         [](const eng::SceneObject& o) { return json(On<QualityManager>(o).LowMaxScores()); }},
        {"Game", "App/Modules", "QualityManager", "mediumMaxScores", 110.0, 100.0,
         [](const eng::SceneObject& o) { return json(On<QualityManager>(o).MediumMaxScores()); }},
        {"Game", "App/Modules", "QualityManager", "highMaxScores", 170.0, 150.0,
         [](const eng::SceneObject& o) { return json(On<QualityManager>(o).HighMaxScores()); }},
        {"Game", "App/Modules", "VibrationsManager", "enableLog", true, false,
         [](const eng::SceneObject& o) { return json(On<VibrationsManager>(o).EnableLog()); }},
        {"Game", "HeavyParts", "QualityDependent", "minQualityIndex", 3, 2,
         [](const eng::SceneObject& o) { return json(On<QualityDependent>(o).MinQualityIndex()); }},
        // The object carries a CanvasGroup before its Image: the type picks the second.
        {"Game", "HeavyParts", "QualityDependent", "heavyScript", {{"object", "Glow"}, {"type", "Image"}}, nullptr,
         [](const eng::SceneObject& o) -> json {
             const auto* script = On<QualityDependent>(o).HeavyScript();
             if (script == nullptr) return nullptr;
             // Names the type that was really bound, so picking the CanvasGroup on the same object
             // would show up as a mismatch.
             const char* type = dynamic_cast<const eng::ui::Image*>(script) != nullptr         ? "Image"
                                : dynamic_cast<const eng::ui::CanvasGroup*>(script) != nullptr ? "CanvasGroup"
                                                                                                : "other";
             return {{"object", PathOf(o, &script->GameObject())}, {"type", type}};
         }},
        {"Game", "HeavyParts", "QualityDependent", "heavyObjects", {"Glow", "Glow/Sparks"}, json::array(),
         [](const eng::SceneObject& o) {
             // Starts as an empty array, not null, because an empty list is the default the table
             // expects. The order of the objects is kept and compared.
             json paths = json::array();
             for (const auto* object : On<QualityDependent>(o).HeavyObjects()) paths.push_back(PathOf(o, object));
             return paths;
         }},
        {"Game", "DevTools", "DebugTools", "forceExecutionInNonDevEnvironment", true, false,
         [](const eng::SceneObject& o) { return json(On<DebugTools>(o).forceExecutionInNonDevEnvironment); }},
        {"Game", "DevTools", "DebugTools", "console", true, false,
         [](const eng::SceneObject& o) { return json(On<DebugTools>(o).console); }},
        {"Game", "DevTools", "DebugTools", "fps", true, false,
         [](const eng::SceneObject& o) { return json(On<DebugTools>(o).fps); }},
        // Looked up when the tools are enabled, which only a forced run gets to.
        {"Game", "DevTools", "DebugTools", "crashSignalImage", "Crash", nullptr,
         [](const eng::SceneObject& o) { return PathOf(o, On<DebugTools>(o).crashSignalImage.Get()); }},
        {"Game", "DevTools", "DebugTools", "consoleRootObj", "Console", nullptr,
         [](const eng::SceneObject& o) { return PathOf(o, On<DebugTools>(o).consoleRootObj.Get()); }},
        {"Game", "DevTools", "DebugTools", "fpsRootObj", "Console/Fps", nullptr,
         [](const eng::SceneObject& o) { return PathOf(o, On<DebugTools>(o).fpsRootObj.Get()); }},
        {"Loading", "LoadingRoot", "LoadingScreen", "fakeProgressAnimationTotalTime", 12.5, 40.0,
         [](const eng::SceneObject& o) { return json(On<LoadingScreen>(o).fakeProgressAnimationTotalTime); }},
    };
    return fields;
}

// Walks one level of children per name in the path. For "HeavyParts/Glow" the first pass takes
// characters 0 to 10 and moves into the children, the second takes 11 to 15, and start becomes 16,
// past the length of 15, which ends the loop. The reference points into `scene`, so use it before
// adding to the arrays it lies in.
json& ObjectAt(json& scene, const std::string& path) {
    json* objects = &scene["objects"];
    json* found = nullptr;
    std::size_t start = 0;
    while (start <= path.size()) {
        // For the last name find gives npos, which min brings down to the end of the path.
        const auto end = std::min(path.find('/', start), path.size());
        const auto name = path.substr(start, end - start);
        found = nullptr;
        // The loop does not stop at a match, so among siblings of the same name the last one is
        // taken.
        for (auto& object : *objects) {
            if (object["name"] == name) found = &object;
        }
        // Children are demanded only when more names follow; the last object may have none.
        if (found == nullptr || (end < path.size() && !found->contains("children"))) {
            throw std::runtime_error("the scene copy has no object " + path);
        }
        if (end < path.size()) objects = &(*found)["children"];
        start = end + 1;
    }
    return *found;
}

// Returns the first component of the type, as a reference into `scene`, so that callers edit the
// copy in place.
json& ComponentAt(json& scene, const std::string& path, const std::string& type) {
    for (auto& component : ObjectAt(scene, path)["components"]) {
        if (component["type"] == type) return component;
    }
    throw std::runtime_error("the scene copy has no " + type + " on " + path);
}

// A copy of the shipped content in a folder of its own, the content root while it lives,
// with the game services the managers are built on.
class SceneCopy : public ::testing::Test {
protected:
    SceneCopy() {
        // The process id separates test processes running at the same time, the counter separates
        // the fixtures within one process.
        static std::atomic<int> counter{0};
        _root = std::filesystem::temp_directory_path() /
                ("duelwise-scene-settings-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::create_directories(_root);
        std::filesystem::copy(DW_CONTENT_DIR, _root / "content", std::filesystem::copy_options::recursive);
        // The scenes are edited in memory from here on; nothing reaches the disk until Write.
        for (const char* name : {"Game", "Loading"}) std::ifstream(Scene(name)) >> _scenes[name];
        // What the shipped scenes lack for the fields to point at: a second touch surface and
        // the static joystick's anchor, parts heavy enough to switch by quality, developer aids.
        ObjectAt(_scenes["Game"], "InputCanvas/InputSurface")["children"] = {
            {{"name", "Anchor"}, {"components", {{{"type", "RectTransform"}}}}},
            {{"name", "Touch"},
             {"components",
              {{{"type", "RectTransform"}}, {{"type", "Image"}, {"fields", {{"raycastTarget", true}}}},
               {{"type", "UiPointerSurface"}}}}}};
        // Added at the end of the root list, so the positions of the shipped root objects, which
        // the error tests spell out, do not shift.
        _scenes["Game"]["objects"].push_back(
            {{"name", "HeavyParts"},
             {"components", {{{"type", "QualityDependent"}}}},
             {"children",
              {{{"name", "Glow"},
                {"components", {{{"type", "CanvasGroup"}}, {{"type", "Image"}}}},
                {"children", {{{"name", "Sparks"}}}}}}}});
        // Provides the paths "Crash", "Console" and "Console/Fps" that the DebugTools entries
        // point at.
        _scenes["Game"]["objects"].push_back(
            {{"name", "DevTools"},
             {"components", {{{"type", "DebugTools"}}}},
             {"children",
              {{{"name", "Crash"}}, {{"name", "Console"}, {"children", {{{"name", "Fps"}}}}}}}});
        eng::Content::SetRoot(_root / "content");
        auto& services = eng::SceneObject::Create("GameServices");
        // The services must outlive the scene loads that follow, as the managers in those scenes
        // are built on them.
        services.MarkDontDestroyOnLoad();
        // The data folder lies under `_root` too, so the destructor removes it with the content.
        services.AddComponent<duelwise::GameServices>(duelwise::ServiceOptions{_root / "content", _root / "data", true});
    }
    ~SceneCopy() override {
        // The error_code form reports failure without throwing, and an exception leaving a
        // destructor would end the program.
        std::error_code ignored;
        std::filesystem::remove_all(_root, ignored);
    }

    std::filesystem::path Scene(const std::string& name) const { return _root / "content/scenes" / (name + ".json"); }
    // Gives the live entry in `_scenes`, so changes made through it are what Write saves.
    json& Component(const AuthoredField& field) { return ComponentAt(_scenes[field.scene], field.object, field.type); }
    // Indexing creates "fields" where the component has none, as with those added by the
    // constructor.
    void Author(const AuthoredField& field, const json& value) { Component(field)["fields"][field.field] = value; }
    void LeaveOut(const AuthoredField& field) {
        auto& component = Component(field);
        // The check is needed because indexing a missing "fields" would add a null, and erasing a
        // key from null throws. Erasing a key that is not there does nothing.
        if (component.contains("fields")) component["fields"].erase(field.field);
    }

    void Write() {
        // Each stream is a temporary and closed before the next statement, so a load right after
        // Write sees complete files.
        for (const auto& [name, scene] : _scenes) std::ofstream(Scene(name)) << scene.dump(2);
    }

    // Loads both scenes, lets one frame pass (references found by path resolve as their
    // components bind or first update) and reads what arrived, one entry per field.
    std::vector<json> LoadAndReadBack() {
        // The order matters: the files are written first, and Game is loaded additively so that
        // Loading stays and both can be read after the same frame.
        Write();
        eng::SceneManager::LoadScene("Loading");
        eng::SceneManager::LoadScene("Game", eng::LoadSceneMode::Additive);
        _engine.Frame(1.0 / 60);
        std::vector<json> arrived;
        for (const auto& field : Fields()) {
            auto* scene = eng::SceneManager::GetSceneByName(field.scene);
            if (scene == nullptr) throw std::runtime_error(std::string("scene ") + field.scene + " did not load");
            const std::string path = field.object;
            // Splits off the root's name: "App/Modules" gives the root "App" and the rest
            // "Modules". Without a slash the whole path is the root's name and the rest is empty,
            // which stands for the root itself.
            const auto slash = path.find('/');
            eng::SceneObject* object = nullptr;
            for (const auto& root : scene->Roots()) {
                if (root->Name() == path.substr(0, slash)) {
                    object = eng::ui::FindByPath(*root, slash == std::string::npos ? "" : path.substr(slash + 1));
                }
            }
            if (object == nullptr) throw std::runtime_error("no object " + path + " in " + field.scene);
            // Pushed in table order, so result i belongs to Fields()[i].
            arrived.push_back(field.arrived(*object));
        }
        return arrived;
    }

    // The message of the error that reading scene `name` raises; empty when it reads.
    std::string ErrorOf(const std::string& name) {
        Write();
        // The scene is read but not loaded, so a message here comes from checking the file.
        // Exceptions of other types are let through and fail the test.
        try {
            eng::ReadSceneFile(name);
        } catch (const eng::ContentError& e) {
            return e.what();
        }
        return {};
    }

    // Declared first, so it exists before the constructor creates the services object and is
    // destroyed after the other members.
    eng::Engine _engine;
    std::filesystem::path _root;
    std::map<std::string, json> _scenes;

private:
    // The comma expression runs the registration and yields true. As a member initializer it takes
    // effect before the constructor's body and so before a scene is read. It runs again for each
    // test of the fixture.
    [[maybe_unused]] const bool _registered = (duelwise::RegisterGameComponentTypes(), true);
};

TEST_F(SceneCopy, EveryAuthoredFieldArrivesInItsComponent) {
    for (const auto& field : Fields()) {
        // If the two were equal, a field that the loader ignored would still pass.
        ASSERT_NE(field.authored, field.fallback) << field.field << ": the table must author a value unlike the default";
        // All the fields are set together because some depend on others: usePresetAnchorPosition
        // is refused without presetAnchor, and the DebugTools references are looked up only in a
        // forced run.
        Author(field, field.authored);
    }
    const auto arrived = LoadAndReadBack();
    for (std::size_t i = 0; i < Fields().size(); ++i) {
        EXPECT_EQ(arrived[i], Fields()[i].authored) << Fields()[i].type << "." << Fields()[i].field;
    }
}

TEST_F(SceneCopy, AFieldLeftOutKeepsItsDefault) {
    // Also removes values the shipped scenes set, so what is read back comes from the components'
    // own defaults.
    for (const auto& field : Fields()) LeaveOut(field);
    const auto arrived = LoadAndReadBack();
    for (std::size_t i = 0; i < Fields().size(); ++i) {
        EXPECT_EQ(arrived[i], Fields()[i].fallback) << Fields()[i].type << "." << Fields()[i].field;
    }
}

struct BrokenField {
    const char* object;
    const char* type;
    // Takes the place of the component's whole "fields", so settings not named here fall back to
    // their defaults.
    json fields;
    // Just the beginning has to match. An entry ending in "horizontalSwipeSensitivity: " pins the
    // field and leaves the wording open.
    std::string message;  // what the error says after the file name
};

TEST_F(SceneCopy, AMistakenFieldIsRefusedNamingTheFileAndField) {
    // Fixed positions in the shipped Game scene: reordering its objects or the components of
    // InputSurface means changing these two prefixes.
    const std::string input = "objects[1].children[0].components[3].fields.";
    // Left open at the bracket; the cases finish it with 0 for VibrationsManager and 1 for
    // QualityManager.
    const std::string modules = "objects[0].children[2].components[";
    // Root objects by name, so a root added to the scene does not move the expectations.
    const auto rootAt = [this](const std::string& name) {
        const auto& objects = _scenes["Game"]["objects"];
        for (std::size_t i = 0; i < objects.size(); ++i) {
            // value() falls back to "" for an object without a name, so such an object is passed
            // over.
            if (objects[i].value("name", "") == name) return "objects[" + std::to_string(i) + "]";
        }
        // A name that is not found becomes part of the expected message, so the failed check tells
        // which root is missing.
        return std::string("(no root object ") + name + ")";
    };
    const std::string heavy = rootAt("HeavyParts") + ".components[0].fields.";
    const std::string devTools = rootAt("DevTools") + ".components[0].fields.";
    // Some mistakes show only against a default. With mediumMaxScores at 50 and nothing else
    // given, lowMaxScores is 60, so the thresholds fall from 60 to 50 and the error is put on the
    // medium one. The path "Console//Fps" is refused for its empty middle name.
    const BrokenField cases[] = {
        {"InputCanvas/InputSurface", "MInput", {{"timedTapTime", "fast"}},
         input + "timedTapTime: expected a number, found a string"},
        {"InputCanvas/InputSurface", "MInput", {{"timedTapTim", 0.25}},
         input + "timedTapTim: unknown field (did you mean 'timedTapTime'?)"},
        {"InputCanvas/InputSurface", "MInput", {{"dJoysticActiveAxes", "Diagonal"}},
         input + "dJoysticActiveAxes: expected one of OnlyX, OnlyY, BothXY, found \"Diagonal\""},
        {"InputCanvas/InputSurface", "MInput", {{"horizontalSwipeSensitivity", 1.5}}, input + "horizontalSwipeSensitivity: "},
        {"InputCanvas/InputSurface", "MInput", {{"usePresetAnchorPosition", true}},
         input + "usePresetAnchorPosition: the static joystick's fixed anchor is on but has no place"},
        {"InputCanvas/InputSurface", "MInput", {{"presetAnchor", "/Anchor"}}, input + "presetAnchor: '/Anchor' is not a path"},
        {"App/Modules", "VibrationsManager", {{"enableLog", 1}}, modules + "0].fields.enableLog: expected true or false"},
        {"App/Modules", "QualityManager", {{"lowMaxScores", "low"}}, modules + "1].fields.lowMaxScores: expected a number"},
        {"App/Modules", "QualityManager", {{"mediumMaxScores", 50}},
         modules + "1].fields.mediumMaxScores: the rating thresholds must rise from Low to High"},
        {"HeavyParts", "QualityDependent", {{"heavyScript", {{"object", "Glow"}, {"type", "Glo"}}}},
         heavy + "heavyScript.type: unknown component type 'Glo'"},
        {"HeavyParts", "QualityDependent", {{"heavyScript", {{"object", "Glow"}, {"typ", "Image"}}}},
         heavy + "heavyScript.type: required field is missing"},
        {"HeavyParts", "QualityDependent", {{"minQualityIndex", -1}}, heavy + "minQualityIndex: must be 0 or more"},
        {"HeavyParts", "QualityDependent", {{"heavyObjects", "Glow"}}, heavy + "heavyObjects: expected a list of paths"},
        {"DevTools", "DebugTools", {{"consoleRootObj", "Console//Fps"}},
         devTools + "consoleRootObj: 'Console//Fps' is not a path below this object"},
        {"DevTools", "DebugTools", {{"fps", "on"}}, devTools + "fps: expected true or false"},
    };
    for (const auto& broken : cases) {
        SCOPED_TRACE(broken.fields.dump());
        auto& component = ComponentAt(_scenes["Game"], broken.object, broken.type);
        // A full copy, not a reference, because the next line overwrites the original.
        const json kept = component;
        component["fields"] = broken.fields;
        const auto message = ErrorOf("Game");
        // Put back before the check, so the next case starts from an unbroken scene and sees its
        // own mistake alone.
        component = kept;
        // A scene that reads without error gives an empty message, which cannot contain the
        // expected text and so fails here.
        EXPECT_NE(message.find("scenes/Game.json: " + broken.message), std::string::npos) << message;
    }
}

}  // namespace
