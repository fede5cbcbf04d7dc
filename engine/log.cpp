/*
 * Builds a severity, a text and a stack trace for each report, prints them and hands them to the
 * subscribed handlers. The shorthand calls and both Exception overloads end in Write, where all
 * output happens. The handler list, the next id and the console switch sit in one process-wide
 * state that no lock guards, so calls from two threads at once would race.
 */
#include "engine/log.h"

#include <cstdio>
#include <exception>
#include <utility>

#include "engine/object.h"
#include "engine/type_name.h"

namespace eng {
namespace {

struct LogState {
    std::vector<std::pair<int, LogHandler>> handlers;
    int nextId = 1;
    bool console = true;
};

// Built on first use, so code that logs while other statics are still being initialised finds a
// ready state.
LogState& State() {
    static LogState state;
    return state;
}

}  // namespace

std::string LogTypeName(LogType type) {
    switch (type) {
        case LogType::Error: return "Error";
        case LogType::Assert: return "Assert";
        case LogType::Warning: return "Warning";
        case LogType::Log: return "Log";
        case LogType::Exception: return "Exception";
    }
    // A value cast from outside the enumeration still prints: 7 gives "7".
    return std::to_string(static_cast<std::int32_t>(type));
}

void Log::Info(std::string_view message, const Object* context) { Write(LogType::Log, message, {}, context); }
void Log::Warning(std::string_view message, const Object* context) { Write(LogType::Warning, message, {}, context); }
void Log::Error(std::string_view message, const Object* context) { Write(LogType::Error, message, {}, context); }
void Log::Assert(std::string_view message, const Object* context) { Write(LogType::Assert, message, {}, context); }

void Log::Exception(const std::exception& error, const Object* context, std::string_view where) {
    // std::exception is polymorphic, so typeid gives the thrown type and not the base. A
    // std::runtime_error("x") with `where` "Load" has a condition ending in ": x" and a trace of
    // the type's name, then "  in Load" on its own line.
    std::string type = TypeName(typeid(error));
    std::string trace = type;
    if (!where.empty()) trace += "\n  in " + std::string(where);
    Write(LogType::Exception, type + ": " + error.what(), trace, context);
}

void Log::Exception(std::exception_ptr error, const Object* context, std::string_view where) {
    if (!error) return;
    try {
        // Throwing it again is the standard way to get at what an exception_ptr holds; the catch
        // clauses then sort it by type.
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        Exception(e, context, where);
    } catch (...) {
        // No type name can be had here, so the trace holds `where` alone or stays empty.
        std::string trace = where.empty() ? std::string() : "  in " + std::string(where);
        Write(LogType::Exception, "Unknown exception (not derived from std::exception)", trace, context);
    }
}

void Log::Write(LogType type, std::string_view message, std::string_view stackTrace, const Object* context) {
    auto& state = State();
    // A string_view need not end in a null character, which %s relies on, and handlers take
    // std::string; one copy serves both.
    std::string condition(message);
    std::string trace(stackTrace);
    if (state.console) {
        FILE* out = (type == LogType::Log) ? stdout : stderr;
        if (context != nullptr) {
            std::fprintf(out, "[%s] %s (%s)\n", LogTypeName(type).c_str(), condition.c_str(), context->Name().c_str());
        } else {
            std::fprintf(out, "[%s] %s\n", LogTypeName(type).c_str(), condition.c_str());
        }
    }
    // A handler may add or remove handlers; walk a snapshot so it cannot disturb this message.
    auto handlers = state.handlers;
    for (auto& [id, handler] : handlers) {
        try {
            handler(condition, trace, type);
        } catch (...) {
            // A failing listener must never take the log down with it.
        }
    }
}

int Log::AddHandler(LogHandler handler) {
    auto& state = State();
    state.handlers.emplace_back(state.nextId, std::move(handler));
    // Returns the id just stored, then steps on: the first handler gets 1, the next 2. Removal
    // does not give ids back, so an old id cannot hit a newer handler.
    return state.nextId++;
}

void Log::RemoveHandler(int id) {
    auto& handlers = State().handlers;
    std::erase_if(handlers, [id](const auto& entry) { return entry.first == id; });
}

std::size_t Log::HandlerCount() { return State().handlers.size(); }
void Log::SetConsoleEnabled(bool enabled) { State().console = enabled; }
bool Log::ConsoleEnabled() { return State().console; }

}  // namespace eng
