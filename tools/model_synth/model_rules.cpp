/*
 * Checks glTF files against the game's rules and returns one message per problem; an empty list
 * means the file or folder passed. CheckModelFolder gathers the file names, passes each file's
 * text to CheckModelText, then looks for missing partner files and for a fighter. CheckModelText
 * parses the text, tests the normals and winding of every primitive, and adds CheckFigure for
 * names that begin with fighter_ or boss_. The checks append to a vector passed by reference, so
 * one run can report many problems.
 */
#include "tools/model_synth/model_rules.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <limits>
#include <set>
#include <sstream>

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/vector_relational.hpp>

#include "tools/model_synth/gltf_read.h"
#include "tools/model_synth/mesh_checks.h"

namespace models {
namespace {

bool StartsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

// The infinities give way to the first vertex measured. A model with no mesh keeps them, and so
// fails the height checks in CheckFigure.
struct Extent {
    float lowest = std::numeric_limits<float>::infinity();
    float highest = -std::numeric_limits<float>::infinity();
    std::size_t triangles = 0;
};

Extent MeasureInModelSpace(const ReadModel& model) {
    Extent e;
    for (std::size_t n = 0; n < model.nodes.size(); ++n) {
        if (model.nodes[n].mesh < 0) continue;
        // Positions are relative to their node, so each goes through the world matrix before
        // heights can be compared.
        const glm::mat4 world = model.World(static_cast<int>(n));
        for (const auto& p : model.meshes[static_cast<std::size_t>(model.nodes[n].mesh)]) {
            e.triangles += p.indices.size() / 3;
            for (const auto& v : p.positions) {
                const float y = (world * glm::vec4(v, 1)).y;
                e.lowest = std::min(e.lowest, y);
                e.highest = std::max(e.highest, y);
            }
        }
    }
    return e;
}

void CheckFigure(std::string_view file, const ReadModel& model, bool isFighter, std::vector<std::string>& problems) {
    const std::string prefix = std::string(file) + ": ";
    if (model.roots.size() != 1) problems.push_back(prefix + "scene: a figure has exactly one root node");
    bool complete = true;
    for (const auto& part : FigureParts()) {
        const int n = model.Find(part.name);
        if (n < 0) {
            problems.push_back(prefix + "node '" + part.name +
                               "' is missing; every figure has it (clips move it by name)");
            complete = false;
            continue;
        }
        const int parent = model.nodes[static_cast<std::size_t>(n)].parent;
        const bool rootChild = std::string_view(part.parent).empty();
        // An empty parent name means directly under the root: the part has a parent, and that
        // parent has none. A part that is itself a root fails either way.
        const bool right = rootChild ? parent >= 0 && model.nodes[static_cast<std::size_t>(parent)].parent < 0
                                     : parent >= 0 && model.nodes[static_cast<std::size_t>(parent)].name == part.parent;
        if (!right) {
            problems.push_back(prefix + "node '" + part.name + "' must hang from " +
                               (rootChild ? std::string("the root") : "'" + std::string(part.parent) + "'"));
            complete = false;
        }
    }
    // The checks below look parts up with Find and use the index untested, so they need every part
    // to be present.
    if (!complete) return;
    if (model.nodes[static_cast<std::size_t>(model.Find("HatSlot"))].mesh >= 0) {
        problems.push_back(prefix + "node 'HatSlot' must be empty: hats are attached to it");
    }
    // The figure's left is +x when it faces +z; swapped sides would mirror every clip.
    for (const char* side : {"Hand", "Foot", "UpperArm", "UpperLeg"}) {
        // Column 3 of the world matrix is the node's pivot in model space.
        const float left = model.World(model.Find(std::string(side) + ".L"))[3].x;
        const float right = model.World(model.Find(std::string(side) + ".R"))[3].x;
        if (!(left > 0 && right < 0)) {
            problems.push_back(prefix + "node '" + side + ".L' must be on +x and '" + side +
                               ".R' on -x (the figure faces +z)");
        }
    }
    // A part turns about its pivot, so the pivot must be on the part: a file with every
    // pivot left at the origin would swing the shins about the floor.
    for (const auto& part : FigureParts()) {
        const auto& node = model.nodes[static_cast<std::size_t>(model.Find(part.name))];
        if (node.mesh < 0) continue;
        // Measured in the node's own space, where the pivot is the origin, so the test is whether
        // this box holds 0.
        glm::vec3 least(std::numeric_limits<float>::infinity()), most(-std::numeric_limits<float>::infinity());
        for (const auto& p : model.meshes[static_cast<std::size_t>(node.mesh)]) {
            for (const auto& v : p.positions) {
                least = glm::min(least, v);
                most = glm::max(most, v);
            }
        }
        const glm::vec3 slack(0.01f);
        // The box is widened by 1 cm: a mesh that starts at x = 0.008 passes, one that starts at
        // 0.02 is reported.
        if (glm::any(glm::lessThan(glm::vec3(0), least - slack)) ||
            glm::any(glm::greaterThan(glm::vec3(0), most + slack))) {
            problems.push_back(prefix + "node '" + part.name +
                               "': its pivot lies outside its mesh; put it at the joint the part turns about");
        }
    }
    const Extent e = MeasureInModelSpace(model);
    if (std::abs(e.lowest) > 0.005f) {
        problems.push_back(prefix + "the lowest point is at y = " + std::to_string(e.lowest) +
                           " m; the feet stand on y = 0");
    }
    if (isFighter && (e.highest < 1.7f || e.highest > 1.9f)) {
        problems.push_back(prefix + "a fighter is 1.7 to 1.9 m tall, this one " + std::to_string(e.highest) + " m");
    }
    // The limits meet without a gap: exactly 1.9 m is still a fighter's height and too low for a
    // boss.
    if (!isFighter && e.highest <= 1.9f) {
        problems.push_back(prefix + "a boss stands taller than a fighter (over 1.9 m), this one " +
                           std::to_string(e.highest) + " m");
    }
    if (isFighter && (e.triangles < 1000 || e.triangles > 2500)) {
        problems.push_back(prefix + "a fighter has 1000 to 2500 triangles (six share a phone's frame), this one " +
                           std::to_string(e.triangles));
    }
}

void CheckNormals(std::string_view file, const ReadPrimitive& p, std::vector<std::string>& problems) {
    for (std::size_t i = 0; i < p.normals.size(); ++i) {
        // Leaves room for rounding in the stored numbers: a length of 0.9995 passes, 0.998 does
        // not. The first bad normal ends the check, so a primitive gives at most one such message.
        if (std::abs(glm::length(p.normals[i]) - 1) > 1e-3f) {
            problems.push_back(std::string(file) + ": " + p.where + ".attributes.NORMAL: normal " + std::to_string(i) +
                               " is not of unit length");
            return;
        }
    }
}

}  // namespace

// Built on the first call and kept for the rest of the run, so the reference stays good. Parents
// are listed before their children; an empty parent stands for the root, whose name is free.
const std::vector<FigurePart>& FigureParts() {
    static const std::vector<FigurePart> parts{
        {"Hips", ""},
        {"Spine", "Hips"},
        {"Head", "Spine"},
        {"HatSlot", "Head"},
        {"UpperArm.L", "Spine"},
        {"LowerArm.L", "UpperArm.L"},
        {"Hand.L", "LowerArm.L"},
        {"UpperArm.R", "Spine"},
        {"LowerArm.R", "UpperArm.R"},
        {"Hand.R", "LowerArm.R"},
        {"UpperLeg.L", "Hips"},
        {"LowerLeg.L", "UpperLeg.L"},
        {"Foot.L", "LowerLeg.L"},
        {"UpperLeg.R", "Hips"},
        {"LowerLeg.R", "UpperLeg.R"},
        {"Foot.R", "LowerLeg.R"},
    };
    return parts;
}

std::vector<std::string> CheckModelText(std::string_view fileName, std::string_view text) {
    std::vector<std::string> problems;
    const auto model = ReadGltf(fileName, text, problems);
    if (!model) return problems;
    for (const auto& mesh : model->meshes) {
        for (const auto& p : mesh) {
            CheckNormals(fileName, p, problems);
            CheckFacesOut(fileName, p, problems);
        }
    }
    // Only the last part of the path decides, so a folder called fighter_old does not make its
    // files figures.
    const std::string stem = std::filesystem::path(fileName).filename().string();
    if (StartsWith(stem, "fighter_") || StartsWith(stem, "boss_")) {
        CheckFigure(fileName, *model, StartsWith(stem, "fighter_"), problems);
    }
    return problems;
}

std::vector<std::string> CheckModelFolder(const std::filesystem::path& folder) {
    std::vector<std::string> problems;
    // Sorted, because a directory is listed in no fixed order; the messages then follow the order
    // of the names.
    std::set<std::string> stems;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        if (entry.path().extension() == ".gltf") stems.insert(entry.path().stem().string());
    }
    if (error) return {folder.string() + ": cannot list the folder: " + error.message()};
    for (const auto& stem : stems) {
        const auto file = folder / (stem + ".gltf");
        std::ifstream in(file, std::ios::binary);
        std::stringstream text;
        // Copying nothing from an empty file marks the text stream as failed, not the file stream,
        // so the file still goes to CheckModelText, as empty text.
        if (in.is_open()) text << in.rdbuf();
        if (!in.is_open() || !in) {
            problems.push_back(file.string() + ": cannot be read");
            continue;
        }
        for (auto& p : CheckModelText(file.string(), text.str())) problems.push_back(std::move(p));
    }
    // Looks only at the names gathered above. Each pair is asked for from both ends, so whichever
    // half is present reports the other.
    auto partner = [&](const std::string& stem, const std::string& other, const char* why) {
        if (stems.count(other) == 0)
            problems.push_back((folder / (stem + ".gltf")).string() + ": " + other + ".gltf is missing (" + why + ")");
    };
    bool fighter = false;
    for (const auto& stem : stems) {
        fighter = fighter || StartsWith(stem, "fighter_");
        const auto size = stem.size();
        // The size test comes first because size is unsigned: for hat_a, 5 - 6 would wrap round to
        // a huge offset and compare would throw.
        if (StartsWith(stem, "hat_") && (size < 6 || stem.compare(size - 6, 6, "_loose") != 0)) {
            partner(stem, stem + "_loose", "the copy an explosion throws off");
        }
        if (StartsWith(stem, "hat_") && size >= 6 && stem.compare(size - 6, 6, "_loose") == 0) {
            // hat_cap_loose has 13 characters, and dropping the last 6 leaves hat_cap.
            partner(stem, stem.substr(0, size - 6), "the worn hat it copies");
        }
        if (size > 2 && stem.compare(size - 2, 2, "_l") == 0)
            partner(stem, stem.substr(0, size - 2) + "_r", "the right piece");
        if (size > 2 && stem.compare(size - 2, 2, "_r") == 0)
            partner(stem, stem.substr(0, size - 2) + "_l", "the left piece");
    }
    if (!fighter) problems.push_back(folder.string() + ": no fighter_*.gltf");
    return problems;
}

}  // namespace models
