#pragma once
// The cheats the developer panel and the developer console share.
#include "contracts/managers/configs/quality_config.h"

namespace Nimbrel::HyperCasualTemplate {
class CGame;
namespace Managers {
class CData;
}
}  // namespace Nimbrel::HyperCasualTemplate

namespace Nimbrel::HyperCasualTemplate::Gui::DevCheats {

// Moves the stored level number by `by` (unbounded: previous from level 0 writes -1),
// then has the game load the level of the new number (RestartLevel with true).
void JumpLevel(Managers::CData& data, CGame& game, int by);

// The quality level after `current`; the last wraps to the first.
GameGraphics::Quality NextQuality(GameGraphics::Quality current);

}  // namespace Nimbrel::HyperCasualTemplate::Gui::DevCheats

namespace Nimbrel::HyperCasualTemplate::Gui::DevCheats {

// Deletes every stored key (CData.ResetData), then ends the game after this frame, so the
// next start is a first run rather than a mix of the wiped store and what is in memory.
void ResetDataAndQuit(Managers::CData& data);

}  // namespace Nimbrel::HyperCasualTemplate::Gui::DevCheats
