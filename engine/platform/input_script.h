#pragma once
// Scripted input: taps, drags and key presses at given frames, read from a JSON file, fed
// into a driver's input queue as if a player made them. Window tests use it, and so does a
// developer reproducing a bug (`duelwise --input-script FILE`).
//
//   {"coordinates": "reference",
//    "events": [{"frame": 300, "tap": [540, 1650]},
//               {"frame": 400, "key": "Escape"},
//               {"frame": 500, "down": [800, 900]}, {"frame": 504, "move": [300, 900]},
//               {"frame": 505, "up": [300, 900]},
//               {"frame": 600, "tap": [20, 20], "coordinates": "window"}]}
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <nlohmann/json.hpp>

#include "engine/platform/key.h"

namespace eng {

class Driver;

// Where a scripted position is measured. Reference: the game's layout, (0, 0) the top-left
// of the game's view and the reference size its bottom-right, whatever the window's shape.
// Window: the output's pixels, as the engine's pointer events carry them.
enum class ScriptCoordinates { Reference, Window };

// One scripted action. A tap is the left button down and up over one point; a key is a
// press and a release. Both release on the frame after they press.
struct ScriptedInput {
    enum class Kind { Tap, Down, Move, Up, Key };
    std::int64_t frame = 0;  // the frames run before it: 0 is the first frame
    Kind kind = Kind::Tap;
    glm::vec2 position{0, 0};
    ScriptCoordinates coordinates = ScriptCoordinates::Reference;
    Key key = Key::Unknown;
};

struct InputScript {
    std::string file;                   // names the script in messages
    std::vector<ScriptedInput> events;  // in frame order
};

// The key named `name` as KeyName writes it ("Return", "F1", "Digit2"), or Unknown.
Key KeyFromName(std::string_view name);

// Reads a script document; `file` names it in errors. `referenceSize` bounds reference
// positions. Throws ContentError naming the file and the field: an unknown field, a
// missing or negative frame, a frame before the previous event's, an event with none or
// more than one of tap, down, move, up and key, a position that is not two numbers or lies
// outside the reference size (or below 0 in window pixels), an unknown key name, an
// unknown kind of coordinates.
InputScript ParseInputScript(const nlohmann::json& document, const std::string& file, glm::vec2 referenceSize);
// Reads and parses the file at `path` (syntax errors with line and column, ReadJsonFile).
InputScript ReadInputScript(const std::filesystem::path& path, glm::vec2 referenceSize);

// Plays a script into `driver`'s input queue for as long as it lives: at the start of each
// frame, after the platform's own events, the events of that frame join the queue, their
// reference positions placed in the game's view of that moment (Renderer::View). Frames
// are counted by the driver (Driver::FramesRun), so the player must be made before the
// first frame the script names. Main thread only; the driver must outlive the player.
class InputScriptPlayer {
public:
    InputScriptPlayer(Driver& driver, InputScript script, glm::vec2 referenceSize);
    ~InputScriptPlayer();
    InputScriptPlayer(const InputScriptPlayer&) = delete;
    InputScriptPlayer& operator=(const InputScriptPlayer&) = delete;

    // The events not yet fed.
    std::size_t Pending() const { return _script.events.size() - _next; }

private:
    void Feed(std::int64_t frame);
    glm::vec2 Place(const ScriptedInput& event) const;

    Driver& _driver;
    InputScript _script;
    glm::vec2 _referenceSize;
    std::size_t _next = 0;
    // Releases of taps and keys pressed last frame.
    std::vector<ScriptedInput> _releases;
    glm::vec2 _pointer{0, 0};  // the scripted pointer's last position, for move deltas
    bool _pressed = false;
};

}  // namespace eng
