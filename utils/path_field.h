#pragma once
// Reading a content field that names an object below the component's own.
// API: ReadPathField(fields, key) -> the path ("" when absent)
#include <string>
#include <string_view>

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

}  // namespace Nimbrel::Gui
