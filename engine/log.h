#pragma once
// The engine's log: every message has a severity, reaches the log-message
// event and, unless switched off, the default console logger.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class Object;

// Severity of a log message; the numbers are part of stored and printed forms.
enum class LogType : std::int32_t { Error = 0, Assert = 1, Warning = 2, Log = 3, Exception = 4 };

// The name of a severity, or its number for values outside the enumeration.
std::string LogTypeName(LogType type);

// Handler of the log-message event: (message text, stack trace, severity).
using LogHandler = std::function<void(const std::string& condition, const std::string& stackTrace, LogType type)>;

// Process-wide engine log. Main thread only, like the rest of the engine.
class Log {
public:
    static void Info(std::string_view message, const Object* context = nullptr);
    static void Warning(std::string_view message, const Object* context = nullptr);
    static void Error(std::string_view message, const Object* context = nullptr);
    static void Assert(std::string_view message, const Object* context = nullptr);
    // Reports an exception; `what` is its text, the stack trace carries its type.
    static void Exception(const std::exception& error, const Object* context = nullptr);
    static void Write(LogType type, std::string_view message, std::string_view stackTrace = {},
                      const Object* context = nullptr);

    // Subscribes to the log-message event; returns an id for `RemoveHandler`.
    static int AddHandler(LogHandler handler);
    static void RemoveHandler(int id);
    static std::size_t HandlerCount();

    // The default console logger (stderr); on by default.
    static void SetConsoleEnabled(bool enabled);
    static bool ConsoleEnabled();
};

}  // namespace eng
