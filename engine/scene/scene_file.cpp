/*
 * Turns a scene name into a checked SceneFile, going from the build list to the JSON file to the
 * object definitions. A name absent from the list fails before its file is opened. The objects are
 * all read first and then validated tree by tree, and the first problem throws, so a caller gets a
 * complete result or none.
 */
#include "engine/scene/scene_file.h"

#include "engine/content/content.h"
#include "engine/content/json_file.h"
#include "engine/scene/object_builder.h"
#include "engine/scene/scene_list.h"

namespace eng {

SceneFile ReadSceneFile(const std::string& name) {
    SceneFile scene;
    scene.name = name;
    scene.buildIndex = SceneList::IndexOf(name);
    if (scene.buildIndex < 0) {
        std::string listed;
        for (const auto& n : SceneList::Names()) listed += (listed.empty() ? "" : ", ") + n;
        throw ContentError(SceneList::File(), {},
                           "no scene named '" + name + "' in the build list (listed: " +
                               (listed.empty() ? std::string("none") : listed) + "); add it to scenes.json");
    }
    scene.file = SceneList::FileOf(name);
    const auto json = ReadJsonFile(Content::Path("scenes/" + name + ".json"));
    const FieldReader reader(json, scene.file);
    const auto written = reader.Required<std::string>("name");
    // The name inside must equal the listed one exactly: a Game.json that still says Loading is
    // refused here.
    if (written != name) {
        reader.LocationOf("name").Fail("the file is scene '" + name + "' in scenes.json but says '" + written +
                                       "'; make them the same");
    }
    for (const auto& object : reader.Objects("objects")) scene.objects.push_back(ReadObjectDef(object));
    reader.RejectUnknownFields();
    for (const auto& object : scene.objects) ValidateObjectTree(object);
    return scene;
}

}  // namespace eng
