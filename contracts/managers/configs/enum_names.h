#pragma once
// The names the configuration's enumerations are written with in content files, and
// reading them: "type": "ButtonClick" rather than a bare number an author cannot check.
#include <array>
#include <string>
#include <string_view>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/content/content_location.h"
#include "engine/content/field_types.h"
#include "contracts/managers/configs/quality_config.h"
#include "contracts/managers/configs/sound_config.h"

namespace Nimbrel::HyperCasualTemplate::Configs {

// Specialised for every enumeration read from content: `kValues` lists (name, value).
template <class E>
struct EnumNames;

template <>
struct EnumNames<Managers::SoundType> {
    using E = Managers::SoundType;
    static constexpr std::array<std::pair<std::string_view, E>, 5> kValues{{
        {"LevelComplete", E::LevelComplete},
        {"LevelFailed", E::LevelFailed},
        {"ButtonClick", E::ButtonClick},
        {"FlipperClick", E::FlipperClick},
        {"CollisionSound", E::CollisionSound},
    }};
};
template <>
struct EnumNames<Managers::MusicType> {
    static constexpr std::array<std::pair<std::string_view, Managers::MusicType>, 1> kValues{{
        {"Default", Managers::MusicType::Default},
    }};
};
template <>
struct EnumNames<GameGraphics::Quality> {
    using E = GameGraphics::Quality;
    static constexpr std::array<std::pair<std::string_view, E>, 4> kValues{{
        {"Low", E::Low}, {"Medium", E::Medium}, {"High", E::High}, {"Ultra", E::Ultra},
    }};
};
template <>
struct EnumNames<GameGraphics::GeneralDownsample> {
    using E = GameGraphics::GeneralDownsample;
    static constexpr std::array<std::pair<std::string_view, E>, 3> kValues{{
        {"Native", E::Native}, {"Downsample2x2", E::Downsample2x2}, {"Downsample4x4", E::Downsample4x4},
    }};
};
template <>
struct EnumNames<GameGraphics::AntiAliasing> {
    using E = GameGraphics::AntiAliasing;
    static constexpr std::array<std::pair<std::string_view, E>, 4> kValues{{
        {"None", E::None},
        {"Multisampling2x", E::Multisampling2x},
        {"Multisampling4x", E::Multisampling4x},
        {"Multisampling8x", E::Multisampling8x},
    }};
};
template <>
struct EnumNames<GameGraphics::TargetFps> {
    using E = GameGraphics::TargetFps;
    static constexpr std::array<std::pair<std::string_view, E>, 2> kValues{{{"Fps30", E::Fps30}, {"Fps60", E::Fps60}}};
};

template <class E>
concept NamedEnum = requires { EnumNames<E>::kValues; };

// The name of `value`, or its number when it is outside the enumeration (a cast of a
// stored number), so a message still says what it was.
template <NamedEnum E>
std::string EnumName(E value) {
    for (const auto& [name, v] : EnumNames<E>::kValues) {
        if (v == value) return std::string(name);
    }
    return std::to_string(static_cast<long long>(value));
}

// "A, B, C": the names an author may write.
template <NamedEnum E>
std::string EnumNameList() {
    std::string list;
    for (const auto& [name, v] : EnumNames<E>::kValues) {
        if (!list.empty()) list += ", ";
        list += name;
    }
    return list;
}

}  // namespace Nimbrel::HyperCasualTemplate::Configs

// Lets FieldReader read the enumerations by name:
// "unknown value 'Fps45'; use one of Fps30, Fps60".
template <Nimbrel::HyperCasualTemplate::Configs::NamedEnum E>
struct eng::FieldType<E> {
    static E Read(const nlohmann::json& value, const eng::ContentLocation& at) {
        namespace C = Nimbrel::HyperCasualTemplate::Configs;
        if (!value.is_string()) {
            eng::detail::FailExpected(value, at, "one of " + C::EnumNameList<E>());
        }
        const auto& text = value.get_ref<const std::string&>();
        for (const auto& [name, v] : C::EnumNames<E>::kValues) {
            if (name == text) return v;
        }
        at.Fail("unknown value '" + text + "'; use one of " + C::EnumNameList<E>());
    }
};
