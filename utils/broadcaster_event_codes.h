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
};

}  // namespace Nimbrel::Utils
