// Controller files: what a good one builds, and every mistake reported at its file and field.
#include "engine/animator/animator_controller_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animator/animator_fixture.h"
#include "engine/content/temp_content_dir.h"

namespace {

using animatortest::ClipShelf;
using animatortest::MoveX;

// Reads controllers from JSON text with clips from an in-memory shelf, so no files are needed. The
// tests after this fixture's cover loading from disk.
class ControllerFile : public ::testing::Test {
protected:
    ControllerFile() {
        // These two are the only clips the reader can find. Any other name, such as Jump below,
        // must be reported as not loadable.
        shelf.Put(MoveX("Idle", 1, 0, 0));
        shelf.Put(MoveX("Kick", 0.5f, 0, 1));
    }
    // The path is passed along for error reports and the name becomes the controller's name. Text
    // that is not valid JSON would throw in the parse, before the reader is called.
    std::shared_ptr<const eng::AnimatorController> Read(const std::string& json) const {
        return eng::ReadAnimatorController(nlohmann::json::parse(json), "content/animators/Fighter.json", "Fighter",
                                           shelf.Source());
    }
    ClipShelf shelf;
};

TEST_F(ControllerFile, AGoodFileBuildsItsParametersStatesTransitionsAndEvents) {
    const auto c = Read(R"({
      "// comment": "keys starting with // are ignored",
      "parameters": [
        {"name": "attack", "type": "trigger"},
        {"name": "mirror", "type": "bool", "default": true},
        {"name": "blend", "type": "float", "default": 0.5},
        {"name": "variant", "type": "int", "default": -3}
      ],
      "defaultState": "Kik1",
      "states": [
        {"name": "Idle1", "clip": "Idle", "transitions": [
          {"to": "Kik1", "conditions": [{"parameter": "attack"}, {"parameter": "variant", "greater": 1}], "fade": 0.2}]},
        {"name": "Kik1", "clip": "Kick", "speed": 1.5, "loop": true, "transitions": [{"to": "Idle1", "exitTime": 0.9}]}
      ],
      "anyState": [{"to": "Idle1", "conditions": [{"parameter": "mirror", "equals": false}], "canTransitionToSelf": true}],
      "events": {"Kick": [{"time": 0.5, "function": "IdleEvent"}, {"time": 0.25, "function": "AttackEvent", "float": 2}]}
    })");
    EXPECT_EQ(c->Name(), "Fighter");
    ASSERT_EQ(c->Parameters().size(), 4u);
    // Defaults are held as numbers whatever the type, so true is stored as 1.
    EXPECT_EQ(c->Parameters()[1].defaultValue, 1);
    EXPECT_EQ(c->Parameters()[2].type, eng::AnimatorParameterType::Float);
    EXPECT_EQ(c->Parameters()[3].defaultValue, -3);
    ASSERT_EQ(c->States().size(), 2u);
    // The default state is named in the file and resolved to its index; here it is the second
    // state, not the first.
    EXPECT_EQ(c->DefaultState(), 1);
    const auto& idle = c->States()[0];
    EXPECT_FALSE(idle.loop) << "the clip's wrap mode (once) when not given";
    ASSERT_EQ(idle.transitions.size(), 1u);
    // Idle1 refers to Kik1 before Kik1 is defined, so names can only be resolved once the states
    // are known.
    EXPECT_EQ(idle.transitions[0].destination, 1);
    EXPECT_FLOAT_EQ(idle.transitions[0].fade, 0.2f);
    ASSERT_EQ(idle.transitions[0].conditions.size(), 2u);
    // The first condition is a trigger and needs no comparison; the second carries the key
    // "greater" with threshold 1.
    EXPECT_EQ(idle.transitions[0].conditions[1].mode, eng::ConditionMode::Greater);
    EXPECT_EQ(idle.transitions[0].conditions[1].threshold, 1);
    const auto& kick = c->States()[1];
    EXPECT_FLOAT_EQ(kick.speed, 1.5f);
    // The state's own "loop" wins over the clip's wrap mode.
    EXPECT_TRUE(kick.loop);
    EXPECT_FLOAT_EQ(kick.transitions[0].exitTime.value_or(-1), 0.9f);
    ASSERT_EQ(c->AnyStateTransitions().size(), 1u);
    EXPECT_TRUE(c->AnyStateTransitions()[0].canTransitionToSelf);
    const auto& events = c->EventsOf("Kick");
    ASSERT_EQ(events.size(), 2u);
    // The file lists the event at 0.5 before the one at 0.25, so finding AttackEvent first shows
    // that they were sorted.
    EXPECT_EQ(events[0].functionName, "AttackEvent") << "kept in time order";
    EXPECT_FLOAT_EQ(events[0].floatParameter, 2);
    // The clip name comes from the key the events are listed under, as the event entries do not
    // repeat it.
    EXPECT_EQ(events[1].clipName, "Kick");
    EXPECT_EQ(c->Clips().size(), 2u);
}

struct Mistake {
    const char* json;
    const char* field;
    const char* problem;
};

// A minimal good controller with `extra` spliced in after its states.
std::string With(const std::string& states, const std::string& extra = "") {
    // The states text must be a whole JSON array, and extra must start with a comma, since it is
    // pasted before the closing brace. The three parameters cover a trigger, a float and a bool,
    // which the condition mistakes below rely on.
    return R"({"parameters": [{"name": "attack", "type": "trigger"}, {"name": "blend", "type": "float"},
               {"name": "mirror", "type": "bool"}], "states": )" +
           states + extra + "}";
}

TEST_F(ControllerFile, EveryMistakeNamesTheFileAndTheField) {
    const std::string idle = R"({"name": "Idle", "clip": "Idle"})";
    // Wraps one transition in a lone Idle state, so its mistakes are expected under
    // states[0].transitions[0].
    auto idleWith = [](const std::string& transition) {
        return R"([{"name": "Idle", "clip": "Idle", "transitions": [)" + transition + "]}]";
    };
    // Each row is a controller that is good except for one mistake, with the field path and part
    // of the message it must give. For example, an Idle event at 1.5 lies past the 1 second clip,
    // and Kick is on the shelf but not played by a state.
    const std::vector<std::pair<std::string, Mistake>> cases = {
        {R"({"parameters": [{"name": "a", "type": "toggle"}], "states": [{"name": "Idle", "clip": "Idle"}]})",
         {"", "parameters[0].type", "unknown parameter type 'toggle'"}},
        {R"({"parameters": [{"name": "a", "type": "bool"}, {"name": "a", "type": "int"}], "states": [{"name": "Idle", "clip": "Idle"}]})",
         {"", "parameters[1].name", "defined twice"}},
        {R"({"parameters": [{"name": "a", "type": "trigger", "default": true}], "states": [{"name": "Idle", "clip": "Idle"}]})",
         {"", "parameters[0].default", "a trigger has no default"}},
        {With("[]"), {"", "states", "at least one state"}},
        {With("[" + idle + ", " + idle + "]"), {"", "states[1].name", "state 'Idle' is defined twice"}},
        {With(R"([{"name": "Idle", "clip": "Jump"}])"), {"", "states[0].clip", "animation clip 'Jump' cannot be loaded"}},
        {With(R"([{"name": "Idle", "clip": "Idle", "speed": -1}])"), {"", "states[0].speed", "0 or more"}},
        {With(R"([{"name": "Idle", "clip": "Idle", "speedParameter": "pace"}])"),
         {"", "states[0].speedParameter", "no parameter named 'pace' (parameters: attack, blend, mirror)"}},
        {With(R"([{"name": "Idle", "clip": "Idle", "speedParameter": "mirror"}])"),
         {"", "states[0].speedParameter", "bool parameter 'mirror' cannot multiply a speed; use a float"}},
        {With(R"([{"name": "Idle", "clip": "Idle", "transtions": []}])"),
         {"", "states[0].transtions", "did you mean 'transitions'"}},
        {With(idleWith(R"({"to": "Kik7", "conditions": [{"parameter": "attack"}]})")),
         {"", "states[0].transitions[0].to", "no state named 'Kik7' (states: Idle)"}},
        {With(idleWith(R"({"to": "Idle", "conditions": [{"parameter": "atack"}]})")),
         {"", "states[0].transitions[0].conditions[0].parameter", "no parameter named 'atack'"}},
        {With(idleWith(R"({"to": "Idle", "conditions": [{"parameter": "blend", "equals": 1}]})")),
         {"", "states[0].transitions[0].conditions[0].equals", "float parameter 'blend' compares with \"greater\""}},
        {With(idleWith(R"({"to": "Idle", "conditions": [{"parameter": "attack", "equals": true}]})")),
         {"", "states[0].transitions[0].conditions[0].equals", "only tested for being set"}},
        {With(idleWith(R"({"to": "Idle", "conditions": [{"parameter": "mirror"}]})")),
         {"", "states[0].transitions[0].conditions[0]", "say how to test bool parameter 'mirror'"}},
        {With(idleWith(R"({"to": "Idle", "conditions": [{"parameter": "blend", "greater": 1, "less": 2}]})")),
         {"", "states[0].transitions[0].conditions[0].less", "one comparison"}},
        {With(idleWith(R"({"to": "Idle"})")), {"", "states[0].transitions[0]", "needs conditions or an exitTime"}},
        {With(idleWith(R"({"to": "Idle", "exitTime": 1, "fade": -0.1})")),
         {"", "states[0].transitions[0].fade", "0 or more seconds"}},
        {With(idleWith(R"({"to": "Idle", "exitTime": 1, "canTransitionToSelf": true})")),
         {"", "states[0].transitions[0].canTransitionToSelf", "only any-state transitions"}},
        {With("[" + idle + "]", R"(, "anyState": [{"to": "Idle", "exitTime": 1, "conditions": [{"parameter": "attack"}]}])"),
         {"", "anyState[0].exitTime", "conditions alone"}},
        {With("[" + idle + "]", R"(, "defaultState": "Run")"), {"", "defaultState", "no state named 'Run'"}},
        {With("[" + idle + "]", R"(, "events": {"Idle": [{"time": 1.5, "function": "IdleEvent"}]})"),
         {"", "events.Idle[0].time", "outside clip 'Idle'"}},
        {With("[" + idle + "]", R"(, "events": {"Kick": [{"time": 0, "function": "AttackEvent"}]})"),
         {"", "events.Kick", "no state plays clip 'Kick'"}},
        {With("[" + idle + "]", R"(, "events": {"Idle": [{"time": 0, "fn": "AttackEvent"}]})"),
         {"", "events.Idle[0].function", "required field is missing"}},
        {With("[" + idle + "]", R"(, "layers": 2)"), {"", "layers", "unknown field"}},
    };
    // The field is compared exactly and the problem as a substring, so wording around the quoted
    // part is free but the path is not.
    for (const auto& [json, mistake] : cases) {
        try {
            Read(json);
            // Prints the JSON, since several rows share the same field and would otherwise be hard
            // to tell apart.
            ADD_FAILURE() << mistake.field << ": no error for " << json;
        } catch (const eng::ContentError& e) {
            EXPECT_EQ(e.File(), "content/animators/Fighter.json");
            EXPECT_EQ(e.Field(), mistake.field) << e.what();
            EXPECT_NE(e.Problem().find(mistake.problem), std::string::npos) << e.what();
        }
    }
}

// Uses real files in a temporary folder, so the path from controller name to file to clip is
// covered too. The engine is created before the content folder is set up.
TEST(ControllerFiles, LoadReadsTheNamedFileWithItsClipsAndReportsAMissingOrBrokenFile) {
    eng::Engine engine;
    testing_content::TempContentDir content;
    // The controller below gives no "loop", so the state must take it from this wrap mode.
    content.Write("animations/Wave.json", R"({"length": 0.5, "wrapMode": "loop",
        "curves": [{"property": "localEulerAngles.z", "keys": [[0, 0], [0.5, 10]]}]})");
    content.Write("animators/Greeter.json", R"({"states": [{"name": "Wave", "clip": "Wave"}]})");
    const auto greeter = eng::AnimatorControllers::Load("Greeter");
    EXPECT_EQ(greeter->Name(), "Greeter");
    EXPECT_TRUE(greeter->States()[0].loop) << "from the clip file's wrap mode";
    // Compares pointers, so a second load has to return the same object and not merely an equal
    // one.
    EXPECT_EQ(eng::AnimatorControllers::Load("Greeter"), greeter) << "shared once loaded";

    try {
        // No such file exists, so the error must name the path that was looked for and not just
        // the controller.
        eng::AnimatorControllers::Load("Nobody");
        ADD_FAILURE() << "no error";
    } catch (const eng::ContentError& e) {
        EXPECT_NE(e.File().find("animators/Nobody.json"), std::string::npos) << e.what();
    }
    // The comma after the last field makes this invalid JSON. Write returns the file's path, which
    // the error must match exactly.
    const std::string broken = content.Write("animators/Broken.json", R"({"states": [{"name": "Wave", "clip": "Wave",}]})");
    try {
        eng::AnimatorControllers::Load("Broken");
        ADD_FAILURE() << "no error";
    } catch (const eng::ContentError& e) {
        EXPECT_EQ(e.File(), broken);
        // A syntax error has no field to point at, so the line number is what leads to it; 0 would
        // mean that none was given.
        EXPECT_GT(e.Line(), 0) << e.what();
    }
}

// Loads the controllers in the project's own content folder, so a mistake in one of them fails
// here and not first in the running program. It depends on the source tree being present at the
// path compiled into the test.
TEST(ControllerFiles, EveryShippedControllerLoads) {
    eng::Engine engine;
    // The checkout's content folder, three levels above this file.
    eng::Content::SetRoot(std::filesystem::path(__FILE__).parent_path() / "../../../content");
    // Counts the loaded files so that a folder without controllers cannot pass unnoticed.
    int loaded = 0;
    for (const auto& entry : std::filesystem::directory_iterator(eng::Content::Path("animators"))) {
        if (entry.path().extension() != ".json") continue;
        // Load takes the bare name, so Greeter.json is passed as Greeter. A failed expectation
        // does not end the loop, so one run shows all the broken files.
        EXPECT_NO_THROW(eng::AnimatorControllers::Load(entry.path().stem().string())) << entry.path();
        ++loaded;
    }
    // Without this check, an empty folder would run the loop zero times and the test would pass.
    EXPECT_GT(loaded, 0);
}

}  // namespace
