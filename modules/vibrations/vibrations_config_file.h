#pragma once
// Reading the vibrations configuration from its content file.
#include <filesystem>

#include "modules/vibrations/vibrations_config.h"

namespace Corvane::Common::Modules::Vibrations {

// Reads `file` ({"Vibrations": [{"id": 0, "description": "...", "type": "Click"}]}).
// "id" is required; "description" defaults to "" and "type" to "Click". Throws
// eng::ContentError naming the file and field for a missing or unreadable file, a
// wrong type, an unknown field, an unknown pattern name or an id given twice.
VibrationsConfig LoadVibrationsConfig(const std::filesystem::path& file);

}  // namespace Corvane::Common::Modules::Vibrations
