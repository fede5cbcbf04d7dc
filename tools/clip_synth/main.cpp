// Writes the fighters' clips (content/animations/<state>.json) and their animator
// controller (content/animators/Fighter.json) from the poses in fighter_clips.cpp. The
// output is the same on every run and machine; it is committed, and re-run after a change:
//   clip_synth <content folder>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "tools/clip_synth/fighter_clips.h"

namespace {

// Rounded to `step` and written shortest: "0.35", "-60", never "-0".
std::string Number(float value, double step) {
    // Works in whole steps: at step 0.01, 12.346 becomes 1235 steps and then 12.35. std::round
    // takes halves away from zero.
    double r = std::round(static_cast<double>(value) / step) * step;
    // Negative zero compares equal to zero, so this swaps it for positive zero. Without it -0.004
    // at step 0.01 would print as "-0".
    if (r == 0) r = 0;
    char text[32];
    // Six significant digits hide the binary tail left by the multiplication, and %g drops
    // trailing zeros.
    std::snprintf(text, sizeof text, "%.6g", r);
    return text;
}
std::string Time(float t) { return Number(t, 0.001); }
std::string Degrees(float d) { return Number(d, 0.01); }

// The part's path below the fighter's root, by the figure's hierarchy.
std::string PathOf(const std::string& part) {
    // The side suffix, ".L" for "Hand.L", or empty for a part such as "Hips", where substr starts
    // exactly at the end of the string.
    const std::string side = part.substr(part.size() > 2 && part[part.size() - 2] == '.' ? part.size() - 2 : part.size());
    auto base = [&](const char* name) { return part == std::string(name) + side; };
    if (part == "Hips") return "Hips";
    if (part == "Spine") return "Hips/Spine";
    if (part == "Head") return "Hips/Spine/Head";
    if (base("UpperArm")) return "Hips/Spine/UpperArm" + side;
    // The limb cases call back up the chain: "Hand.L" asks for "LowerArm.L", which asks for
    // "UpperArm.L", giving "Hips/Spine/UpperArm.L/LowerArm.L/Hand.L". These paths have to match
    // the nodes that BuildFigure creates, or the tracks find no part.
    if (base("LowerArm")) return PathOf("UpperArm" + side) + "/" + part;
    if (base("Hand")) return PathOf("LowerArm" + side) + "/" + part;
    if (base("UpperLeg")) return "Hips/UpperLeg" + side;
    if (base("LowerLeg")) return PathOf("UpperLeg" + side) + "/" + part;
    if (base("Foot")) return PathOf("LowerLeg" + side) + "/" + part;
    throw std::invalid_argument("no path for part '" + part + "'");
}

std::string ClipJson(const clips::Clip& clip) {
    std::ostringstream out;
    out << "{\n  \"// made by\": \"tools/clip_synth; edit the poses there and run it again\",\n"
        << "  \"length\": " << Time(clip.length) << ",\n  \"wrapMode\": \"" << (clip.loop ? "loop" : "once")
        << "\",\n  \"curves\": [";
    bool firstTrack = true;
    for (const std::string& part : clips::Parts()) {
        bool moves = false;
        // One pose naming the part is enough, even with a zero turn; the part then gets a key for
        // every pose.
        for (const auto& pose : clip.poses) moves = moves || pose.parts.count(part) > 0;
        out << (firstTrack ? "\n" : ",\n") << "    {\"property\": \"localRotation\", \"path\": \"" << PathOf(part)
            << "\", \"keys\": [";
        firstTrack = false;
        if (!moves) {
            out << "[0, 0, 0, 0]]}";  // held at rest, so that fading into this clip brings it back
            continue;
        }
        for (std::size_t i = 0; i < clip.poses.size(); ++i) {
            const auto& pose = clip.poses[i];
            const auto it = pose.parts.find(part);
            // A pose that leaves the part out still writes a zero key. With poses at 0, 0.2 and
            // 0.5 and the part named only at 0.2, it goes rest, turned, rest.
            const clips::Turn turn = it == pose.parts.end() ? clips::Turn{} : it->second;
            out << (i ? ", " : "") << "[" << Time(pose.time) << ", " << Degrees(turn.x) << ", " << Degrees(turn.y)
                << ", " << Degrees(turn.z) << "]";
        }
        out << "]}";
    }
    out << "\n  ]\n}\n";
    return out.str();
}

bool IsLoop(const clips::Clip& clip) { return clip.loop; }

// Each state has the same name as its clip, and main uses that name for the clip's file too. The
// default state and the transitions refer to "Idle1" by name, so FighterClips must keep a clip
// called that. Names are written without escaping and so must hold no quotes or backslashes.
std::string ControllerJson(const std::vector<clips::Clip>& all) {
    std::ostringstream out;
    out << "{\n  \"// made by\": \"tools/clip_synth; edit the clips there and run it again\",\n"
        << "  \"parameters\": [{\"name\": \"mirror\", \"type\": \"bool\", \"default\": false}],\n"
        << "  \"defaultState\": \"Idle1\",\n  \"states\": [";
    for (std::size_t i = 0; i < all.size(); ++i) {
        const clips::Clip& clip = all[i];
        out << (i ? ",\n" : "\n") << "    {\"name\": \"" << clip.name << "\", \"clip\": \"" << clip.name << "\"";
        // A kick or a stagger left alone settles back into the guard.
        if (!IsLoop(clip)) out << ", \"transitions\": [{\"to\": \"Idle1\", \"exitTime\": 1, \"fade\": 0.1}]";
        out << "}";
    }
    out << "\n  ],\n  \"events\": {";
    bool firstClip = true;
    for (const clips::Clip& clip : all) {
        // The first clip with events need not be the first clip, so the comma depends on firstClip
        // and not on an index.
        if (clip.events.empty()) continue;
        out << (firstClip ? "\n" : ",\n") << "    \"" << clip.name << "\": [";
        firstClip = false;
        for (std::size_t i = 0; i < clip.events.size(); ++i) {
            out << (i ? ", " : "") << "{\"time\": " << Time(clip.events[i].time) << ", \"function\": \""
                << clip.events[i].function << "\"}";
        }
        out << "]";
    }
    out << "\n  }\n}\n";
    return out.str();
}

// Binary mode keeps line ends as "\n" on Windows, so the bytes are the same on each platform. The
// target folder must already exist, because opening a file does not create it.
void Write(const std::filesystem::path& file, const std::string& text) {
    std::ofstream out(file, std::ios::binary);
    out << text;
    // A failed open leaves the stream in a failed state, so this check covers it as well.
    if (!out) throw std::runtime_error("cannot write " + file.string());
}

}  // namespace

// Returns 2 for a wrong argument count, 1 for a failure and 0 for success. Files are written one
// after another, so a failure partway leaves the earlier ones already replaced.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: clip_synth <content folder>\n";
        return 2;
    }
    try {
        const std::filesystem::path content = argv[1];
        const auto all = clips::FighterClips();
        for (const auto& clip : all) Write(content / "animations" / (clip.name + ".json"), ClipJson(clip));
        Write(content / "animators" / "Fighter.json", ControllerJson(all));
        std::cout << "clip_synth: wrote " << all.size() << " clips and animators/Fighter.json\n";
    } catch (const std::exception& e) {
        std::cerr << "clip_synth: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
