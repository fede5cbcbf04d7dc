/*
 * Defines the name functions declared in the sound and quality headers by passing each value to
 * the EnumName template, so those headers need not include the name tables.
 */
#include "contracts/managers/configs/enum_names.h"

namespace Nimbrel::HyperCasualTemplate::Managers {

std::string SoundTypeName(SoundType type) { return Configs::EnumName(type); }
std::string MusicTypeName(MusicType type) { return Configs::EnumName(type); }

}  // namespace Nimbrel::HyperCasualTemplate::Managers

namespace Nimbrel::GameGraphics {

// QualityConfig::Find uses this result as its key, so it must match the dictionary's spelling.
std::string QualityName(Quality value) { return HyperCasualTemplate::Configs::EnumName(value); }
std::string GeneralDownsampleName(GeneralDownsample value) { return HyperCasualTemplate::Configs::EnumName(value); }
std::string AntiAliasingName(AntiAliasing value) { return HyperCasualTemplate::Configs::EnumName(value); }
std::string TargetFpsName(TargetFps value) { return HyperCasualTemplate::Configs::EnumName(value); }

}  // namespace Nimbrel::GameGraphics
