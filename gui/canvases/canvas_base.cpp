/*
 * Ties a canvas object to its own components and fits its scale to the screen. Awake stores weak
 * references to the rectangle, scaler and canvas; Start then reads the scaler back and sets its
 * factor, so Awake must come first for the scaling to happen. The screen queries work without
 * either call, and report a missing screen as an empty optional.
 */
#include "gui/canvases/canvas_base.h"

#include "engine/platform/driver.h"
#include "engine/render/renderer.h"
#include "engine/scene_object.h"
#include "engine/ui/ui_system.h"
#include "utils/nimbrel_log.h"

namespace Nimbrel::Gui::Canvases {

std::optional<int> CanvasBase::ScreenWidthPixels() {
    if (auto* ui = eng::ui::UiSystem::TryCurrent()) return ui->ScreenSize().width;
    if (auto* driver = eng::Driver::TryCurrent()) return driver->GetRenderer().OutputSize().width;
    return std::nullopt;
}

std::optional<eng::render::Rect> CanvasBase::CanvasRect() const {
    auto* rect = CanvasRectTransform();
    if (rect == nullptr || eng::ui::UiSystem::TryCurrent() == nullptr) return std::nullopt;
    return rect->ScreenRect();
}

// All three references are stored before the scaler check, so a canvas without a scaler still
// answers CanvasObject and CanvasRectTransform.
void CanvasBase::Awake() {
    auto& object = GameObject();
    _canvasTransform = object.GetComponent<eng::RectTransform>();
    _canvasScaler = object.GetComponent<eng::ui::CanvasScaler>();
    _canvas = object.GetComponent<eng::ui::Canvas>();
    if (_canvasScaler.Get() == nullptr) {
        Nimbrel::Utils::NimbrelLog::LogError("No CanvasScaler found", &object);
        return;
    }
    object.MarkDontDestroyOnLoad();
}

glm::vec2 CanvasBase::ScalerReferenceResolution() const {
    // Awake may not have run yet (an inactive canvas): look again.
    const auto* scaler = CanvasScaler();
    if (scaler == nullptr) scaler = GameObject().GetComponent<eng::ui::CanvasScaler>();
    if (scaler == nullptr) {
        Nimbrel::Utils::NimbrelLog::LogError("No CanvasScaler found", this);
        return glm::vec2(0.0f);
    }
    return scaler->ReferenceResolution();
}

void CanvasBase::Start() {
    auto* scaler = CanvasScaler();
    // A scaler in another scale mode keeps its own factor.
    if (scaler == nullptr || scaler->UiScaleMode() != eng::ui::ScaleMode::ConstantPixelSize) return;
    const auto width = ScreenWidthPixels();
    if (!width || *width <= 0) {
        Nimbrel::Utils::NimbrelLog::LogWarning(
            "The GUI canvas found no screen to scale to (no UI system or driver running); its scale factor stays " +
                std::to_string(scaler->ScaleFactor()),
            this);
        return;
    }
    // A screen 540 pixels wide gives 0.5, one of 1440 gives about 1.33; the height plays no part.
    scaler->SetScaleFactor(static_cast<float>(*width) / kReferenceWidth);
}

}  // namespace Nimbrel::Gui::Canvases
