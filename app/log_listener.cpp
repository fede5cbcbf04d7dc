/*
 * Prints engine log messages and the executable's own lines to a stream and, if given, a log file.
 * Engine messages pass through Hear, which filters and formats them; Say skips both steps. Both
 * end in WriteToFile, whose first failure is remembered and decides what Finish returns.
 */
#include "app/log_listener.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace duelwise {
namespace {

// Defined by exclusion, so a value outside the known types counts as an error too.
bool IsErrorKind(eng::LogType type) { return type != eng::LogType::Warning && type != eng::LogType::Log; }

}  // namespace

std::optional<LogLevel> ParseLogLevel(std::string_view text) {
    if (text == "error") return LogLevel::Error;
    if (text == "warning") return LogLevel::Warning;
    if (text == "info") return LogLevel::Info;
    if (text == "off") return LogLevel::Off;
    return std::nullopt;
}

bool Shows(LogLevel level, eng::LogType type) {
    switch (level) {
        case LogLevel::Off: return false;
        case LogLevel::Error: return IsErrorKind(type);
        case LogLevel::Warning: return type != eng::LogType::Log;
        case LogLevel::Info: return true;
    }
    // Reached only by a level outside the enumerators, which then shows everything.
    return true;
}

std::string FormatLogLine(eng::LogType type, const std::string& message, const std::string& stackTrace) {
    std::string line = "duelwise: ";
    if (type == eng::LogType::Warning) {
        line += "warning: ";
    } else if (IsErrorKind(type)) {
        line += "error: ";
    }
    line += message;
    if (!stackTrace.empty()) {
        // Indented, so a reader (or grep) tells the trace from the next message.
        line += "\n";
        // Walks the trace line by line and drops empty lines: "a\n\nb\n" gives an indented "a" and
        // an indented "b".
        std::size_t start = 0;
        while (start <= stackTrace.size()) {
            const std::size_t end = std::min(stackTrace.find('\n', start), stackTrace.size());
            if (end > start) line += "    " + stackTrace.substr(start, end - start) + "\n";
            start = end + 1;
        }
        // Callers end the line themselves, so the last newline goes.
        line.pop_back();
    }
    return line;
}

LogListener::LogListener(LogLevel level, std::ostream& err, std::FILE* logFile, std::string logFileName)
    : _level(level), _err(err), _file(logFile), _fileName(std::move(logFileName)) {
    // Saved before the switch-off, for the destructor to restore.
    _consoleWas = eng::Log::ConsoleEnabled();
    eng::Log::SetConsoleEnabled(false);
    _handler = eng::Log::AddHandler(
        [this](const std::string& condition, const std::string& stackTrace, eng::LogType type) {
            Hear(condition, stackTrace, type);
        });
}

LogListener::~LogListener() {
    // Unsubscribed first, since the handler holds a pointer to this object.
    eng::Log::RemoveHandler(_handler);
    eng::Log::SetConsoleEnabled(_consoleWas);
    Finish();
}

void LogListener::Hear(const std::string& condition, const std::string& stackTrace, eng::LogType type) {
    // Noted before the level filter, so even "off" keeps the first error.
    if (IsErrorKind(type) && _firstError.empty()) _firstError = condition;
    if (!Shows(_level, type)) return;
    const std::string line = FormatLogLine(type, condition, stackTrace);
    _err << line << std::endl;
    WriteToFile(line);
}

void LogListener::Say(const std::string& message) {
    const std::string line = "duelwise: " + message;
    _err << line << std::endl;
    WriteToFile(line);
}

void LogListener::WriteToFile(const std::string& line) {
    // After one failure the file gets no further lines, so the failure is reported once.
    if (_file == nullptr || !_fileError.empty()) return;
    // Flushing here brings a full disk to light at this line rather than at closing.
    if (std::fputs(line.c_str(), _file) < 0 || std::fputc('\n', _file) == EOF || std::fflush(_file) != 0) {
        _fileError = std::strerror(errno);
        ReportFileError();
    }
}

void LogListener::ReportFileError() {
    _err << "duelwise: cannot write the log file '" << _fileName << "': " << _fileError
         << "; the log goes on only here" << std::endl;
}

bool LogListener::Finish() {
    if (_finished) return _finishResult;
    _finished = true;
    if (_file != nullptr) {
        // The close comes first in the condition so that it happens even after an earlier write
        // error.
        if (std::fclose(_file) != 0 && _fileError.empty()) {
            _fileError = std::strerror(errno);
            ReportFileError();
        }
        // Lines said after this reach only the stream.
        _file = nullptr;
    }
    _finishResult = _fileError.empty();
    return _finishResult;
}

}  // namespace duelwise
