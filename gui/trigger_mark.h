#pragma once
// The marks BaseSceneObject::Trigger broadcasts to every live BaseSceneObject.
// API: enum TriggerMark (global, 32-bit, values fixed: they may be stored or sent).
#include <cstdint>

// Nothing in the game raises or handles a mark yet; the values are kept for game code
// that will (regeneration, pickups, death-screen countdown).
enum class TriggerMark : std::int32_t {
    NoArmor = 0,
    StartRegeneration = 1,
    StopRegeneration = 2,
    FullHp = 3,
    TinPickup = 4,
    HGExplosion = 5,
    DashUse = 6,
    TPSShooting = 7,
    DeathScreenSecondLeft = 8,
    DeathScreenLastSecond = 9,
};
