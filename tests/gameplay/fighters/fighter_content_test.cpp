// The fighters' components in content files: bad values refused naming the field, and a
// path that names no part reported, with the file and field, when the template is made.
#include "engine/scene/templates.h"
#include "engine/support/template_folder.h"
#include "fighter_fixture.h"

namespace fighters_test {
namespace {

using dwtest::Component;

class FighterContentTest : public FighterTest {
protected:
    // The types must be known before a template that names them is read. Running this for each
    // test is harmless, as the registration itself happens once.
    FighterContentTest() { RegisterFighterContentTypes(); }
    dwtest::TemplateFolder folder;
};

TEST_F(FighterContentTest, BadFieldsAreRefusedNamingTheField) {
    // Each row gives a component, the address the message must name and the reason it must state.
    // Addresses count from 0 and go down to the element: in {"Hips", 3} the number is the second
    // entry, hence rb[1]. The limits differ: hpBase and delay may be 0, Mass may not. A misspelt
    // name such as isBos is an error rather than being ignored.
    folder.ExpectRefused({
        {Component("CharactersInfo", {{"hpBase", -1}}), "components[0].fields.hpBase", "must be 0 or more"},
        {Component("CharactersInfo", {{"lineHpBar", "Bar//Fill"}}), "components[0].fields.lineHpBar",
         "is not a path below this object"},
        {Component("CharactersInfo", {{"SimpleHead", "Hat"}}), "components[0].fields.SimpleHead",
         "expected a list of paths"},
        {Component("CharactersInfo", {{"isBos", true}}), "components[0].fields.isBos", "unknown field"},
        {Component("AnimationInfo", {{"playerOrEnemy", "Boss"}}), "components[0].fields.playerOrEnemy",
         "expected one of Player, Enemy"},
        {Component("AnimationInfo", {{"rb", {"Hips", 3}}}), "components[0].fields.rb[1]", "expected a path"},
        {Component("Disabler", {{"delay", -0.5}}), "components[0].fields.delay", "must be 0 or more (seconds)"},
        {Component("RigidbodyParams", {{"Mass", 0}}), "components[0].fields.Mass", "must be above 0"},
    });
}

TEST_F(FighterContentTest, APathThatNamesNoPartIsReportedWithTheFileAndField) {
    // Two wrong paths, 'Bar/Fil' and 'Splash', next to two right ones, to show that a bad path
    // doesn't spoil its neighbours.
    folder.Write("Fighter", {{"name", "Fighter"},
                             {"components",
                              {Component("CharactersInfo", {{"canvasBar", "Bar"}, {"lineHpBar", "Bar/Fil"}}),
                               Component("CharacterEffects", {{"splashes", {"Splash", "Bar"}}})}},
                             {"children", {{{"name", "Bar"}, {"children", {{{"name", "Fill"}}}}}}}});
    // The file itself is well formed, so the object is still made; a path can be checked only
    // against the finished children.
    eng::SceneObject& made = eng::Templates::Instantiate("Fighter", nullptr);
    auto* info = made.GetComponent<CharactersInfo>();
    EXPECT_EQ(info->canvasBar, eng::ui::FindByPath(made, "Bar"));
    EXPECT_EQ(info->lineHpBar, nullptr);
    // The missing splash keeps its place as a null, so the indexes still match the file's. Code
    // that walks the list has to expect nulls.
    EXPECT_EQ(made.GetComponent<CharacterEffects>()->splashes,
              (std::vector<eng::SceneObject*>{nullptr, eng::ui::FindByPath(made, "Bar")}));
    // One message for each wrong path, in the order of the components in the file.
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("CharactersInfo on 'Fighter': lineHpBar 'Bar/Fil' names no object below it"),
              std::string::npos)
        << errors[0];
    EXPECT_NE(errors[0].find("templates/Fighter.json: components[0].fields.lineHpBar"), std::string::npos) << errors[0];
    EXPECT_NE(errors[1].find("splashes[0] 'Splash' names no object below it"), std::string::npos) << errors[1];
}

TEST_F(FighterContentTest, APathToAnObjectWithoutTheComponentIsReported) {
    // lineHpBar needs an Image, and this Bar is a bare object: the path is found, but the field
    // can't be filled.
    folder.Write("Fighter", {{"name", "Fighter"},
                             {"components", {Component("CharactersInfo", {{"lineHpBar", "Bar"}})}},
                             {"children", {{{"name", "Bar"}}}}});
    eng::Templates::Instantiate("Fighter", nullptr);
    // A message of its own, distinct from the one for a path that names nothing, so the author of
    // the file knows whether to mend the path or the object.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("lineHpBar 'Bar' names an object without the component it needs"), std::string::npos)
        << errors[0];
}

}  // namespace
}  // namespace fighters_test
