/*
 * Reads the input queue only while processing is enabled, so a press made meanwhile is dropped,
 * not delivered later.
 */
#include "gui/back_button_listener.h"

#include "engine/platform/input_queue.h"
#include "engine/platform/key.h"

namespace Nimbrel::Gui {

void BackButtonListener::Update() {
    if (_disableProcessing) return;
    const auto* input = eng::InputQueue::TryCurrent();
    if (input != nullptr && input->KeyWentDown(eng::Key::Escape)) _onBackButton.Emit(eng::rx::Unit{});
}

}  // namespace Nimbrel::Gui
