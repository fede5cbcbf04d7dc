/*
 * Builds an animator controller from parsed JSON through the controller's own building calls, and
 * reports a refused value at the field it came from. Data is read in dependency order: parameters
 * first, then states with their speed parameters, then the default state and transitions, and last
 * the events. Names in the document are turned into indices by looking them up in the half-built
 * controller, so whatever a name refers to must already have been added. Loading by name goes
 * through the resource cache, which calls the file loader, which in turn parses the file and hands
 * the document to the reader.
 */
#include "engine/animator/animator_controller_file.h"

#include <array>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/animation/animation_clip_file.h"
#include "engine/content/content_error.h"
#include "engine/content/field_reader.h"
#include "engine/content/json_file.h"
#include "engine/content/resources.h"

namespace eng {
namespace {

using P = AnimatorParameterType;

// Runs a building call, reporting what it refuses at `at`.
template <class F>
auto At(const ContentLocation& at, F&& build) {
    // Only std::invalid_argument is translated, since it carries a message but no place in the
    // file; other exceptions pass through unchanged. Nothing is returned after the catch, so this
    // relies on Fail throwing.
    try {
        return build();
    } catch (const std::invalid_argument& e) {
        at.Fail(e.what());
    }
}

// Matches the text against AnimatorParameterTypeName, so the spellings live in one place. A new
// type has to join the list in the loop and the one written out in the message.
P ReadParameterType(const FieldReader& parameter) {
    const auto text = parameter.Required<std::string>("type");
    for (P type : {P::Trigger, P::Bool, P::Float, P::Int}) {
        if (text == AnimatorParameterTypeName(type)) return type;
    }
    parameter.LocationOf("type").Fail("unknown parameter type '" + text + "' (use trigger, bool, float or int)");
}

// Parameters are added in document order, and the resulting positions are the indices that
// conditions and speed parameters store later.
void ReadParameters(const FieldReader& reader, AnimatorController& controller) {
    for (const FieldReader& parameter : reader.Objects("parameters")) {
        const auto name = parameter.Required<std::string>("name");
        const P type = ReadParameterType(parameter);
        // The controller keeps defaults of all types as a double: a bool given true becomes 1, and
        // a trigger leaves this 0 untouched.
        double value = 0;
        switch (type) {
            case P::Trigger:
                if (parameter.Has("default")) {
                    parameter.LocationOf("default").Fail("a trigger has no default: it starts unset");
                }
                break;
            case P::Bool: value = parameter.Optional<bool>("default", false) ? 1 : 0; break;
            case P::Float: value = parameter.Optional<float>("default", 0); break;
            case P::Int: value = parameter.Optional<int>("default", 0); break;
        }
        // No list of known names is passed, so this comes after the reads above, which show the
        // reader what a parameter may hold.
        parameter.RejectUnknownFields();
        At(parameter.LocationOf("name"), [&] { return controller.AddParameter(name, type, value); });
    }
}

struct Comparison {
    std::string_view key;
    ConditionMode mode;
};
// Table order is the order in which keys are looked up, so it decides which of two is blamed. A
// float condition with both "less" and "greater" takes "greater" first and reports the error at
// "less", however the file orders them.
constexpr std::array<Comparison, 4> kComparisons = {{{"equals", ConditionMode::Equals},
                                                     {"notEquals", ConditionMode::NotEquals},
                                                     {"greater", ConditionMode::Greater},
                                                     {"less", ConditionMode::Less}}};

// The comparisons each type takes, for messages.
std::string_view ComparisonsOf(P type) {
    switch (type) {
        case P::Trigger: return "none (a trigger is only tested for being set)";
        case P::Bool: return "\"equals\": true or false";
        case P::Float: return "\"greater\" or \"less\"";
        case P::Int: return "\"equals\", \"notEquals\", \"greater\" or \"less\"";
    }
    return "";
}

// Must agree with ComparisonsOf, which words the same rules for messages. A bool takes no
// "notEquals", because "equals" with the opposite value says the same.
bool Takes(P type, ConditionMode mode) {
    switch (type) {
        case P::Trigger: return false;
        case P::Bool: return mode == ConditionMode::Equals;
        case P::Float: return mode == ConditionMode::Greater || mode == ConditionMode::Less;
        case P::Int: return true;
    }
    return false;
}

// Resolves the parameter's name to its index, then lets its type decide which comparison is
// allowed. For a float parameter at index 2, "greater": 0.5 gives parameter 2, mode Greater,
// threshold 0.5.
AnimatorCondition ReadCondition(const FieldReader& condition, const AnimatorController& controller) {
    const auto name = condition.Required<std::string>("parameter");
    const int index = controller.FindParameter(name);
    if (index < 0) {
        condition.LocationOf("parameter")
            .Fail("no parameter named '" + name + "' (parameters: " + controller.ParameterNames() + ")");
    }
    const P type = controller.Parameters()[static_cast<std::size_t>(index)].type;
    std::optional<Comparison> chosen;
    for (const Comparison& comparison : kComparisons) {
        if (!condition.Has(comparison.key)) continue;
        // The type is checked before the count, so a float condition with "equals" and "greater"
        // is told that "equals" does not fit rather than that it has two comparisons.
        if (!Takes(type, comparison.mode)) {
            condition.LocationOf(comparison.key)
                .Fail(std::string(AnimatorParameterTypeName(type)) + " parameter '" + name + "' compares with " +
                      std::string(ComparisonsOf(type)));
        }
        if (chosen) {
            condition.LocationOf(comparison.key)
                .Fail("a condition makes one comparison; it already has \"" + std::string(chosen->key) +
                      "\" (add another condition for a second test)");
        }
        chosen = comparison;
    }
    // This is already the finished condition for a trigger: Takes refuses each comparison key on
    // one, so nothing can have been chosen.
    AnimatorCondition out{index, ConditionMode::Trigger, 0};
    if (type != P::Trigger) {
        if (!chosen) {
            condition.Location().Fail("say how to test " + std::string(AnimatorParameterTypeName(type)) +
                                      " parameter '" + name + "': " + std::string(ComparisonsOf(type)));
        }
        out.mode = chosen->mode;
        out.threshold = type == P::Bool ? (condition.Required<bool>(chosen->key) ? 1.0 : 0.0)
                        : type == P::Int ? condition.Required<int>(chosen->key)
                                         : condition.Required<float>(chosen->key);
    }
    condition.RejectUnknownFields();
    return out;
}

// Makes the checks for both kinds of transition, with `anyState` choosing the stricter set. The
// destination is stored as an index, so the states must all have been added before the first call.
AnimatorTransition ReadTransition(const FieldReader& transition, const AnimatorController& controller,
                                  bool anyState) {
    AnimatorTransition out;
    const auto to = transition.Required<std::string>("to");
    out.destination = controller.FindState(to);
    if (out.destination < 0) {
        transition.LocationOf("to").Fail("no state named '" + to + "' (states: " + controller.StateNames() + ")");
    }
    for (const FieldReader& condition : transition.Objects("conditions")) {
        out.conditions.push_back(ReadCondition(condition, controller));
    }
    // Absence leaves the optional empty, which is not the same as 0. An exitTime of 0.75 without
    // conditions is enough for a state's own transition, which then leaves three quarters through
    // the first pass.
    if (transition.Has("exitTime")) {
        if (anyState) {
            transition.LocationOf("exitTime").Fail("any-state transitions fire on their conditions alone; remove it");
        }
        out.exitTime = transition.Required<float>("exitTime");
        if (*out.exitTime < 0) transition.LocationOf("exitTime").Fail("an exit time must be 0 or more");
    }
    out.fade = transition.Optional<float>("fade", 0);
    if (out.fade < 0) transition.LocationOf("fade").Fail("a fade must be 0 or more seconds");
    // Refused for being present at all, so writing false on a state's own transition is an error
    // too.
    if (transition.Has("canTransitionToSelf") && !anyState) {
        transition.LocationOf("canTransitionToSelf").Fail("only any-state transitions take it");
    }
    out.canTransitionToSelf = transition.Optional<bool>("canTransitionToSelf", false);
    transition.RejectUnknownFields();
    // For an any-state transition the exit time is empty by now, so this comes down to requiring
    // conditions.
    if (out.conditions.empty() && !out.exitTime) {
        transition.Location().Fail(anyState ? "an any-state transition needs conditions"
                                            : "a transition needs conditions or an exitTime; without either it "
                                              "would fire at once, every frame");
    }
    return out;
}

// Goes over the states twice, with the default state settled in between. Parameters must already
// be in the controller, because speedParameter is looked up during the first pass.
void ReadStates(const FieldReader& reader, AnimatorController& controller, const AnimatorClipSource& clips) {
    const auto states = reader.Objects("states");
    if (states.empty()) reader.LocationOf("states").Fail("a controller needs at least one state");
    // Every state first, so transitions may lead to states written after them.
    for (const FieldReader& state : states) {
        const auto name = state.Required<std::string>("name");
        const auto clipName = state.Required<std::string>("clip");
        std::shared_ptr<const AnimationClip> clip;
        try {
            clip = clips(clipName);
        } catch (const ContentError& e) {
            // The controller names which clip; the clip file's error says what is wrong with it.
            state.LocationOf("clip").Fail("animation clip '" + clipName + "' cannot be loaded: " + e.what());
        }
        const float speed = state.Optional<float>("speed", 1);
        if (speed < 0) state.LocationOf("speed").Fail("a speed must be 0 or more (reverse playback is not supported)");
        // Without a "loop" field the clip's own wrap mode decides. An explicit value wins, so a
        // looping clip with "loop": false plays once and holds its last pose.
        const bool loop = state.Optional<bool>("loop", clip->GetWrapMode() == WrapMode::Loop);
        const int index = At(state.LocationOf("name"), [&] { return controller.AddState(name, clip, speed, loop); });
        if (state.Has("speedParameter")) {
            const auto parameter = state.Required<std::string>("speedParameter");
            const int p = controller.FindParameter(parameter);
            if (p < 0) {
                state.LocationOf("speedParameter")
                    .Fail("no parameter named '" + parameter + "' (parameters: " + controller.ParameterNames() + ")");
            }
            At(state.LocationOf("speedParameter"), [&] {
                controller.SetSpeedParameter(index, p);
                return 0;
            });
        }
    }
    // Looked up after the first pass so it may name any state. When the field is absent, the first
    // state in the file remains the default.
    if (reader.Has("defaultState")) {
        const auto name = reader.Required<std::string>("defaultState");
        const int index = controller.FindState(name);
        if (index < 0) {
            reader.LocationOf("defaultState")
                .Fail("no state named '" + name + "' (states: " + controller.StateNames() + ")");
        }
        controller.SetDefaultState(index);
    }
    // Position i is also the state's index in the controller, because the first pass added exactly
    // one state per entry or threw. Skipping an entry there would attach transitions to the wrong
    // state.
    for (std::size_t i = 0; i < states.size(); ++i) {
        for (const FieldReader& transition : states[i].Objects("transitions")) {
            // Called without At because ReadTransition has already checked the same rules and
            // named the exact field. A new check in AddTransition needs a counterpart there, or
            // its std::invalid_argument would leave without a location.
            controller.AddTransition(static_cast<int>(i), ReadTransition(transition, controller, false));
        }
        // Left until now because "transitions" is only read in this second pass.
        states[i].RejectUnknownFields();
    }
    for (const FieldReader& transition : reader.Objects("anyState")) {
        controller.AddAnyStateTransition(ReadTransition(transition, controller, true));
    }
}

// Needs the states in place, since PlaysClip decides which clip names are accepted.
void ReadEvents(const FieldReader& reader, AnimatorController& controller) {
    // Taken as raw JSON because the keys are clip names chosen by the content, not a fixed set of
    // fields. A missing "events" simply means no events.
    const nlohmann::json* events = reader.Raw("events");
    if (events == nullptr) return;
    const ContentLocation eventsAt = reader.LocationOf("events");
    if (!events->is_object()) {
        eventsAt.Fail("expected an object of clip names, each with its list of events, found " + DescribeJson(*events));
    }
    for (const auto& [clipName, list] : events->items()) {
        // Lets the object carry notes: a key such as "// footsteps" is skipped whatever its value,
        // before it can be taken for a clip name.
        if (clipName.starts_with("//")) continue;
        const ContentLocation clipAt = eventsAt.Key(clipName);
        if (!controller.PlaysClip(clipName)) {
            clipAt.Fail("no state plays clip '" + clipName + "'; events belong to clips the states play");
        }
        if (!list.is_array()) clipAt.Fail("expected an array of events, found " + DescribeJson(list));
        for (std::size_t i = 0; i < list.size(); ++i) {
            const FieldReader event(list[i], clipAt.Index(i));
            AnimationEvent out;
            out.clipName = clipName;
            out.time = event.Required<float>("time");
            out.functionName = event.Required<std::string>("function");
            out.stringParameter = event.Optional<std::string>("string", "");
            out.intParameter = event.Optional<int>("int", 0);
            out.floatParameter = event.Optional<float>("float", 0);
            event.RejectUnknownFields();
            // AddEvent refuses an empty name as well, but At would then blame "time". With the
            // clip and the function settled beforehand, what remains for AddEvent to refuse is a
            // time outside the clip.
            if (out.functionName.empty()) event.LocationOf("function").Fail("an event needs a function name");
            At(event.LocationOf("time"), [&] { controller.AddEvent(std::move(out)); });
        }
    }
}

}  // namespace

// The controller can be changed only while it is built here; callers receive it as const. If a
// step throws, the half-built controller is dropped with its shared_ptr.
std::shared_ptr<const AnimatorController> ReadAnimatorController(const nlohmann::json& document,
                                                                 const std::string& file, std::string name,
                                                                 const AnimatorClipSource& clips) {
    // An empty std::function, the default argument, selects the game's clip files; a caller can
    // pass its own source to supply clips from elsewhere.
    const AnimatorClipSource source =
        clips ? clips : [](const std::string& clip) { return AnimationClips::Load(clip); };
    FieldReader reader(document, file);
    auto controller = std::make_shared<AnimatorController>(std::move(name));
    ReadParameters(reader, *controller);
    ReadStates(reader, *controller, source);
    ReadEvents(reader, *controller);
    reader.RejectUnknownFields();
    return controller;
}

// The stem drops only the last extension, so "hero.json" gives "hero" and "hero.old.json" gives
// "hero.old". Errors show the path with forward slashes on each platform.
std::shared_ptr<const AnimatorController> LoadAnimatorControllerFile(const std::filesystem::path& file) {
    const nlohmann::json document = ReadJsonFile(file);
    const std::string name = file.stem().string();
    if (name.empty()) throw ContentError(file.generic_string(), {}, "a controller file needs a name before \".json\"");
    return ReadAnimatorController(document, file.generic_string(), name);
}

// The loader is registered under the type const AnimatorController, so the check, the registration
// and the load must all name that same type. Load("hero") asks the cache for "animators/hero", and
// the ".json" comes from the registration.
std::shared_ptr<const AnimatorController> AnimatorControllers::Load(const std::string& name) {
    // Registered on first use, like the clips' loader, so start-up has nothing to remember.
    if (!Resources::HasLoader<const AnimatorController>()) {
        Resources::RegisterLoader<const AnimatorController>(
            ".json", [](const std::filesystem::path& file) { return LoadAnimatorControllerFile(file); });
    }
    return Resources::Load<const AnimatorController>("animators/" + name);
}

}  // namespace eng
