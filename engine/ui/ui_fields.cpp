/*
 * Reads UI values from JSON content and checks them at once, so a bad value is reported with its
 * place in the content. The field readers fetch an optional value by key, test it and fail at that
 * key's location. Colours take hex text or an array of unit floats, and both end as one
 * four-channel colour. Nothing after a failed check handles the bad value, so the code relies on
 * the failing calls not returning.
 */
#include "engine/ui/ui_fields.h"

#include <cctype>
#include <sstream>

#include "engine/ui/object_path.h"
#include "engine/ui/ui_color.h"

namespace eng {
namespace {
constexpr const char* kColorForms = "a colour: \"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b] / [r, g, b, a] with each 0…1";

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    // tolower is undefined for negative values, which a plain char can hold, hence the unsigned
    // cast.
    const char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (lower >= 'a' && lower <= 'f') return lower - 'a' + 10;
    return -1;
}
}  // namespace

render::Color FieldType<render::Color>::Read(const nlohmann::json& value, const ContentLocation& at) {
    if (value.is_string()) {
        const auto text = value.get<std::string>();
        if ((text.size() == 7 || text.size() == 9) && text[0] == '#') {
            // Alpha starts at 255, so the seven-character form, which never writes it, comes out
            // opaque.
            std::uint8_t channels[4] = {0, 0, 0, 255};
            bool digits = true;
            // Each step reads one pair of digits after the '#': in "#FF8000", i = 3 reads "80",
            // giving 8 * 16 + 0 = 128 for channel 1.
            for (std::size_t i = 1; i + 1 < text.size(); i += 2) {
                const int hi = HexDigit(text[i]), lo = HexDigit(text[i + 1]);
                // One bad digit keeps this false for the rest of the text, so a -1 never enters
                // the sum below.
                digits = digits && hi >= 0 && lo >= 0;
                if (digits) channels[(i - 1) / 2] = static_cast<std::uint8_t>(hi * 16 + lo);
            }
            if (digits) return {channels[0], channels[1], channels[2], channels[3]};
        }
        detail::FailExpected(value, at, kColorForms);
    }
    if (!value.is_array() || (value.size() != 3 && value.size() != 4)) detail::FailExpected(value, at, kColorForms);
    float channels[4] = {0, 0, 0, 1};
    for (std::size_t i = 0; i < value.size(); ++i) {
        const float c = FieldType<float>::Read(value[i], at.Index(i));
        if (c < 0 || c > 1) at.Index(i).Fail("a colour channel must be 0…1, found " + value[i].dump());
        channels[i] = c;
    }
    return ui::ColorFromUnit(channels[0], channels[1], channels[2], channels[3]);
}

namespace ui {

std::string Describe(const ContentLocation& at) { return at.file + ": " + at.path; }

float ReadBetween(const FieldReader& fields, std::string_view key, float fallback, float min, float max) {
    const float value = fields.Optional<float>(key, fallback);
    // Both ends are allowed. The fallback is tested too, so a default outside the range fails even
    // when the key is absent.
    if (value < min || value > max) {
        std::ostringstream problem;
        problem << "must be " << min << "…" << max << ", found " << value;
        fields.LocationOf(key).Fail(problem.str());
    }
    return value;
}

void ReadEnabledField(Behaviour& behaviour, const FieldReader& f) { behaviour.SetEnabled(f.Optional<bool>("enabled", true)); }

std::string ReadPath(const FieldReader& f, std::string_view key) {
    auto path = f.Optional<std::string>(key, "");
    if (!IsRelativePath(path)) {
        f.LocationOf(key).Fail("'" + path + "' is not a path below this object: write child names joined by '/', "
                               "like \"Background/Checkmark\", or \"\" for this object");
    }
    return path;
}

}  // namespace ui
}  // namespace eng
