#pragma once
// The engine's log: every message has a severity, reaches the log-message
// event and, unless switched off, the default console logger.
#include <cstdint>
#include <exception>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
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
    // Writes a message of type Log, Warning, Error or Assert, tied to `context` when given.
    static void Info(std::string_view message, const Object* context = nullptr);
    static void Warning(std::string_view message, const Object* context = nullptr);
    static void Error(std::string_view message, const Object* context = nullptr);
    static void Assert(std::string_view message, const Object* context = nullptr);
    // Reports an exception: the condition is "<type>: <what>", the stack trace names the
    // type (and `where`, when given).
    static void Exception(const std::exception& error, const Object* context = nullptr, std::string_view where = {});
    // The same for a caught exception of any type; one not derived from std::exception is
    // reported as "Unknown exception". A null pointer reports nothing.
    static void Exception(std::exception_ptr error, const Object* context = nullptr, std::string_view where = {});
    // Delivers one message to the console (when on) and to every handler added before this
    // call; handlers added or removed meanwhile do not change who hears this message.
    static void Write(LogType type, std::string_view message, std::string_view stackTrace = {},
                      const Object* context = nullptr);

    // Subscribes to the log-message event; returns an id for `RemoveHandler`. A handler
    // that throws is skipped for that message; the others still hear it.
    static int AddHandler(LogHandler handler);
    // Unsubscribes; an unknown id is ignored.
    static void RemoveHandler(int id);
    static std::size_t HandlerCount();

    // The default console logger (stdout for Log messages, stderr for the rest); on by default.
    static void SetConsoleEnabled(bool enabled);
    static bool ConsoleEnabled();
};

// Calls `f()` for a caller that must go on whatever it does (hooks, listeners, callbacks,
// clean-up in destructors): anything it throws goes no further and is reported by
// Log::Exception, tied to `context` and naming `where` in the stack trace, so every such
// report reads the same. True when `f` returned normally.
template <class F>
bool LogIfThrows(F&& f, const Object* context = nullptr, std::string_view where = {}) {
    try {
        std::forward<F>(f)();
        return true;
    } catch (...) {
        Log::Exception(std::current_exception(), context, where);
        return false;
    }
}

}  // namespace eng
