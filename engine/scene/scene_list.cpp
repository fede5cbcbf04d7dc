/*
 * Keeps the ordered list of scene names, read from JSON on demand and cached for one content
 * generation. Names does the reading and checking, and IndexOf searches its result, so both throw
 * on a broken list. The path helpers work without reading the list.
 */
#include "engine/scene/scene_list.h"

#include <algorithm>
#include <memory>

#include "engine/content/content.h"
#include "engine/content/content_location.h"
#include "engine/content/field_types.h"
#include "engine/content/json_file.h"

namespace eng {
namespace {

struct ListState {
    std::vector<std::string> names;
    bool read = false;
    std::uint64_t generation = 0;
};

}  // namespace

std::string SceneList::File() { return Content::Path("scenes/scenes.json").generic_string(); }

std::string SceneList::FileOf(const std::string& name) {
    return Content::Path("scenes/" + name + ".json").generic_string();
}

const std::vector<std::string>& SceneList::Names() {
    static ListState state;
    // The read flag tells a list never filled from one filled at generation 0, which the number
    // alone could not.
    if (state.read && state.generation == Content::Generation()) return state.names;
    const auto json = ReadJsonFile(Content::Path("scenes/scenes.json"));
    const ContentLocation at{File(), {}};
    if (!json.is_array()) at.Fail("expected an array of scene names in build order, found " + DescribeJson(json));
    std::vector<std::string> names;
    for (std::size_t i = 0; i < json.size(); ++i) {
        auto name = FieldType<std::string>::Read(json[i], at.Index(i));
        if (!Content::IsPlainName(name)) {
            at.Index(i).Fail("'" + name + "' is not a usable scene name (a file name under scenes/, no '..')");
        }
        if (std::find(names.begin(), names.end(), name) != names.end()) {
            at.Index(i).Fail("'" + name + "' is listed twice; each scene has one build index");
        }
        names.push_back(std::move(name));
    }
    // Stored only once each entry has passed, so a throw above leaves the cache as it was and the
    // next call reads the file again.
    state.names = std::move(names);
    state.read = true;
    state.generation = Content::Generation();
    return state.names;
}

int SceneList::IndexOf(const std::string& name) {
    const auto& names = Names();
    auto it = std::find(names.begin(), names.end(), name);
    // With Loading and Game listed, Game gives 1 and an unlisted name gives -1.
    return it == names.end() ? -1 : static_cast<int>(it - names.begin());
}

}  // namespace eng
