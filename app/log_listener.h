#pragma once
// The executable's way of showing the engine log to the person who runs the game. The
// engine's own console logger stays off (the log capture switches it off at start-up);
// this listener prints the messages at or above a level to standard error, and to a log
// file when one was asked for.
#include <cstdio>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "engine/log.h"

namespace duelwise {

// How much of the log reaches the person: errors (Error, Assert, Exception), warnings as
// well, everything (info messages too), or nothing.
enum class LogLevel { Off, Error, Warning, Info };

// "error", "warning", "info" or "off" (exactly so), else nullopt.
std::optional<LogLevel> ParseLogLevel(std::string_view text);
// Whether a message of `type` is shown at `level`. Values outside the log's types count
// as errors: a message of unknown kind is not to be hidden.
bool Shows(LogLevel level, eng::LogType type);
// One line as printed: "duelwise: error: <message>", "duelwise: warning: …", "duelwise: …"
// for an info message; a stack trace, when there is one, follows on its own lines.
std::string FormatLogLine(eng::LogType type, const std::string& message, const std::string& stackTrace);

// Subscribed to the engine log while it lives; main thread only, like the log. Also turns
// the engine's console logger off for its lifetime (and back as it was), so no message is
// printed twice before the log capture has done so. Each line is flushed as it is written,
// so a crash keeps what came before it.
class LogListener {
public:
    // `err` must outlive the listener. `logFile`, when not null, is an open file that the
    // listener writes the same lines to and closes at the end (see Finish).
    LogListener(LogLevel level, std::ostream& err, std::FILE* logFile = nullptr, std::string logFileName = {});
    ~LogListener();
    LogListener(const LogListener&) = delete;
    LogListener& operator=(const LogListener&) = delete;

    // The first error-kind message of the log since the listener was made, shown or not;
    // empty when there was none. A failed start-up reports it as its cause.
    const std::string& FirstError() const { return _firstError; }

    // The executable's own message (a fatal error, a failed write): "duelwise: <message>"
    // on `err` and in the log file, whatever the level, since it is not a log message.
    void Say(const std::string& message);

    // Closes the log file. Returns false when a line could not be written to it (a full
    // disk) or it could not be closed: the run then did not do all it was asked. The first
    // such failure is said on `err` when it happens, naming the file and the reason; later
    // lines go on reaching `err`. Later calls return the same answer.
    bool Finish();

private:
    void Hear(const std::string& condition, const std::string& stackTrace, eng::LogType type);
    void WriteToFile(const std::string& line);
    void ReportFileError();

    LogLevel _level;
    std::ostream& _err;
    std::FILE* _file;
    std::string _fileName;
    std::string _fileError;  // the system's reason of the first failed write to the file
    std::string _firstError;
    int _handler = 0;
    bool _consoleWas = false;
    bool _finished = false;
    bool _finishResult = true;
};

}  // namespace duelwise
