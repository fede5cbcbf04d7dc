#include "gui/gui_type.h"

namespace Nimbrel::Gui {

std::string GuiType::ShortNameOf(const std::string& fullName) {
    const auto cut = fullName.rfind("::");
    return cut == std::string::npos ? fullName : fullName.substr(cut + 2);
}

}  // namespace Nimbrel::Gui
