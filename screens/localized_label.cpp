/*
 * Writes a term's translation into the Label on the same object, at each enable or direct Refresh.
 * Setting a new term or localization does not change the label until the next of these.
 */
#include "screens/localized_label.h"

#include "engine/log.h"
#include "engine/scene_object.h"
#include "engine/ui/label.h"
#include "engine/ui/object_path.h"

namespace Nimbrel::HyperCasualTemplate::Gui {

void LocalizedLabel::Refresh() {
    if (_texts == nullptr || _term.empty()) return;
    auto* label = GameObject().GetComponent<eng::ui::Label>();
    if (label == nullptr) {
        eng::Log::Error("LocalizedLabel on '" + eng::ui::ObjectPath(GameObject()) + "' (term " + _term +
                            ") has no Label on its object: add one beside it",
                        this);
        return;
    }
    label->SetText(_texts->Translate(_term));
}

// Both copies then point to the same localization, which neither owns.
void LocalizedLabel::CopyFrom(const LocalizedLabel& other) {
    _term = other._term;
    _texts = other._texts;
}

}  // namespace Nimbrel::HyperCasualTemplate::Gui
