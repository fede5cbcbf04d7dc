#include "core/misc/debug_tools.h"

#include <string>
#include <utility>

namespace Corvane::Common::Misc {

DebugTools::~DebugTools() { StopListening(); }

void DebugTools::OnEnable() {
    if (!forceExecutionInNonDevEnvironment) {
        GameObject().SetActive(false);
        return;
    }
    if (auto* image = crashSignalImage.Get()) image->SetActive(false);
    StopListening();  // one handler however often it is enabled
    _handler = eng::Log::AddHandler(
        [this](const std::string&, const std::string&, eng::LogType type) { HandleLog(type); });
    if (console) {
        if (auto* root = consoleRootObj.Get()) root->SetActive(true);
    }
    if (fps) {
        if (auto* root = fpsRootObj.Get()) root->SetActive(true);
    }
}

void DebugTools::OnDisable() { StopListening(); }

void DebugTools::HandleLog(eng::LogType type) {
    if (type != eng::LogType::Exception) return;
    if (auto* image = crashSignalImage.Get()) {
        image->SetActive(true);
    } else if (auto* root = consoleRootObj.Get()) {
        root->SetActive(true);
    }
}

void DebugTools::StopListening() {
    if (_handler != 0) eng::Log::RemoveHandler(std::exchange(_handler, 0));
}

}  // namespace Corvane::Common::Misc
