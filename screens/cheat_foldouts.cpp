/*
 * Registers a loader that reads a CheatFoldouts from JSON, accepting a single field.
 */
#include "screens/cheat_foldouts.h"

#include <memory>

#include "engine/content/field_reader.h"
#include "engine/content/json_file.h"

namespace Nimbrel::HyperCasualTemplate::Gui {

void CheatFoldouts::RegisterLoader() {
    if (eng::Resources::HasLoader<CheatFoldouts>()) return;
    eng::Resources::RegisterLoader<CheatFoldouts>(std::string(kAssetExtension), [](const std::filesystem::path& file) {
        const nlohmann::json json = eng::ReadJsonFile(file);
        const eng::FieldReader fields(json, file.string());
        auto foldouts = std::make_shared<CheatFoldouts>();
        // The field must be present, but an empty array is accepted and replaces whatever the list
        // held before.
        foldouts->unfolded = fields.Required<std::vector<std::string>>("unfolded");
        fields.RejectUnknownFields();
        return foldouts;
    });
}

}  // namespace Nimbrel::HyperCasualTemplate::Gui
