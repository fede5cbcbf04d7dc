#pragma once
// The two bosses: bigger figures with the fighter's part names, so its clips play on them.
#include "tools/model_synth/model.h"

namespace models {

// About 2.15 m, barrel-chested, long heavy arms, iron bracers and a belt.
Model BuildBrute();
// About 2.0 m, in armour: a closed helm with a visor slit, pauldrons, a gold belt.
Model BuildKnight();

}  // namespace models
