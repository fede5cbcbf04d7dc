/*
 * Captures engine log messages into one process-wide buffer. Init subscribes HandleLog to the
 * engine log, and a message that passes the filter goes to the front of an ExtendedStack, which
 * drops its oldest entry when full. The buffer, the subscription id and a weak reference to the
 * component sit in one static CaptureState, so destroying the scene object ends capturing but
 * leaves the captured messages readable.
 */
#include "utils/nimbrel_log.h"

#include "engine/scene_object.h"

namespace Nimbrel::Utils {
namespace {

struct CaptureState {
    std::unique_ptr<ExtendedStack<NimbrelLog::Message>> messages;
    int handlerId = 0;  // 0: not subscribed
    eng::WeakRef<NimbrelLog> instance;
};

CaptureState& State() {
    static CaptureState state;
    return state;
}

ExtendedStack<NimbrelLog::Message>& Buffer() {
    auto& messages = State().messages;
    if (!messages) messages = std::make_unique<ExtendedStack<NimbrelLog::Message>>(NimbrelLog::c_BufferSize);
    return *messages;
}

const char* ColourOf(eng::LogType type) {
    switch (type) {
        case eng::LogType::Error:
        case eng::LogType::Exception: return "red";
        case eng::LogType::Warning: return "yellow";
        case eng::LogType::Assert:
        case eng::LogType::Log: break;
    }
    return "gray";
}

}  // namespace

std::string NimbrelLog::Message::ToString() const {
    return "[" + eng::LogTypeName(_type) + "] " + _condition + " : " + _stackTrace;
}

std::string NimbrelLog::Message::ToColoredString() const {
    return std::string("<color=") + ColourOf(_type) + ">" + ToString() + "</color>";
}

NimbrelLog::~NimbrelLog() = default;

void NimbrelLog::Init() {
    auto& state = State();
    // The reference is weak: once the scene object is gone it tests as empty, and a repeated Init
    // builds a new one.
    if (!state.instance) {
        auto& object = eng::SceneObject::Create("NimbrelLog [Created in runtime]");
        state.instance = &object.AddComponent<NimbrelLog>();
        object.MarkDontDestroyOnLoad();
    }
    Buffer();
    SetHandlingEnabled(true);
    LogFilter = eng::LogType::Error;
    GUIEnabled = false;
    eng::Log::SetConsoleEnabled(false);
}

void NimbrelLog::SetHandlingEnabled(bool value) {
    HandlingEnabled = value;
    auto& state = State();
    // The id is zeroed as it is handed over, so a second call with false finds nothing to remove.
    if (state.handlerId != 0) eng::Log::RemoveHandler(std::exchange(state.handlerId, 0));
    if (HandlingEnabled) state.handlerId = eng::Log::AddHandler(&NimbrelLog::HandleLog);
}

void NimbrelLog::HandleLog(const std::string& condition, const std::string& stackTrace, eng::LogType type) {
    // Exceptions are tested first and so pass whatever LogFilter holds; other types are dropped
    // when their number is above the filter's.
    if (type != eng::LogType::Exception &&
        static_cast<std::int32_t>(LogFilter) < static_cast<std::int32_t>(type)) {
        return;
    }
    try {
        Buffer().Push(Message(type, condition, stackTrace));
    } catch (...) {
        // Out of memory while logging: the message is lost, the game goes on.
    }
}

void NimbrelLog::Clear() {
    // Bypasses Buffer(), so clearing before anything was captured creates no buffer and
    // CurrentMessages stays null.
    if (auto& messages = State().messages) messages->Clear();
}

void NimbrelLog::RemoveAll(const std::function<bool(const Message&)>& predicate) {
    if (auto& messages = State().messages) messages->RemoweAll(predicate);
}

const ExtendedStack<NimbrelLog::Message>* NimbrelLog::CurrentMessages() { return State().messages.get(); }

NimbrelLog* NimbrelLog::Instance() { return State().instance.Get(); }

void NimbrelLog::OnDestroy() { SetHandlingEnabled(false); }

}  // namespace Nimbrel::Utils
