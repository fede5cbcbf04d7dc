#include "engine/content/json_file.h"

#include <fstream>
#include <optional>
#include <set>
#include <sstream>
#include <vector>

#include "engine/content/content_error.h"
#include "engine/content/content_location.h"

namespace eng {
namespace {

using json = nlohmann::json;

// Tracks the JSON path while the parser streams events, to name a duplicated key.
class DuplicateKeyWatch {
public:
    bool operator()(int /*depth*/, json::parse_event_t event, json& parsed) {
        switch (event) {
            case json::parse_event_t::object_start:
                EnterValue();
                _frames.push_back({false, 0, {}, {}});
                break;
            case json::parse_event_t::array_start:
                EnterValue();
                _frames.push_back({true, 0, {}, {}});
                break;
            case json::parse_event_t::object_end:
            case json::parse_event_t::array_end:
                _frames.pop_back();
                break;
            case json::parse_event_t::key: {
                auto& frame = _frames.back();
                frame.key = parsed.get<std::string>();
                if (!frame.keys.insert(frame.key).second && !_duplicate) _duplicate = PathHere();
                break;
            }
            case json::parse_event_t::value:
                EnterValue();
                break;
        }
        return true;
    }
    const std::optional<std::string>& Duplicate() const { return _duplicate; }

private:
    struct Frame {
        bool array;
        std::size_t next;  // arrays: index the next element gets
        std::string key;   // objects: the key being read
        std::set<std::string> keys;
    };
    // Arrays count their elements as they start so nested paths carry the right index.
    void EnterValue() {
        if (!_frames.empty() && _frames.back().array) _frames.back().next++;
    }
    std::string PathHere() const {
        ContentLocation at;
        for (const auto& frame : _frames) at = frame.array ? at.Index(frame.next - 1) : at.Key(frame.key);
        return at.path;
    }
    std::vector<Frame> _frames;
    std::optional<std::string> _duplicate;
};

// nlohmann reports "[json.exception.parse_error.101] parse error at line 2, column 5: <what>";
// authors need only <what>, the position is given separately.
std::string ParseProblem(const json::parse_error& e) {
    std::string message = e.what();
    auto at = message.find("parse error");
    if (at != std::string::npos) {
        auto colon = message.find(": ", at);
        if (colon != std::string::npos) return message.substr(colon + 2);
    }
    return message;
}

}  // namespace

json ParseJson(std::string_view text, const std::string& file) {
    DuplicateKeyWatch watch;
    json value;
    try {
        value = json::parse(text.begin(), text.end(), std::ref(watch), /*allow_exceptions=*/true);
    } catch (const json::parse_error& e) {
        // `byte` is the 1-based index of the last character read, the one that broke the parse.
        std::size_t offset = e.byte == 0 ? 0 : std::min(e.byte - 1, text.size());
        int line = 1;
        std::size_t lineStart = 0;
        for (std::size_t i = 0; i < offset; ++i) {
            if (text[i] == '\n') {
                ++line;
                lineStart = i + 1;
            }
        }
        const int column = static_cast<int>(offset - lineStart) + 1;
        throw ContentError::AtPosition(file, line, column, "invalid JSON: " + ParseProblem(e));
    }
    if (watch.Duplicate()) {
        throw ContentError(file, *watch.Duplicate(), "this key is written twice in the same object; keep one");
    }
    return value;
}

json ReadJsonFile(const std::filesystem::path& path) {
    const std::string file = path.generic_string();
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) throw ContentError(file, {}, "file not found");
    if (std::filesystem::is_directory(path, ec)) throw ContentError(file, {}, "is a directory, expected a JSON file");
    std::ifstream in(path, std::ios::binary);
    if (!in) throw ContentError(file, {}, "file cannot be opened for reading");
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) throw ContentError(file, {}, "file cannot be read");
    return ParseJson(text.str(), file);
}

std::string DescribeJson(const json& value) {
    auto small = [&](const char* kind) {
        std::string dumped = value.dump();
        if (dumped.size() > 40) return std::string(kind);
        return std::string(kind) + " (" + dumped + ")";
    };
    switch (value.type()) {
        case json::value_t::null: return "null";
        case json::value_t::boolean: return small("a boolean");
        case json::value_t::number_integer:
        case json::value_t::number_unsigned:
        case json::value_t::number_float: return small("a number");
        case json::value_t::string: return small("a string");
        case json::value_t::array:
            return "an array of " + std::to_string(value.size()) + (value.size() == 1 ? " element" : " elements");
        case json::value_t::object: return "an object";
        case json::value_t::binary:
        case json::value_t::discarded: break;
    }
    return "an unsupported value";
}

}  // namespace eng
