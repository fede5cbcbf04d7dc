#pragma once
// The game's logging facade. Writing: Log, LogWarning, LogError, the …Format variants
// and LogException go to the engine log, or nowhere when the build turns writes off.
// Capturing: once Init has run, the most severe engine messages are kept in a buffer
// of the last 100, newest first.
#include <array>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/component.h"
#include "engine/log.h"
#include "engine/object.h"
#include "utils/composite_format.h"
#include "utils/extended_stack.h"
#include "utils/text_form.h"

namespace Nimbrel::Utils {

// All state is static, one per process; the component only marks the log's scene object
// and turns handling off when it is destroyed. Main thread only.
class NimbrelLog : public eng::Component {
public:
    // Capacity of the message buffer.
    static constexpr std::int32_t c_BufferSize = 100;
    // Whether the writing half reaches the engine log: the compile definition DW_NIMBREL_LOG
    // (CMake option DUELWISE_DEV_LOG) switches it on; the shipped build leaves it off.
#ifdef DW_NIMBREL_LOG
    static constexpr bool WritesEnabled = true;
#else
    static constexpr bool WritesEnabled = false;
#endif

    // One captured engine message; never changed after construction.
    class Message {
    public:
        Message(eng::LogType type, std::string condition, std::string stackTrace)
            : _type(type), _condition(std::move(condition)), _stackTrace(std::move(stackTrace)) {}

        eng::LogType Type() const { return _type; }
        const std::string& Condition() const { return _condition; }
        const std::string& StackTrace() const { return _stackTrace; }

        // "[{type}] {condition} : {stack trace}"; a type outside the enumeration shows its number.
        std::string ToString() const;
        // "<color={colour}>{ToString()}</color>": red for Error and Exception, yellow for
        // Warning, gray for the rest.
        std::string ToColoredString() const;

        bool operator==(const Message&) const = default;

    private:
        eng::LogType _type;
        std::string _condition;
        std::string _stackTrace;
    };

    // Plain switches: setting them stores the value and does nothing else.
    static inline bool GUIEnabled = false;       // on-screen display; nothing reads it yet
    static inline bool HandlingEnabled = false;  // whether HandleLog is meant to be subscribed
    static inline eng::LogType LogFilter = eng::LogType::Error;  // least severe type still captured

    ~NimbrelLog() override;

    // Start-up, once, before the first message to capture. In this order: creates the
    // scene object "NimbrelLog [Created in runtime]" with this component and keeps it across
    // scene loads (reusing it if it is still there); creates the buffer of c_BufferSize
    // (keeping one that exists); SetHandlingEnabled(true); LogFilter = Error;
    // GUIEnabled = false; switches the engine's console logger off.
    static void Init();

    // Stores `value`, unsubscribes HandleLog from the engine log and, when true, subscribes
    // it again: however often it is called, there is at most one subscription.
    static void SetHandlingEnabled(bool value);
    static void SetLogFilter(eng::LogType type) { LogFilter = type; }

    // The engine log's handler: keeps the message when it is an exception or at least as
    // severe as LogFilter (numerically not above it), as the newest entry. Never throws.
    static void HandleLog(const std::string& condition, const std::string& stackTrace, eng::LogType type);
    // Empties the buffer.
    static void Clear();
    // Removes every message the predicate holds for; an empty predicate empties the buffer.
    void RemoveAll(const std::function<bool(const Message&)>& predicate);
    // The captured messages, newest first; null until Init (or a first capture) made it.
    static const ExtendedStack<Message>* CurrentMessages();
    // The scene object Init made, while it exists.
    static NimbrelLog* Instance();

    // Writes. Each packs its work into an action for CheckLog, so a build with writes off
    // pays only for the action; none of them ever throws.
    template <class T>
        requires(!std::is_convertible_v<const T&, std::string_view>)
    static void Log(const T& value) {
        CheckLog([&] { eng::Log::Info(TextForm(value)); });
    }
    static void Log(std::string_view message) {
        CheckLog([&] { eng::Log::Info(message); });
    }
    static void Log(std::string_view message, const eng::Object* context) {
        CheckLog([&] { eng::Log::Info(message, context); });
    }
    static void LogWarning(std::string_view message, const eng::Object* context = nullptr) {
        CheckLog([&] { eng::Log::Warning(message, context); });
    }
    static void LogError(std::string_view message, const eng::Object* context = nullptr) {
        CheckLog([&] { eng::Log::Error(message, context); });
    }
    // Composite format: "{0}", "{1}" … become the arguments' text forms.
    template <class... Args>
    static void LogFormat(std::string_view format, const Args&... args) {
        CheckLog([&] { eng::Log::Info(Format(format, args...)); });
    }
    template <class... Args>
    static void LogWarningFormat(std::string_view format, const Args&... args) {
        CheckLog([&] { eng::Log::Warning(Format(format, args...)); });
    }
    template <class... Args>
    static void LogErrorFormat(std::string_view format, const Args&... args) {
        CheckLog([&] { eng::Log::Error(Format(format, args...)); });
    }
    static void LogException(const std::exception& exception) {
        CheckLog([&] { eng::Log::Exception(exception); });
    }

    // The build-time gate: runs `action` when WritesEnabled, drops it otherwise. It runs
    // or drops before returning, so actions may capture by reference.
    static void CheckLog(const std::function<void()>& action) { CheckLogAs<WritesEnabled>(action); }
    // The gate for a given switch, so both behaviours can be exercised in one build.
    template <bool Enabled>
    static void CheckLogAs(const std::function<void()>& action) {
        if constexpr (Enabled) {
            if (!action) return;
            try {
                action();
            } catch (...) {
                // A log call never fails and never stops the game.
            }
        }
    }

protected:
    void OnDestroy() override;

private:
    template <class... Args>
    static std::string Format(std::string_view format, const Args&... args) {
        const std::array<std::string, sizeof...(Args)> texts{TextForm(args)...};
        return CompositeFormat(format, texts);
    }
};

}  // namespace Nimbrel::Utils
