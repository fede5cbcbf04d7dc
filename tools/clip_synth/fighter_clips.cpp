#include "tools/clip_synth/fighter_clips.h"

#include <utility>

namespace clips {
namespace {

// Sign conventions of the figure (Y up, facing +z, ".L" on +x, parts hanging along -y):
// about x, a negative turn swings a leg or arm forward and a positive one bends a knee
// back or leans the spine forward; about z, a positive turn lifts a ".L" arm outward and
// a negative one a ".R" arm.
using Parts_ = std::map<std::string, Turn>;

const char* const kHit = "AttackEvent";           // the kick's foot reaches the target
const char* const kHitBoss = "AttackEventBoss";   // the same in the boss fight
const char* const kIdle = "IdleEvent";            // the kick (or stagger) is over
const char* const kIdleBoss = "IdleEventBoss";    // the same in the boss fight
const char* const kWalkOn = "IsWalkingTrue";      // a run clip plays
const char* const kWalkOff = "IsWalkingFalse";    // any other clip plays

// A fighting guard: fists up before the chest, knees a little bent.
Parts_ Guard() {
    return {{"Spine", {6, 0, 0}},
            {"UpperArm.L", {-50, 0, 18}}, {"LowerArm.L", {-95, 0, 0}},
            {"UpperArm.R", {-50, 0, -18}}, {"LowerArm.R", {-95, 0, 0}},
            {"UpperLeg.L", {-10, 0, 0}}, {"LowerLeg.L", {16, 0, 0}}, {"Foot.L", {-6, 0, 0}},
            {"UpperLeg.R", {-10, 0, 0}}, {"LowerLeg.R", {16, 0, 0}}, {"Foot.R", {-6, 0, 0}}};
}

Parts_ With(Parts_ base, const Parts_& changes) {
    for (const auto& [part, turn] : changes) base[part] = turn;
    return base;
}

// A kick with the right leg: chamber, strike at `hit`, recoil, back to the guard.
// `strike` turns the kicking leg at the hit; `chamber` on the way there.
Clip Kick(std::string name, float length, float hit, const Parts_& chamber, const Parts_& strike) {
    Clip c;
    c.name = std::move(name);
    c.length = length;
    const Parts_ guard = Guard();
    c.poses = {{0, guard},
               {hit * 0.55f, With(guard, chamber)},
               {hit, With(guard, strike)},
               {hit + 0.22f * (length - hit), With(guard, chamber)},
               {length, guard}};
    c.events = {{0, kWalkOff}, {hit, kHit}, {hit, kHitBoss}, {length, kIdle}, {length, kIdleBoss}};
    return c;
}

std::vector<Clip> Kicks() {
    std::vector<Clip> out;
    // Front kick: knee up, then the shin snaps out.
    out.push_back(Kick("Kik1", 0.9f, 0.4f,
                       {{"UpperLeg.R", {-75, 0, 0}}, {"LowerLeg.R", {100, 0, 0}}, {"Spine", {-4, 0, 0}}},
                       {{"UpperLeg.R", {-88, 0, 0}}, {"LowerLeg.R", {5, 0, 0}}, {"Foot.R", {30, 0, 0}},
                        {"Spine", {-12, 0, 0}}, {"UpperLeg.L", {0, 0, 0}}, {"LowerLeg.L", {8, 0, 0}}}));
    // High kick: the straight leg swung up to head height, the body leaning back.
    out.push_back(Kick("Kik2", 1.0f, 0.45f,
                       {{"UpperLeg.R", {-60, 0, 0}}, {"LowerLeg.R", {30, 0, 0}}, {"Spine", {-8, 0, 0}}},
                       {{"UpperLeg.R", {-120, 0, 0}}, {"LowerLeg.R", {0, 0, 0}}, {"Foot.R", {25, 0, 0}},
                        {"Spine", {-22, 0, 0}}, {"Head", {12, 0, 0}}, {"UpperLeg.L", {0, 0, 0}}}));
    // Side kick: the body turns and the leg strikes out sideways and forward.
    out.push_back(Kick("Kik3", 0.95f, 0.42f,
                       {{"Hips", {0, -35, 0}}, {"UpperLeg.R", {-70, 0, -20}}, {"LowerLeg.R", {110, 0, 0}}},
                       {{"Hips", {0, -60, 0}}, {"Spine", {-10, 20, -18}}, {"UpperLeg.R", {-80, 0, -55}},
                        {"LowerLeg.R", {4, 0, 0}}, {"Head", {0, 45, 0}}}));
    // Roundhouse: the hips turn through the kick and the shin whips across.
    out.push_back(Kick("Kik4", 1.0f, 0.45f,
                       {{"Hips", {0, -25, 0}}, {"UpperLeg.R", {-70, 0, -45}}, {"LowerLeg.R", {100, 0, 0}}},
                       {{"Hips", {0, -70, 0}}, {"Spine", {-6, 25, -10}}, {"UpperLeg.R", {-95, 20, -60}},
                        {"LowerLeg.R", {15, 0, 0}}, {"Head", {0, 50, 0}}, {"UpperArm.R", {-20, 0, -40}}}));
    // Knee strike: the knee driven up and forward, both fists pulling down.
    out.push_back(Kick("Kik5", 0.8f, 0.35f,
                       {{"UpperLeg.R", {-60, 0, 0}}, {"LowerLeg.R", {90, 0, 0}}},
                       {{"UpperLeg.R", {-105, 0, 0}}, {"LowerLeg.R", {125, 0, 0}}, {"Spine", {14, 0, 0}},
                        {"UpperArm.L", {-30, 0, 10}}, {"LowerArm.L", {-60, 0, 0}},
                        {"UpperArm.R", {-30, 0, -10}}, {"LowerArm.R", {-60, 0, 0}}}));
    // Jumping front kick, with the standing leg tucked as well.
    out.push_back(Kick("Kik6", 1.1f, 0.5f,
                       {{"UpperLeg.R", {-70, 0, 0}}, {"LowerLeg.R", {110, 0, 0}},
                        {"UpperLeg.L", {-40, 0, 0}}, {"LowerLeg.L", {70, 0, 0}}},
                       {{"UpperLeg.R", {-95, 0, 0}}, {"LowerLeg.R", {0, 0, 0}}, {"Foot.R", {30, 0, 0}},
                        {"UpperLeg.L", {-55, 0, 0}}, {"LowerLeg.L", {110, 0, 0}}, {"Spine", {-15, 0, 0}},
                        {"UpperArm.L", {-100, 0, 20}}, {"LowerArm.L", {-20, 0, 0}}}));
    return out;
}

// A loop of `poses` (the first pose is repeated at the end so the loop closes).
Clip Loop(std::string name, float length, std::vector<Pose> poses, std::vector<Event> events) {
    Clip c;
    c.name = std::move(name);
    c.length = length;
    c.loop = true;
    poses.push_back({length, poses.front().parts});
    c.poses = std::move(poses);
    c.events = std::move(events);
    return c;
}

std::vector<Clip> Idles() {
    const Parts_ guard = Guard();
    std::vector<Clip> out;
    // Breathing in the guard.
    out.push_back(Loop("Idle1", 2.0f,
                       {{0, guard},
                        {1.0f, With(guard, {{"Spine", {9, 0, 0}}, {"Head", {-4, 0, 0}},
                                            {"UpperArm.L", {-54, 0, 16}}, {"UpperArm.R", {-54, 0, -16}}})}},
                       {{0, kWalkOff}}));
    // Bouncing on the toes, fists circling.
    out.push_back(Loop("Idle2", 0.8f,
                       {{0, guard},
                        {0.4f, With(guard, {{"LowerLeg.L", {28, 0, 0}}, {"LowerLeg.R", {28, 0, 0}},
                                            {"UpperLeg.L", {-18, 0, 0}}, {"UpperLeg.R", {-18, 0, 0}},
                                            {"Foot.L", {-10, 0, 0}}, {"Foot.R", {-10, 0, 0}},
                                            {"UpperArm.L", {-45, 0, 22}}, {"UpperArm.R", {-58, 0, -14}}})}},
                       {{0, kWalkOff}}));
    // Relaxed: arms down, looking left and right.
    const Parts_ relaxed = {{"UpperArm.L", {0, 0, 8}}, {"UpperArm.R", {0, 0, -8}},
                            {"LowerArm.L", {-15, 0, 0}}, {"LowerArm.R", {-15, 0, 0}}};
    out.push_back(Loop("Idle3", 3.0f,
                       {{0, relaxed},
                        {0.9f, With(relaxed, {{"Head", {0, 35, 0}}, {"Spine", {0, 8, 0}}})},
                        {1.5f, relaxed},
                        {2.4f, With(relaxed, {{"Head", {0, -35, 0}}, {"Spine", {0, -8, 0}}})}},
                       {{0, kWalkOff}}));
    return out;
}

// One stride each side: legs swing opposite to the arms, the body leaning into the run.
Clip Run(std::string name, float length, float swing, float knee, float lean) {
    auto stride = [&](float side) {  // +1: left leg forward
        return Parts_{{"Spine", {lean, 0, 0}},
                      {"UpperLeg.L", {-swing * side, 0, 0}}, {"UpperLeg.R", {swing * side, 0, 0}},
                      {"LowerLeg.L", {side > 0 ? 20 : knee, 0, 0}}, {"LowerLeg.R", {side > 0 ? knee : 20, 0, 0}},
                      {"UpperArm.L", {swing * side, 0, 10}}, {"UpperArm.R", {-swing * side, 0, -10}},
                      {"LowerArm.L", {-80, 0, 0}}, {"LowerArm.R", {-80, 0, 0}}};
    };
    auto passing = [&](float side) {  // legs under the body, the back knee high
        return Parts_{{"Spine", {lean + 3, 0, 0}},
                      {"UpperLeg.L", {side > 0 ? 0 : -swing * 0.8f, 0, 0}},
                      {"UpperLeg.R", {side > 0 ? -swing * 0.8f : 0, 0, 0}},
                      {"LowerLeg.L", {side > 0 ? 10 : knee + 20, 0, 0}},
                      {"LowerLeg.R", {side > 0 ? knee + 20 : 10, 0, 0}},
                      {"UpperArm.L", {0, 0, 10}}, {"UpperArm.R", {0, 0, -10}},
                      {"LowerArm.L", {-85, 0, 0}}, {"LowerArm.R", {-85, 0, 0}}};
    };
    return Loop(std::move(name), length,
                {{0, stride(1)}, {length * 0.25f, passing(1)}, {length * 0.5f, stride(-1)},
                 {length * 0.75f, passing(-1)}},
                {{0, kWalkOn}});
}

// A stagger from a hit: thrown into `hit`, held, and back to the guard.
Clip Damage(std::string name, float length, const Parts_& hit) {
    Clip c;
    c.name = std::move(name);
    c.length = length;
    const Parts_ guard = Guard();
    c.poses = {{0, guard}, {0.12f, With(guard, hit)}, {0.45f, With(guard, hit)}, {length, guard}};
    c.events = {{0, kWalkOff}, {length, kIdle}, {length, kIdleBoss}};
    return c;
}

std::vector<Clip> Damages() {
    // Each lasts longer than what is left of any kick after its hit (at most 0.6 s), so
    // the attacker's own end sends both fighters to idle first.
    return {Damage("Damage1", 0.8f,  // head snapped back, arms flung open
                   {{"Spine", {-25, 0, 0}}, {"Head", {-30, 0, 0}}, {"Hips", {-8, 0, 0}},
                    {"UpperArm.L", {-20, 0, 45}}, {"UpperArm.R", {-20, 0, -45}},
                    {"LowerArm.L", {-30, 0, 0}}, {"LowerArm.R", {-30, 0, 0}},
                    {"UpperLeg.R", {-25, 0, 0}}, {"LowerLeg.R", {35, 0, 0}}}),
            Damage("Damage2", 0.85f,  // knocked sideways, one arm up
                   {{"Spine", {0, -15, 25}}, {"Head", {0, -20, 20}}, {"Hips", {0, 0, 8}},
                    {"UpperArm.L", {-10, 0, 70}}, {"LowerArm.L", {-40, 0, 0}},
                    {"UpperArm.R", {0, 0, -10}}, {"LowerArm.R", {-20, 0, 0}},
                    {"UpperLeg.L", {0, 0, 12}}, {"LowerLeg.L", {20, 0, 0}}}),
            Damage("Damage3", 0.9f,  // doubled over a hit to the stomach
                   {{"Spine", {35, 0, 0}}, {"Head", {15, 0, 0}}, {"Hips", {10, 0, 0}},
                    {"UpperArm.L", {-35, 0, 10}}, {"LowerArm.L", {-100, 0, 0}},
                    {"UpperArm.R", {-35, 0, -10}}, {"LowerArm.R", {-100, 0, 0}},
                    {"UpperLeg.L", {-25, 0, 0}}, {"LowerLeg.L", {40, 0, 0}},
                    {"UpperLeg.R", {-25, 0, 0}}, {"LowerLeg.R", {40, 0, 0}}})};
}

std::vector<Clip> Wins() {
    const Parts_ armsUp = {{"UpperArm.L", {0, 0, 160}}, {"UpperArm.R", {0, 0, -160}},
                           {"LowerArm.L", {0, 0, 10}}, {"LowerArm.R", {0, 0, -10}}, {"Head", {-15, 0, 0}}};
    const Parts_ fistsDown = {{"UpperArm.L", {-40, 0, 120}}, {"UpperArm.R", {-40, 0, -120}},
                              {"LowerArm.L", {-100, 0, 0}}, {"LowerArm.R", {-100, 0, 0}}};
    std::vector<Clip> out;
    // Both arms pumping above the head.
    out.push_back(Loop("Win1", 1.0f, {{0, fistsDown}, {0.5f, armsUp}}, {{0, kWalkOff}}));
    // One fist punching the air, the other on the hip.
    const Parts_ hip = {{"UpperArm.L", {10, 0, 35}}, {"LowerArm.L", {-110, 0, 0}}};
    out.push_back(Loop("Win2", 0.8f,
                       {{0, With(hip, {{"UpperArm.R", {-60, 0, -100}}, {"LowerArm.R", {-110, 0, 0}}})},
                        {0.4f, With(hip, {{"UpperArm.R", {0, 0, -170}}, {"LowerArm.R", {0, 0, 0}},
                                          {"Spine", {-8, 0, -6}}, {"Head", {-12, 0, 0}}})}},
                       {{0, kWalkOff}}));
    // A dance: hips and arms swaying side to side.
    out.push_back(Loop("Win3", 1.2f,
                       {{0, {{"Hips", {0, 0, 8}}, {"Spine", {0, 0, -14}}, {"UpperArm.L", {0, 0, 160}},
                             {"UpperArm.R", {0, 0, -70}}, {"LowerLeg.L", {20, 0, 0}}}},
                        {0.6f, {{"Hips", {0, 0, -8}}, {"Spine", {0, 0, 14}}, {"UpperArm.L", {0, 0, 70}},
                                {"UpperArm.R", {0, 0, -160}}, {"LowerLeg.R", {20, 0, 0}}}}},
                       {{0, kWalkOff}}));
    // A bow, then arms up wide.
    Clip bow;
    bow.name = "Win4";
    bow.length = 2.0f;
    bow.loop = true;
    const Parts_ wide = {{"UpperArm.L", {0, 0, 145}}, {"UpperArm.R", {0, 0, -145}}, {"Head", {-10, 0, 0}}};
    bow.poses = {{0, wide},
                 {0.6f, {{"Spine", {40, 0, 0}}, {"Head", {20, 0, 0}}, {"UpperArm.L", {-20, 0, 10}},
                         {"UpperArm.R", {-20, 0, -10}}, {"LowerArm.L", {-90, 0, 0}}}},
                 {1.1f, {{"Spine", {40, 0, 0}}, {"Head", {20, 0, 0}}, {"UpperArm.L", {-20, 0, 10}},
                         {"UpperArm.R", {-20, 0, -10}}, {"LowerArm.L", {-90, 0, 0}}}},
                 {1.6f, wide},
                 {2.0f, wide}};
    bow.events = {{0, kWalkOff}};
    out.push_back(bow);
    return out;
}

}  // namespace

const std::vector<std::string>& Parts() {
    static const std::vector<std::string> parts = {
        "Hips", "Spine", "Head",
        "UpperArm.L", "LowerArm.L", "Hand.L", "UpperArm.R", "LowerArm.R", "Hand.R",
        "UpperLeg.L", "LowerLeg.L", "Foot.L", "UpperLeg.R", "LowerLeg.R", "Foot.R"};
    return parts;
}

std::vector<Clip> FighterClips() {
    std::vector<Clip> all;
    for (auto* group : {&Kicks, &Idles, &Damages, &Wins}) {
        for (auto& clip : group()) all.push_back(std::move(clip));
    }
    all.push_back(Run("Run1", 0.6f, 35, 70, 10));
    all.push_back(Run("Run2", 0.5f, 45, 95, 16));
    return all;
}

}  // namespace clips
