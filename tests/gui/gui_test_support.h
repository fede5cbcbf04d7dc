#pragma once
// Shared by the GUI framework's tests: an engine stepped at 60 frames a second, the log
// captured, and small builders for canvas-group pieces.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>

#include "engine/content/content.h"
#include "engine/engine.h"
#include "engine/scene_object.h"
#include "engine/support/log_capture.h"
#include "engine/ui/canvas_group.h"
#include "utils/nimbrel_log.h"

namespace dwtest {

inline constexpr double kFrame = 1.0 / 60;
// The GUI framework reports through the game's log, whose writes the shipped build compiles out.
inline constexpr bool kDevLog = Nimbrel::Utils::NimbrelLog::WritesEnabled;

// Whether `text` holds `part`, for messages.
inline bool Mentions(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// Whether some captured message of `type` contains `text`.
inline bool Logged(const LogCapture& log, eng::LogType type, const std::string& text) {
    const auto messages = log.OfType(type);
    return std::any_of(messages.begin(), messages.end(),
                       [&text](const LoggedMessage& m) { return Mentions(m.condition, text); });
}

// The game's own content folder (the shipped templates), found from this file's place.
inline std::filesystem::path ShippedContent() {
    return std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() / "content";
}

// Points the content root at the shipped content while alive, then back at the root
// before it (the engine has no "no root"; with none before, the shipped one stays).
class ShippedContentRoot {
public:
    ShippedContentRoot() {
        if (eng::Content::HasRoot()) _previous = eng::Content::Root();
        eng::Content::SetRoot(ShippedContent());
    }
    // The earlier root comes back only if it still exists: a test's own folder, once
    // removed, cannot be a root again (SetRoot would throw from this destructor).
    ~ShippedContentRoot() {
        if (!_previous.empty() && std::filesystem::is_directory(_previous)) eng::Content::SetRoot(_previous);
    }
    ShippedContentRoot(const ShippedContentRoot&) = delete;
    ShippedContentRoot& operator=(const ShippedContentRoot&) = delete;

private:
    std::filesystem::path _previous;
};

// The message of the E that `action` throws; a test failure and "" when it throws none.
template <class E, class F>
std::string ThrownMessage(F&& action) {
    try {
        action();
    } catch (const E& e) {
        return e.what();
    }
    ADD_FAILURE() << "expected an exception";
    return {};
}

// An engine of its own for each test, with the log captured from the start.
class EngineTest : public ::testing::Test {
protected:
    void Frames(int count, double dt = kFrame) {
        for (int i = 0; i < count; ++i) engine.Frame(dt);
    }
    // Runs frames until `done` holds (at most `limit`); returns how many ran.
    int FramesUntil(const std::function<bool()>& done, int limit = 600) {
        int frames = 0;
        while (!done() && frames < limit) {
            engine.Frame(kFrame);
            ++frames;
        }
        return frames;
    }
    std::int64_t FrameCount() const { return engine.GetTime().frameCount; }

    LogCapture log;
    eng::Engine engine;
};

}  // namespace dwtest
