/*
 * Keeps named drawing steps in a vector sorted by order key, so Draw only has to walk it from
 * front to back. Add does the sorting and keeps names unique, which lets Remove find a pass by
 * name alone. A pass must not add to or remove from the list while Draw is iterating over it.
 */
#include "engine/render/render_passes.h"

#include <algorithm>
#include <stdexcept>

#include "engine/exceptions.h"

namespace eng::render {

void RenderPasses::Add(int order, std::string name, Pass pass) {
    if (!pass) throw ArgumentNullException("pass");
    if (name.empty()) throw std::invalid_argument("RenderPasses::Add: give the pass a name, like \"World\"");
    if (std::any_of(_passes.begin(), _passes.end(), [&](const Entry& e) { return e.name == name; })) {
        throw std::invalid_argument("RenderPasses::Add: there is already a pass named \"" + name +
                                    "\": Remove it first to replace it");
    }
    // After every pass of the same order: equal keys keep the order they came in.
    const auto at =
        std::upper_bound(_passes.begin(), _passes.end(), order, [](int o, const Entry& e) { return o < e.order; });
    // With keys 0, 1000 and 2000 present, a new 1000 lands just before 2000.
    _passes.insert(at, Entry{order, std::move(name), std::move(pass)});
}

bool RenderPasses::Remove(const std::string& name) {
    return std::erase_if(_passes, [&](const Entry& e) { return e.name == name; }) > 0;
}

std::vector<std::string> RenderPasses::Names() const {
    std::vector<std::string> names;
    names.reserve(_passes.size());
    for (const Entry& e : _passes) names.push_back(e.name);
    return names;
}

void RenderPasses::Draw(Renderer& renderer) const {
    for (const Entry& e : _passes) e.pass(renderer);
}

}  // namespace eng::render
