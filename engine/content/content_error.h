#pragma once
// The one failure every content loader raises: which file, which field, what is wrong.
#include <stdexcept>
#include <string>

namespace eng {

// A content file (scene, template, configuration, level) cannot be used as written.
// `File()` is the file as it was opened, `Field()` the JSON path of the offending value
// ("objects[2].components[0].fields.speed"; empty when the file as a whole is at fault),
// `Problem()` what is wrong in words a content author can act on. Syntax errors carry
// the line and column instead of a field.
// what() is "<file>: <field>: <problem>", "<file>: line L, column C: <problem>" for a
// syntax error, or "<file>: <problem>" when neither is known.
class ContentError : public std::runtime_error {
public:
    ContentError(std::string file, std::string field, std::string problem);
    // A syntax error at a 1-based line and column.
    static ContentError AtPosition(std::string file, int line, int column, std::string problem);

    const std::string& File() const noexcept { return _file; }
    const std::string& Field() const noexcept { return _field; }
    const std::string& Problem() const noexcept { return _problem; }
    // 0 when the error is not tied to a text position.
    int Line() const noexcept { return _line; }
    int Column() const noexcept { return _column; }

private:
    ContentError(std::string file, std::string field, std::string problem, int line, int column);
    std::string _file;
    std::string _field;
    std::string _problem;
    int _line = 0;
    int _column = 0;
};

}  // namespace eng
