// The animator as templates write it and as copies make it, and the misuse it reports.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/animator/animator_fixture.h"
#include "engine/clone/instantiate.h"
#include "engine/content/component_registry.h"
#include "engine/content/temp_content_dir.h"
#include "engine/support/log_capture.h"

namespace {

using animatortest::AnimatorTest;
using testing_content::TempContentDir;

// Registers Animator, writes a clip and a controller that uses it to a temporary content folder,
// and adds animators to one object through the component registry.
class AnimatorContent : public ::testing::Test {
protected:
    void SetUp() override {
        // Clears a registration that may already be there, so the test runs with the one made on
        // the next line.
        eng::ComponentRegistry::Unregister("Animator");
        eng::Animator::RegisterComponentType();
        content.Write("animations/Wave.json", R"({"length": 1, "curves": [{"property": "localPosition.y", "keys": [[0, 0], [1, 4]]}]})");
        // Rest plays the same clip at speed 0, so it stands still. No defaultState is given, and
        // the tests expect the start in Rest, the first state listed. The hello trigger leads to
        // Wave from any state, but not from Wave itself, since canTransitionToSelf is not set.
        content.Write("animators/Greeter.json", R"({"parameters": [{"name": "hello", "type": "trigger"}],
            "states": [{"name": "Rest", "clip": "Wave", "speed": 0}, {"name": "Wave", "clip": "Wave"}],
            "anyState": [{"to": "Wave", "conditions": [{"parameter": "hello"}]}]})");
    }
    void TearDown() override { eng::ComponentRegistry::Unregister("Animator"); }

    // Parses the fields and adds the component as a template would. The reference cast throws if
    // the registry built another type, so a wrong registration fails at once.
    eng::Animator& Add(const char* fieldsJson) {
        return dynamic_cast<eng::Animator&>(eng::ComponentRegistry::Add(
            object, "Animator", nlohmann::json::parse(fieldsJson), {"content/templates/Greeter.json", "components[0].type"},
            {"content/templates/Greeter.json", "components[0].fields"}));
    }

    eng::Engine engine;
    TempContentDir content;
    eng::SceneObject& object = eng::SceneObject::Create("Greeter");
};

TEST_F(AnimatorContent, ATemplatesFieldsSetTheControllerAndSettings) {
    auto& animator = Add(R"({"controller": "Greeter", "speed": 2, "updateMode": "unscaledTime", "keepStateOnDisable": true})");
    ASSERT_NE(animator.Controller(), nullptr);
    EXPECT_EQ(animator.Controller()->Name(), "Greeter");
    EXPECT_FLOAT_EQ(animator.Speed(), 2);
    EXPECT_EQ(animator.UpdateMode(), eng::AnimatorUpdateMode::UnscaledTime);
    EXPECT_TRUE(animator.KeepStateOnDisable());
    // A second animator on the same object, with no fields, shows the defaults: no controller and
    // the normal update mode.
    auto& plain = Add("{}");
    EXPECT_EQ(plain.Controller(), nullptr);
    EXPECT_EQ(plain.UpdateMode(), eng::AnimatorUpdateMode::Normal);
}

TEST_F(AnimatorContent, ABadFieldIsReportedAtItsPlaceInTheTemplate) {
    // The controller file itself is found, but its clip is not. The error must point at the
    // template's controller field and carry the inner place, states[0].clip, in its problem text.
    content.Write("animators/Broken.json", R"({"states": [{"name": "Rest", "clip": "Nothing"}]})");
    struct Bad {
        const char* fields;
        const char* field;
        const char* problem;
    };
    // Each row has one mistake: a missing file, a broken file, an unknown choice, a value out of
    // range and a misspelled field name. The problem is matched as a substring, so the rest of the
    // message may change.
    for (auto [fields, field, problem] : std::vector<Bad>{
             {R"({"controller": "Missing"})", "components[0].fields.controller", "Missing.json: file not found"},
             {R"({"controller": "Broken"})", "components[0].fields.controller", "states[0].clip"},
             {R"({"updateMode": "fast"})", "components[0].fields.updateMode", "use normal or unscaledTime"},
             {R"({"speed": -1})", "components[0].fields.speed", "0 or more"},
             {R"({"contoller": "Greeter"})", "components[0].fields.contoller", "did you mean 'controller'"},
         }) {
        try {
            Add(fields);
            // Reached only if no error was thrown; the loop then goes on to the next row.
            ADD_FAILURE() << fields << ": no error";
        } catch (const eng::ContentError& e) {
            EXPECT_EQ(e.File(), "content/templates/Greeter.json");
            EXPECT_EQ(e.Field(), field) << e.what();
            EXPECT_NE(e.Problem().find(problem), std::string::npos) << e.what();
        }
    }
}

TEST_F(AnimatorContent, ACopyTakesTheControllerSettingsAndParametersAndStartsInTheDefaultState) {
    auto& animator = Add(R"({"controller": "Greeter", "speed": 0.5})");
    // Moves the original out of its default state, so that the copy's start in Rest can be told
    // apart from the original's current state.
    animator.SetTrigger("hello");
    engine.Frame(0.25);
    ASSERT_EQ(animator.GetCurrentAnimatorStateInfo(0).name, "Wave");
    animator.SetTrigger("hello");  // not used yet: Wave cannot restart itself

    // Copied while the second trigger is still pending, which is what lets the later check see
    // that parameters are copied.
    auto& copy = eng::Instantiate(object);
    auto* copied = copy.GetComponent<eng::Animator>();
    ASSERT_NE(copied, nullptr);
    // Compares pointers: the copy shares the controller instead of getting one of its own.
    EXPECT_EQ(copied->Controller(), animator.Controller());
    EXPECT_FLOAT_EQ(copied->Speed(), 0.5f);
    // The current state is not copied; the original is in Wave at this point.
    EXPECT_EQ(copied->GetCurrentAnimatorStateInfo(0).name, "Rest");
    // No trigger is set on the copy here, so only the one it took from the original can move it
    // from Rest to Wave.
    engine.Frame(0.25);
    EXPECT_EQ(copied->GetCurrentAnimatorStateInfo(0).name, "Wave") << "the copy's trigger was set too";
}

TEST_F(AnimatorTest, MisuseIsReportedNamingTheObjectControllerAndFix) {
    dwtest::LogCapture log;
    // No controller is in use yet. Both calls must log, and Play must also return false, which
    // makes the two messages expected below.
    animator.SetTrigger("attack");
    EXPECT_FALSE(animator.Play("Idle"));
    ASSERT_EQ(log.messages.size(), 2u);
    EXPECT_NE(log.messages[0].condition.find("Animator on 'Fighter': SetTrigger(\"attack\") without a controller"),
              std::string::npos)
        << log.messages[0].condition;
    EXPECT_EQ(log.messages[1].type, eng::LogType::Error);
    // Asking for the state without a controller gives an empty name and does not throw.
    EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(0).name.empty());
    Frames(1);  // nothing to play: nothing happens

    // From here on there is a controller with a single bool parameter and a single state, so the
    // messages can list what does exist.
    Use(R"({"parameters": [{"name": "ready", "type": "bool"}], "states": [{"name": "Idle", "clip": "Idle"}]})");
    log.messages.clear();
    struct Case {
        std::function<void()> misuse;
        eng::LogType type;
        const char* says;
    };
    // Setting a parameter wrongly is a warning, while asking for a state that does not exist is an
    // error. Each message must also say what is available or what to use instead.
    for (const auto& [misuse, type, says] : std::vector<Case>{
             {[&] { animator.SetTrigger("ready"); }, eng::LogType::Warning,
              "SetTrigger(\"ready\"): the parameter is a bool, not a trigger; use SetBool / GetBool"},
             {[&] { animator.SetFloat("redy", 1); }, eng::LogType::Warning,
              "no such parameter (parameters: ready); add it to the controller's \"parameters\""},
             {[&] { EXPECT_FALSE(animator.CrossFade("Kik1", 0.2f)); }, eng::LogType::Error,
              "CrossFade: no state named 'Kik1' (states: Idle)"},
         }) {
        // Cleared for each case, so that the count of 1 covers this misuse alone.
        log.messages.clear();
        misuse();
        ASSERT_EQ(log.messages.size(), 1u) << says;
        EXPECT_EQ(log.messages[0].type, type) << says;
        EXPECT_NE(log.messages[0].condition.find("Animator on 'Fighter' (controller 'Test')"), std::string::npos);
        EXPECT_NE(log.messages[0].condition.find(says), std::string::npos) << log.messages[0].condition;
    }
    EXPECT_FALSE(animator.GetBool("ready")) << "a refused set changes nothing";
    // Layer 0 is the one used above; 1 and -1 are out of range and throw, unlike the misuses
    // above, which are logged.
    EXPECT_THROW(animator.GetCurrentAnimatorStateInfo(1), std::out_of_range);
    EXPECT_THROW(animator.IsInTransition(-1), std::out_of_range);
}

// Builds a controller directly in code. Each refused call breaks one rule, and the accepted calls
// at the end show that the refusals left nothing behind.
TEST(AnimatorControllerBuilding, InCodeTheSameMistakesAreRefusedWithTheirReason) {
    eng::AnimatorController c("Coded");
    auto idle = animatortest::MoveX("Idle", 1, 0, 0);
    // The returned number is the state's index, used below both as the origin and as the
    // destination of transitions.
    const int state = c.AddState("Idle", idle);
    const int flag = c.AddParameter("flag", eng::AnimatorParameterType::Bool);
    // A state name may be used only once, and a state needs a clip.
    EXPECT_THROW(c.AddState("Idle", idle), std::invalid_argument);
    EXPECT_THROW(c.AddState("Run", nullptr), std::invalid_argument);
    // Defaults are passed as numbers, so they must suit the type: 0.5 is no bool and 1.5 is no
    // int.
    EXPECT_THROW(c.AddParameter("half", eng::AnimatorParameterType::Bool, 0.5), std::invalid_argument);
    EXPECT_THROW(c.AddParameter("count", eng::AnimatorParameterType::Int, 1.5), std::invalid_argument);
    // With neither a condition nor an exit time, nothing would say when to take the transition.
    EXPECT_THROW(c.AddTransition(state, {state, {}, std::nullopt, 0, false}), std::invalid_argument);
    // Greater does not apply to a bool; the accepted transition below uses Equals on the same
    // flag.
    EXPECT_THROW(c.AddTransition(state, {state, {{flag, eng::ConditionMode::Greater, 0}}, std::nullopt, 0, false}),
                 std::invalid_argument);
    // Only state 0 exists, so destination 3 is out of range. The exit time is there so that the
    // destination is the only mistake.
    EXPECT_THROW(c.AddTransition(state, {3, {}, 1.0f, 0, false}), std::invalid_argument);
    // An any-state transition has no single clip to measure an exit time on, so it is refused even
    // with a valid condition.
    EXPECT_THROW(c.AddAnyStateTransition({state, {{flag, eng::ConditionMode::Equals, 1}}, 1.0f, 0, false}),
                 std::invalid_argument);
    // Time 2 is past the end of Idle, while the accepted event below sits at time 1. The next call
    // names a clip that no state plays.
    EXPECT_THROW(c.AddEvent({"Hit", 2, "Idle", "", 0, 0}), std::invalid_argument);
    EXPECT_THROW(c.AddEvent({"Hit", 0, "Kick", "", 0, 0}), std::invalid_argument);
    c.AddTransition(state, {state, {{flag, eng::ConditionMode::Equals, 1}}, std::nullopt, 0.1f, false});
    c.AddEvent({"Hit", 1, "Idle", "", 0, 0});
    // One transition and one event: the refused calls above added nothing.
    EXPECT_EQ(c.States()[0].transitions.size(), 1u);
    EXPECT_EQ(c.EventsOf("Idle").size(), 1u);
}

}  // namespace
