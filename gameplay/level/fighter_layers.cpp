/*
 * Gives the two fighter layers fixed slots, 8 and 9, in the engine's table.
 */
#include "gameplay/level/fighter_layers.h"

#include "engine/layers.h"

namespace Nimbrel::HyperCasualTemplate {

void DefineFighterLayers() {
    eng::Layers::Define(kPlayerLayerSlot, kPlayerLayer);
    eng::Layers::Define(kEnemyLayerSlot, kEnemyLayer);
}

}  // namespace Nimbrel::HyperCasualTemplate
