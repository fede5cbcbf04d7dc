/*
 * Carries out cheats on the data and game objects the caller passes in, and keeps no state of its
 * own.
 */
#include "screens/dev_cheats.h"

#include "contracts/gameplay/c_game.h"
#include "contracts/managers/c_data.h"
#include "engine/log.h"
#include "engine/platform/driver.h"

namespace Nimbrel::HyperCasualTemplate::Gui::DevCheats {

void JumpLevel(Managers::CData& data, CGame& game, int by) {
    // The new number is stored before the restart, because RestartLevel is given only a flag and
    // no level number.
    data.CurrentLevelNumber = data.CurrentLevelNumber.Value() + by;
    game.RestartLevel.Execute(true);
}

void ResetDataAndQuit(Managers::CData& data) {
    data.ResetData.Execute();
    if (auto* driver = eng::Driver::TryCurrent()) {
        driver->RequestQuit();
    } else {
        eng::Log::Warning("[DevCheats] The data was reset, but no driver runs to end the game: restart it by hand");
    }
}

GameGraphics::Quality NextQuality(GameGraphics::Quality current) {
    using GameGraphics::Quality;
    // Relies on the enumerators running consecutively from Low to Ultra: Ultra + 1 leaves the
    // range and becomes Low.
    const auto next = static_cast<std::int32_t>(current) + 1;
    // A value outside the enumeration starts the cycle again rather than leaving it.
    if (next < static_cast<std::int32_t>(Quality::Low) || next > static_cast<std::int32_t>(Quality::Ultra)) {
        return Quality::Low;
    }
    return static_cast<Quality>(next);
}

}  // namespace Nimbrel::HyperCasualTemplate::Gui::DevCheats
