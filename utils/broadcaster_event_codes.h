#pragma once
// The event codes the game raises through the broadcaster.
#include <cstdint>

namespace Nimbrel::Utils {

// Integer constants, one per event; a plain class so the codes read
// BroadcasterEventCodes::LoadingQueueFinished.
class BroadcasterEventCodes {
public:
    // The loading screen's start-up queue has completed and the fade-in is done; raised
    // on the default collection with empty arguments. The game manager shows the lobby.
    static constexpr std::int32_t LoadingQueueFinished = -1;
    // A manager cannot start and will never register its contract (the player's data
    // cannot be read, say); raised on the default collection with two strings, the
    // manager's name and the reason. The start-up fails with the reason instead of
    // waiting for that contract for ever.
    static constexpr std::int32_t ManagerFailed = -2;
};

}  // namespace Nimbrel::Utils
