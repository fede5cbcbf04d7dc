/*
 * Turns the fields of a fighter template into component state. Each component name is registered
 * with a reader that runs over the fields: plain values fall back to what the component already
 * holds, so a field left out keeps its default, while references to other objects go to the
 * component's links together with the member they are meant for. Values out of range are failed at
 * their own place in the content file. The layer names are set up in the same call, ahead of the
 * types.
 */
#include "gameplay/fighter_component_types.h"

#include <string>

#include <glm/gtc/quaternion.hpp>

#include "engine/animator/animator.h"
#include "engine/content/component_registry.h"
#include "engine/layers.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_fields.h"
#include "gameplay/animation_events/animation_info.h"
#include "gameplay/animation_events/character_effects.h"
#include "gameplay/animation_events/disabler.h"
#include "gameplay/animation_events/ragdoll_starter.h"
#include "gameplay/animation_events/rigidbody_params.h"
#include "gameplay/characters/characters_info.h"
#include "gameplay/characters/player_info.h"
#include "gameplay/characters/player_look.h"

namespace Nimbrel::HyperCasualTemplate {
namespace {

// DefineLayer starts its search here, so it never hands out slots 0 to 7.
constexpr int kFirstGameLayer = 8;

// A name already in the table keeps its slot, which makes repeated calls harmless. Otherwise the
// name takes the first unnamed slot from 8 to 31: with all of those free, "Player" gets 8 and
// "Enemy" then gets 9.
void DefineLayer(const std::string& name) {
    if (eng::Layers::NameToLayer(name) >= 0) return;
    for (int layer = kFirstGameLayer; layer < 32; ++layer) {
        if (eng::Layers::LayerToName(layer).empty()) {
            eng::Layers::Define(layer, name);
            return;
        }
    }
}

// Zero passes and -1 is failed at the key's place in the file. The fallback goes through the same
// test, and power shares this limit with the two health fields.
std::int32_t ReadHealth(const eng::FieldReader& f, const char* key, std::int32_t fallback) {
    const int value = f.Optional<int>(key, fallback);
    if (value < 0) f.LocationOf(key).Fail("must be 0 or more");
    return value;
}

// hpBase and HP are independent fields, so setting one in a file does not move the other. For an
// enemy from a spawn point, SpawnZoneInfo::EnterLevel later overwrites both when a level is
// current.
void ReadCharacters(CharactersInfo& info, const eng::FieldReader& f) {
    info.links.Component(f, "anim", info.anim);
    info.hpBase = ReadHealth(f, "hpBase", info.hpBase);
    info.HP = ReadHealth(f, "HP", info.HP);
    info.power = ReadHealth(f, "power", info.power);
    info.nameCharacter = f.Optional<std::string>("nameCharacter", info.nameCharacter);
    info.isBoss = f.Optional<bool>("isBoss", info.isBoss);
    info.isPlayer = f.Optional<bool>("isPlayer", info.isPlayer);
    info.links.Object(f, "canvasBar", info.canvasBar);
    info.links.Component(f, "lineHpBar", info.lineHpBar);
    info.links.Transform(f, "ExplosionHead", info.ExplosionHead);
    info.links.Transforms(f, "SimpleHead", info.SimpleHead);
    info.links.Component(f, "HeadCollider", info.HeadCollider);
}

void ReadPlayer(PlayerInfo& info, const eng::FieldReader& f) {
    info.links.Component(f, "anim", info.anim);
    info.nameCharacter = f.Optional<std::string>("nameCharacter", info.nameCharacter);
    info.isPlayer = f.Optional<bool>("isPlayer", info.isPlayer);
    info.links.Object(f, "canvasBar", info.canvasBar);
    info.links.Component(f, "lineHpBar", info.lineHpBar);
}

void ReadAnimation(AnimationInfo& info, const eng::FieldReader& f) {
    info.links.Components(f, "rb", info.rb);
    // Has no range check, unlike the health values, because negative numbers such as -1 are valid
    // here.
    info._delta = f.Optional<int>("_delta", info._delta);
    info.links.Component(f, "cameraMainAnimator", info.cameraMainAnimator);
    info.links.Transform(f, "tPos", info.tPos);
    info.playerOrEnemy = eng::ui::ReadChoice(
        f, "playerOrEnemy", info.playerOrEnemy,
        {{"Player", AnimationInfo::PlayerOrEnemy::Player}, {"Enemy", AnimationInfo::PlayerOrEnemy::Enemy}});
}

void ReadEffects(CharacterEffects& effects, const eng::FieldReader& f) {
    effects.links.Object(f, "stars", effects.stars);
    effects.links.Objects(f, "splashes", effects.splashes);
}

void ReadRigidbodyParams(RigidbodyParams& params, const eng::FieldReader& f) {
    params.Position = f.Optional<glm::vec3>("Position", params.Position);
    // The file's order is x, y, z, w, so the present rotation is unpacked in that order to serve
    // as the fallback.
    const glm::vec4 q =
        f.Optional<glm::vec4>("Rotation", {params.Rotation.x, params.Rotation.y, params.Rotation.z, params.Rotation.w});
    // The glm::quat constructor takes w first. An authored [0, 0, 0, 1] therefore becomes quat(1,
    // 0, 0, 0), no rotation; passing the four numbers straight through would scramble the axes.
    params.Rotation = glm::quat(q.w, q.x, q.y, q.z);
    params.Mass = f.Optional<float>("Mass", params.Mass);
    // The negated comparison also rejects NaN, for which "Mass > 0" is false; a test for "Mass <=
    // 0" would let it through.
    if (!(params.Mass > 0)) f.LocationOf("Mass").Fail("must be above 0 (kilograms)");
}

}  // namespace

void RegisterFighterComponentTypes() {
    DefineLayer("Player");
    DefineLayer("Enemy");
    // This one name stands for the whole group: once it is present, none of the registrations
    // below run again. A new type added below the check is covered by it too.
    if (eng::ComponentRegistry::Has("CharactersInfo")) return;
    eng::ComponentRegistry::Register<CharactersInfo>("CharactersInfo", ReadCharacters);
    eng::ComponentRegistry::Register<PlayerInfo>("PlayerInfo", ReadPlayer);
    eng::ComponentRegistry::Register<AnimationInfo>("AnimationInfo", ReadAnimation);
    eng::ComponentRegistry::Register<CharacterEffects>("CharacterEffects", ReadEffects);
    eng::ComponentRegistry::Register<RagdollStarter>(
        "RagdollStarter",
        [](RagdollStarter& starter, const eng::FieldReader& f) { starter.links.Component(f, "rb", starter.rb); });
    // Registered without a reader, so no fields are read for it here.
    eng::ComponentRegistry::Register<PlayerLook>("PlayerLook");
    eng::ComponentRegistry::Register<RigidbodyParams>("RigidbodyParams", ReadRigidbodyParams);
    eng::ComponentRegistry::Register<Disabler>("Disabler", [](Disabler& disabler, const eng::FieldReader& f) {
        disabler.delay = f.Optional<float>("delay", disabler.delay);
        // Zero is allowed, unlike for Mass, and the negated form again catches NaN.
        if (!(disabler.delay >= 0)) f.LocationOf("delay").Fail("must be 0 or more (seconds)");
    });
}

}  // namespace Nimbrel::HyperCasualTemplate
