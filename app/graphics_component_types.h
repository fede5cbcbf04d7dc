#pragma once
// The graphics quality layer's content fields: the quality manager's rating thresholds
// and the QualityDependent component type.

namespace eng {
class FieldReader;
}
namespace Nimbrel::GameGraphics {
class QualityManager;
}

namespace duelwise {

// "lowMaxScores", "mediumMaxScores", "highMaxScores": each optional (the manager's
// defaults), together rising from Low to High.
void ReadQualityManagerFields(Nimbrel::GameGraphics::QualityManager& manager, const eng::FieldReader& fields);

// Registers "QualityDependent": "minQualityIndex", "heavyScript" ({"object": path,
// "type": component type}) and "heavyObjects" (paths), all below its object.
void RegisterQualityDependentComponentType();

}  // namespace duelwise
