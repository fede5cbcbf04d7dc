#pragma once
// Reading a content field that names an object below the component's own.
// API: ReadPathField(fields, key) -> the path ("" when absent)
//      ReadOptionalPathField(fields, key) -> the path, or nullopt when absent
//      ReadPathListField(fields, key) -> the paths (none when absent)
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/field_reader.h"
#include "engine/ui/object_path.h"

namespace Nimbrel::Gui {

// The path at `key` ("" for the object itself, also when absent); anything FindByPath
// cannot read is an error at that field.
inline std::string ReadPathField(const eng::FieldReader& fields, std::string_view key) {
    auto path = fields.Optional<std::string>(key, "");
    if (!eng::ui::IsRelativePath(path)) {
        fields.LocationOf(key).Fail("'" + path +
                                    "' is not a path below this object: write child names joined by '/', like "
                                    "\"Fade\", or \"\" for this object");
    }
    return path;
}

// The path at `key`, checked as above, or nullopt when the key is absent (for references
// whose absence means something other than the object itself).
inline std::optional<std::string> ReadOptionalPathField(const eng::FieldReader& fields, std::string_view key) {
    if (!fields.Has(key)) return std::nullopt;
    return ReadPathField(fields, key);
}

// A list of paths below the object at `key` (empty when absent); each entry is checked
// like a single path field.
inline std::vector<std::string> ReadPathListField(const eng::FieldReader& fields, std::string_view key) {
    std::vector<std::string> paths;
    const nlohmann::json* raw = fields.Raw(key);
    if (raw == nullptr) return paths;
    if (!raw->is_array()) {
        fields.LocationOf(key).Fail("expected a list of paths below this object, like [\"Title\", \"Buttons/Ok\"]");
    }
    for (std::size_t i = 0; i < raw->size(); ++i) {
        const auto& entry = (*raw)[i];
        if (!entry.is_string() || !eng::ui::IsRelativePath(entry.get<std::string>())) {
            fields.LocationOf(key).Index(i).Fail("expected a path below this object: child names joined by '/'");
        }
        paths.push_back(entry.get<std::string>());
    }
    return paths;
}

}  // namespace Nimbrel::Gui
