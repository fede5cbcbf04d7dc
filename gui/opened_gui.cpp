/*
 * Keeps class names newest first, dropping the oldest beyond Capacity.
 */
#include "gui/opened_gui.h"

namespace Nimbrel::Gui {

void OpenedGui::Add(std::string className) {
    _names.insert(_names.begin(), std::move(className));
    if (_names.size() > Capacity) _names.pop_back();
}

}  // namespace Nimbrel::Gui
