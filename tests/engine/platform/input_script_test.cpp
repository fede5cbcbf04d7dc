// Scripted input: every mistake in a script named by file and field, and the events a
// script feeds into a driver's queue, frame by frame, placed in the game's view.
#include "engine/platform/input_script.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "../render/temp_dir.h"
#include "engine/content/content_error.h"
#include "engine/platform/headless_driver.h"
#include "engine/render/renderer.h"

namespace {

// The size of the game's layout, in which "reference" positions are given. Its shape is 9:16.
const glm::vec2 kLayout{1080, 1920};

// The name stands in for a file, so the messages begin with "s.json". The text has to be valid
// JSON: a syntax error would throw the JSON library's own exception here, not a ContentError.
eng::InputScript Parse(const std::string& text) {
    return eng::ParseInputScript(nlohmann::json::parse(text), "s.json", kLayout);
}

TEST(InputScript, EachMistakeIsReportedWithTheFileAndTheFieldAtFault) {
    struct Case {
        const char* script;
        // Only the start of the message. Cases that end in a colon and a space fix the file and
        // the field but leave the wording after them open.
        const char* error;
    };
    // Fields are named by their path with events counted from 0, so the frame that comes too early
    // in the second event is events[1].frame. A fault of a whole event stops at events[0]. A near
    // miss such as 'Retrun' gets a suggestion, while 'Hyper', which is close to no key, gets
    // examples of key names.
    const Case cases[] = {
        {R"({})", R"(s.json: "events" is missing: a script is a list of events)"},
        {R"({"events": [{"frame": 1, "tap": [1, 1]}], "speed": 2})", "s.json: speed: unknown field"},
        {R"({"events": {"frame": 1}})", "s.json: events: "},
        {R"({"events": [{"tap": [1, 1]}]})", "s.json: events[0].frame: required field is missing"},
        {R"({"events": [{"frame": -3, "tap": [1, 1]}]})",
         "s.json: events[0].frame: a frame is 0 (the first) or later, not -3"},
        {R"({"events": [{"frame": 1.5, "tap": [1, 1]}]})", "s.json: events[0].frame: "},
        {R"({"events": [{"frame": 9, "tap": [1, 1]}, {"frame": 4, "key": "A"}]})",
         "s.json: events[1].frame: frame 4 comes after frame 9: list the events in frame order"},
        {R"({"events": [{"frame": 1}]})",
         R"(s.json: events[0]: an event needs one of "tap", "down", "move", "up" or "key")"},
        {R"({"events": [{"frame": 1, "tap": [1, 1], "key": "A"}]})",
         "s.json: events[0].key: an event does one thing, but this one has both 'tap' and 'key': split it in two"},
        {R"({"events": [{"frame": 1, "tap": [1, 1], "tapp": [2, 2]}]})",
         "s.json: events[0].tapp: unknown field (did you mean 'tap'?)"},
        {R"({"events": [{"frame": 1, "tap": [1]}]})", "s.json: events[0].tap: "},
        {R"({"events": [{"frame": 1, "tap": "middle"}]})", "s.json: events[0].tap: "},
        {R"({"events": [{"frame": 1, "down": [1200, 10]}]})",
         "s.json: events[0].down: a reference position lies in 0…1080 × 0…1920 (the game's layout); for window "
         "pixels write \"coordinates\": \"window\""},
        {R"({"events": [{"frame": 1, "move": [-1, 10], "coordinates": "window"}]})",
         "s.json: events[0].move: a window position is not below 0"},
        {R"({"events": [{"frame": 1, "key": "Retrun"}]})",
         "s.json: events[0].key: unknown key 'Retrun' (did you mean 'Return'?)"},
        {R"({"events": [{"frame": 1, "key": "Hyper"}]})",
         "s.json: events[0].key: unknown key 'Hyper' (keys are named as Return, Space, F1, Digit2, A)"},
        {R"({"events": [{"frame": 1, "key": 13}]})", "s.json: events[0].key: "},
        {R"({"coordinates": "pixels", "events": []})",
         R"(s.json: coordinates: 'pixels' is not a kind of coordinates: write "reference" or "window")"},
        {R"({"events": [{"frame": 1, "tap": [1, 1], "coordinates": "screen"}]})",
         R"(s.json: events[0].coordinates: 'screen' is not a kind of coordinates: write "reference" or "window")"},
    };
    for (const auto& c : cases) {
        try {
            Parse(c.script);
            ADD_FAILURE() << c.script << " was accepted";
        } catch (const eng::ContentError& e) {
            // Searching backwards from position 0 can only match at the very start, so this is a
            // prefix test: 0 for a match, npos for anything else.
            EXPECT_EQ(std::string(e.what()).rfind(c.error, 0), 0u) << c.script << "\n  gave: " << e.what();
        }
    }
}

TEST(InputScript, AFileIsReadWithTheLineAndColumnOfASyntaxErrorAndItsName) {
    dwtest::TempDir dir;
    const auto file = dir / "bug.json";
    std::ofstream(file) << "{\"events\": [\n  {\"frame\": 3, \"tap\": [1, 1]}\n  {\"frame\": 4}\n]}\n";
    try {
        eng::ReadInputScript(file, kLayout);
        ADD_FAILURE() << "a missing comma was accepted";
    } catch (const eng::ContentError& e) {
        EXPECT_EQ(e.File(), file.string());
        EXPECT_EQ(e.Line(), 3) << e.what();
    }
    // A file that cannot be found gives the same exception type as one that is malformed, so a
    // caller needs one handler for both.
    EXPECT_THROW(eng::ReadInputScript(dir / "missing.json", kLayout), eng::ContentError);
}

TEST(InputScript, AScriptReadsIntoItsEventsWithTheDocumentsCoordinatesUnlessAnEventSaysOtherwise) {
    // The "// why" entry is accepted as a note, whereas "speed" in the mistakes above is an
    // unknown field. Two events share frame 5, which is allowed: frames may repeat but not go
    // back.
    const auto script = Parse(R"({"coordinates": "window", "// why": "a bug report", "events": [
        {"frame": 0, "tap": [10, 20]},
        {"frame": 5, "key": "F1"},
        {"frame": 5, "down": [540, 960], "coordinates": "reference"},
        {"frame": 6, "move": [1, 2]},
        {"frame": 7, "up": [3, 4]}]})");
    ASSERT_EQ(script.events.size(), 5u);
    EXPECT_EQ(script.file, "s.json");
    EXPECT_EQ(script.events[0].kind, eng::ScriptedInput::Kind::Tap);
    // This event names no coordinates and takes "window" from the document; the third event
    // overrides that for itself alone.
    EXPECT_EQ(script.events[0].coordinates, eng::ScriptCoordinates::Window);
    EXPECT_EQ(script.events[1].key, eng::Key::F1);
    EXPECT_EQ(script.events[2].coordinates, eng::ScriptCoordinates::Reference);
    EXPECT_EQ(script.events[2].position, glm::vec2(540, 960));
    EXPECT_EQ(script.events[4].kind, eng::ScriptedInput::Kind::Up);
    // Turning a key into its name and back has to give the same key, or a name the engine prints
    // could not be used in a script.
    for (auto key : {eng::Key::Escape, eng::Key::Digit2, eng::Key::Z, eng::Key::F12, eng::Key::Backquote}) {
        EXPECT_EQ(eng::KeyFromName(eng::KeyName(key)), key);
    }
    EXPECT_EQ(eng::KeyFromName("Unknown"), eng::Key::Unknown) << "not a key a script can press";
}

// One line per event a frame's input step dispatched.
std::vector<std::string> Heard(eng::HeadlessDriver& driver, int frames) {
    std::vector<std::string> lines;
    auto listening = driver.Input().Listen([&](const eng::InputEvent& event) {
        // During a step this still counts only the finished frames, so the first step reads 0,
        // which matches the scripts' numbering from 0.
        const auto frame = std::to_string(driver.FramesRun());
        if (const auto* key = std::get_if<eng::KeyEvent>(&event)) {
            lines.push_back(frame + " key " + std::string(eng::KeyName(key->key)) + (key->down ? " down" : " up"));
        } else if (const auto* p = std::get_if<eng::PointerEvent>(&event)) {
            const char* phase = p->phase == eng::PointerPhase::Down ? "down"
                                : p->phase == eng::PointerPhase::Up ? "up"
                                                                    : "move";
            // The casts drop fractions, so positions are compared as whole pixels.
            lines.push_back(frame + " " + phase + " " + std::to_string(static_cast<int>(p->position.x)) + "," +
                            std::to_string(static_cast<int>(p->position.y)) + (p->pressed ? " pressed" : ""));
        }
    });
    for (int i = 0; i < frames; ++i) driver.Step();
    // The listener writes to a local vector through a reference, so it has to be gone before this
    // function returns.
    listening.Dispose();
    return lines;
}

TEST(InputScriptPlayer, FeedsEachEventAtItsFrameInTheGamesViewAndReleasesTapsAndKeysAFrameLater) {
    eng::HeadlessConfig config;
    config.width = 960;  // landscape: the 9:16 view is 540 wide, 210 pixels in
    config.height = 960;
    eng::HeadlessDriver driver(config);
    driver.GetRenderer().SetWidestAspect(1080.0f / 1920.0f);
    // The view is 960 × 9 / 16 = 540 wide and centred, which leaves (960 - 540) / 2 = 210 pixels
    // on each side.
    ASSERT_EQ(driver.GetRenderer().View().rect.x, 210);
    {
        eng::InputScriptPlayer player(driver, Parse(R"({"events": [
            {"frame": 1, "tap": [540, 960]},
            {"frame": 3, "key": "Return"},
            {"frame": 3, "down": [0, 0]},
            {"frame": 4, "move": [1080, 1920]},
            {"frame": 4, "up": [20, 30], "coordinates": "window"}]})"),
                                      kLayout);
        // Counts the script's entries, not what they turn into: these five become eight input
        // events.
        EXPECT_EQ(player.Pending(), 5u);
        // The view shows the layout at half size, 540 / 1080, so the tap at (540, 960) lands at x
        // = 210 + 270 = 480, y = 480, and (1080, 1920) at (750, 960). The window position (20, 30)
        // passes unchanged. A tap becomes a move and a press, then a release one frame later. A
        // key is also released a frame later, ahead of that frame's own entries. The move in frame
        // 4 is pressed because the "down" of frame 3 has not been lifted yet.
        const std::vector<std::string> expected{
            "1 move 480,480",       "1 down 480,480 pressed", "2 up 480,480",           "3 key Return down",
            "3 down 210,0 pressed", "4 key Return up",        "4 move 750,960 pressed", "4 up 20,30",
        };
        // Six steps cover frames 0 to 5, so this also shows that frames 0 and 5 bring no events.
        EXPECT_EQ(Heard(driver, 6), expected);
        EXPECT_EQ(player.Pending(), 0u);
    }
    // The player was destroyed with its block. Six frames are finished, so this key is heard in
    // frame 6.
    driver.Input().Push(eng::KeyEvent{eng::Key::A, true, false});
    EXPECT_EQ(Heard(driver, 2), (std::vector<std::string>{"6 key A down"})) << "a gone player feeds nothing";
}

}  // namespace
