#include "engine/ui/element_painter.h"

#include <exception>

#include "engine/log.h"
#include "engine/render/renderer.h"
#include "engine/ui/object_path.h"

namespace eng::ui {

void ElementPainter::Draw(const std::vector<UiElement>& elements, render::Renderer& renderer, SpriteCache& sprites) {
    for (const UiElement& element : elements) {
        if (!(element.at.alpha > 0)) continue;
        // Set for every element: a graphic may leave a clip of its own behind.
        renderer.SetClip(element.at.clip);
        try {
            element.graphic->Draw(renderer, sprites, element.at);
        } catch (const std::exception& e) {
            const std::string message =
                "UI graphic on '" + ObjectPath(element.graphic->GameObject()) + "' cannot be drawn: " + e.what();
            // Drawn every frame: one line per distinct failure keeps the log readable.
            if (_reported.insert(message).second) Log::Error(message, element.graphic);
        }
    }
}

}  // namespace eng::ui
