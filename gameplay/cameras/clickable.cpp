/*
 * Passes a world pointer click on to OnClick, ignoring the event's data.
 */
#include "gameplay/cameras/clickable.h"

namespace Nimbrel::HyperCasualTemplate {

void Clickable::OnWorldPointerClick(const eng::physics::WorldPointerEventData&) { OnClick.Execute(); }

}  // namespace Nimbrel::HyperCasualTemplate
