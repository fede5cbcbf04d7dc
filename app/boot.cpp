#include "app/boot.h"

#include "engine/render/debug_overlay.h"

namespace duelwise {
namespace {
// Placeholder until the loading queue lands: shows that start-up ran, nothing more.
void StartupPlaceholder(GameContext& context) {
    context.overlay.SetLine(kStartupOverlayKey, "Duelwise — start-up");
}
}  // namespace

void BootStartup(GameContext& context) { StartupPlaceholder(context); }

}  // namespace duelwise
