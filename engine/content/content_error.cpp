#include "engine/content/content_error.h"

namespace eng {
namespace {

std::string Compose(const std::string& file, const std::string& field, const std::string& problem, int line,
                    int column) {
    std::string text = file + ": ";
    if (line > 0) {
        text += "line " + std::to_string(line) + ", column " + std::to_string(column) + ": ";
    } else if (!field.empty()) {
        text += field + ": ";
    }
    return text + problem;
}

}  // namespace

ContentError::ContentError(std::string file, std::string field, std::string problem)
    : ContentError(std::move(file), std::move(field), std::move(problem), 0, 0) {}

// The base class is initialised first, so Compose reads the strings before the members below take
// them by move.
ContentError::ContentError(std::string file, std::string field, std::string problem, int line, int column)
    : std::runtime_error(Compose(file, field, problem, line, column)),
      _file(std::move(file)),
      _field(std::move(field)),
      _problem(std::move(problem)),
      _line(line),
      _column(column) {}

ContentError ContentError::AtPosition(std::string file, int line, int column, std::string problem) {
    return ContentError(std::move(file), {}, std::move(problem), line, column);
}

}  // namespace eng
