/*
 * Turns a JSON document into a checked list of timed actions and replays it through a driver.
 * Parsing settles each event's kind, coordinates and limits and insists on frame order, so
 * playback needs just one index that moves forward. The player registers itself as the driver's
 * input feed; on each call it first releases what the previous call pressed, then pushes the
 * events now due. Reference positions are turned into output pixels only at that moment, so they
 * follow the view as it is then.
 */
#include "engine/platform/input_script.h"

#include <array>
#include <cmath>
#include <string_view>
#include <utility>

#include "engine/content/content_location.h"
#include "engine/content/field_reader.h"
#include "engine/content/json_file.h"
#include "engine/platform/driver.h"
#include "engine/render/renderer.h"

namespace eng {
namespace {

// Each name is both the JSON field that selects the action and the field holding its position or
// key name.
constexpr std::array<std::pair<std::string_view, ScriptedInput::Kind>, 5> kKinds = {{
    {"tap", ScriptedInput::Kind::Tap},
    {"down", ScriptedInput::Kind::Down},
    {"move", ScriptedInput::Kind::Move},
    {"up", ScriptedInput::Kind::Up},
    {"key", ScriptedInput::Kind::Key},
}};

// Candidates for the spelling hint. Walking the values works because the enumerators from Escape
// to Backquote are consecutive; Unknown is left out.
std::vector<std::string> KeyNames() {
    std::vector<std::string> names;
    for (auto v = static_cast<std::int32_t>(Key::Escape); v <= static_cast<std::int32_t>(Key::Backquote); ++v) {
        names.emplace_back(KeyName(static_cast<Key>(v)));
    }
    return names;
}

// Serves both levels: the document's own setting falls back to Reference, and an event's falls
// back to the document's.
ScriptCoordinates ReadCoordinates(const FieldReader& r, ScriptCoordinates fallback) {
    if (!r.Has("coordinates")) return fallback;
    const auto name = r.Required<std::string>("coordinates");
    if (name == "reference") return ScriptCoordinates::Reference;
    if (name == "window") return ScriptCoordinates::Window;
    r.LocationOf("coordinates").Fail("'" + name + "' is not a kind of coordinates: write \"reference\" or \"window\"");
}

ScriptedInput ReadEvent(const FieldReader& r, ScriptCoordinates defaultCoordinates, glm::vec2 referenceSize) {
    ScriptedInput event;
    event.frame = r.Required<std::int64_t>("frame");
    if (event.frame < 0)
        r.LocationOf("frame").Fail("a frame is 0 (the first) or later, not " + std::to_string(event.frame));
    event.coordinates = ReadCoordinates(r, defaultCoordinates);
    std::string_view kind;
    // The search goes on after a match, so that an event with both "tap" and "key" is refused
    // instead of losing one of them.
    for (const auto& [name, k] : kKinds) {
        if (!r.Has(name)) continue;
        if (!kind.empty()) {
            r.LocationOf(name).Fail("an event does one thing, but this one has both '" + std::string(kind) + "' and '" +
                                    std::string(name) + "': split it in two");
        }
        kind = name;
        event.kind = k;
    }
    if (kind.empty()) r.Location().Fail("an event needs one of \"tap\", \"down\", \"move\", \"up\" or \"key\"");
    if (event.kind == ScriptedInput::Kind::Key) {
        const auto name = r.Required<std::string>("key");
        event.key = KeyFromName(name);
        if (event.key == Key::Unknown) {
            const auto nearest = NearestName(name, KeyNames());
            r.LocationOf("key").Fail("unknown key '" + name + "'" +
                                     (nearest.empty() ? std::string(" (keys are named as Return, Space, F1, Digit2, A)")
                                                      : " (did you mean '" + nearest + "'?)"));
        }
    } else {
        const auto at = r.LocationOf(kind);
        event.position = r.Required<glm::vec2>(kind);
        // Must come before the range check: NaN compares false with every bound and would pass it.
        if (!std::isfinite(event.position.x) || !std::isfinite(event.position.y))
            at.Fail("a position is two finite numbers");
        const bool reference = event.coordinates == ScriptCoordinates::Reference;
        // The output's size is not known while parsing, so window positions have no upper limit.
        // Reference limits are inclusive: with a width of 1080, x = 1080 is accepted and 1081 is
        // not.
        const glm::vec2 limit = reference ? referenceSize : glm::vec2(INFINITY, INFINITY);
        if (event.position.x < 0 || event.position.y < 0 || event.position.x > limit.x || event.position.y > limit.y) {
            at.Fail(reference ? "a reference position lies in 0…" + std::to_string(static_cast<int>(referenceSize.x)) +
                                    " × 0…" + std::to_string(static_cast<int>(referenceSize.y)) +
                                    " (the game's layout); for window pixels write \"coordinates\": \"window\""
                              : std::string("a window position is not below 0"));
        }
    }
    r.RejectUnknownFields();
    return event;
}

}  // namespace

// Compares exactly, including case. The search starts after Unknown, so even the text "Unknown"
// gives Key::Unknown, which ReadEvent treats as an error.
Key KeyFromName(std::string_view name) {
    for (auto v = static_cast<std::int32_t>(Key::Escape); v <= static_cast<std::int32_t>(Key::Backquote); ++v) {
        if (KeyName(static_cast<Key>(v)) == name) return static_cast<Key>(v);
    }
    return Key::Unknown;
}

InputScript ParseInputScript(const nlohmann::json& document, const std::string& file, glm::vec2 referenceSize) {
    FieldReader root(document, file);
    InputScript script;
    script.file = file;
    const auto coordinates = ReadCoordinates(root, ScriptCoordinates::Reference);
    if (!root.Has("events")) root.Location().Fail("\"events\" is missing: a script is a list of events");
    const auto events = root.Objects("events");
    for (std::size_t i = 0; i < events.size(); ++i) {
        auto event = ReadEvent(events[i], coordinates, referenceSize);
        // Equal frames are allowed and keep their order in the file. Feed depends on this
        // ordering, because it stops at the first event that is not yet due.
        if (!script.events.empty() && event.frame < script.events.back().frame) {
            events[i].LocationOf("frame").Fail("frame " + std::to_string(event.frame) + " comes after frame " +
                                               std::to_string(script.events.back().frame) +
                                               ": list the events in frame order");
        }
        script.events.push_back(event);
    }
    root.RejectUnknownFields();
    return script;
}

InputScript ReadInputScript(const std::filesystem::path& path, glm::vec2 referenceSize) {
    return ParseInputScript(ReadJsonFile(path), path.string(), referenceSize);
}

InputScriptPlayer::InputScriptPlayer(Driver& driver, InputScript script, glm::vec2 referenceSize)
    : _driver(driver), _script(std::move(script)), _referenceSize(referenceSize) {
    // The callback holds a bare pointer to this player, which is why the destructor has to take it
    // out of the driver again.
    _driver.SetInputFeed([this](std::int64_t frame) { Feed(frame); });
}

InputScriptPlayer::~InputScriptPlayer() { _driver.SetInputFeed({}); }

// Scales by the view's size and adds its offset. With a reference width of 1080 and a view 540
// wide starting at x = 100, a reference x of 540 lands on 540 / 1080 × 540 + 100 = 370.
glm::vec2 InputScriptPlayer::Place(const ScriptedInput& event) const {
    if (event.coordinates == ScriptCoordinates::Window) return event.position;
    const auto view = _driver.GetRenderer().View().rect;
    return {static_cast<float>(view.x) + event.position.x / _referenceSize.x * static_cast<float>(view.w),
            static_cast<float>(view.y) + event.position.y / _referenceSize.y * static_cast<float>(view.h)};
}

void InputScriptPlayer::Feed(std::int64_t frame) {
    auto& queue = _driver.Input();
    // Pushes one mouse event and records its position and pressed state, from which the next
    // event's delta and a Move's pressed flag are taken. Down and Up carry button 1, the left one;
    // Move carries 0.
    auto pointer = [&](PointerPhase phase, glm::vec2 at, bool pressed) {
        PointerEvent e;
        e.source = PointerSource::Mouse;
        e.phase = phase;
        e.button = phase == PointerPhase::Move ? 0 : 1;
        e.pressed = pressed;
        e.position = at;
        e.delta = at - _pointer;
        _pointer = at;
        _pressed = pressed;
        queue.Push(e);
    };
    // Last frame's taps and keys let go first, so a press always spans a frame.
    for (const auto& release : std::exchange(_releases, {})) {
        // The exchange emptied _releases before this loop, so presses added further down wait for
        // the next call.
        if (release.kind == ScriptedInput::Kind::Key) {
            queue.Push(KeyEvent{release.key, false, false});
        } else {
            // Lets go where the pointer is now, not at the tap's position placed anew, so the
            // delta is zero even if the view has changed since.
            pointer(PointerPhase::Up, _pointer, false);
        }
    }
    // Uses <= so that overdue events are not lost: if the first call comes at frame 10, events for
    // frames 3 and 10 are both fed and one for frame 12 waits.
    for (; _next < _script.events.size() && _script.events[_next].frame <= frame; ++_next) {
        const auto& event = _script.events[_next];
        switch (event.kind) {
            case ScriptedInput::Kind::Key:
                queue.Push(KeyEvent{event.key, true, false});
                _releases.push_back(event);
                break;
            case ScriptedInput::Kind::Tap: {
                const auto at = Place(event);
                // For a first tap at window position (20, 20), the Move carries a delta of (20,
                // 20) and the Down that follows carries (0, 0).
                if (at != _pointer) pointer(PointerPhase::Move, at, _pressed);  // the pointer arrives, then presses
                pointer(PointerPhase::Down, at, true);
                _releases.push_back(event);
                break;
            }
            case ScriptedInput::Kind::Down: pointer(PointerPhase::Down, Place(event), true); break;
            // Keeps the current pressed state, so a move between a down and an up is a drag, and
            // one outside them is a hover.
            case ScriptedInput::Kind::Move: pointer(PointerPhase::Move, Place(event), _pressed); break;
            case ScriptedInput::Kind::Up: pointer(PointerPhase::Up, Place(event), false); break;
        }
    }
}

}  // namespace eng
