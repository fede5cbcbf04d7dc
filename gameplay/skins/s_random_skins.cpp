/*
 * Draws one body, one hat and one pair of accessories for each registered info, out of candidates
 * that are all hidden first. The steps run in a fixed order, and the first that cannot be carried
 * out ends the method: what was shown before it stays, what comes after it remains hidden. One
 * random index ties the shown hat, its detachable copy and the head parts of the neighbouring
 * CharactersInfo together.
 */
#include "gameplay/skins/s_random_skins.h"

#include <string>

#include "core/app.h"
#include "engine/log.h"
#include "engine/random.h"
#include "engine/ui/object_path.h"
#include "gameplay/characters/characters_info.h"

namespace Nimbrel::HyperCasualTemplate {
namespace {

// Only logs. The result is always false and the callers here drop it, so each of them has to
// return by itself to stop the draw.
bool Refuse(const RandomSkinsInfo& info, const std::string& why) {
    eng::Log::Error("RandomSkinsInfo on '" + eng::ui::ObjectPath(info.GameObject()) + "': " + why +
                        "; the rest of its look is not drawn",
                    &info);
    return false;
}

void Show(eng::SceneObject* object, bool active) {
    if (object != nullptr) object->SetActive(active);
}

}  // namespace

eng::async::Task<> SRandomSkins::OnSystemEnable() {
    _game = co_await App::Common().ResolveAsync<CGame>();
    _data = co_await App::Common().ResolveAsync<Managers::CData>();
    _config = co_await App::Common().ResolveAsync<Managers::CConfig>();
}

void SRandomSkins::OnInfoRegistered(RandomSkinsInfo& info) {
    // Hiding comes before any check, so even a refused info does not show all its candidates at
    // once.
    for (auto* list : {&info.enemySkins, &info.hatSkins, &info.hatsForExplode, &info.accessorySkins}) {
        for (auto* object : *list) Show(object, false);
    }
    const auto count = [](const std::vector<eng::SceneObject*>& list) { return static_cast<int>(list.size()); };

    if (info.enemySkins.empty()) {
        Refuse(info, "enemySkins is empty");
        return;
    }
    Show(info.enemySkins[static_cast<std::size_t>(eng::Random::Range(0, count(info.enemySkins)))], true);

    if (info.hatSkins.empty()) {
        Refuse(info, "hatSkins is empty");
        return;
    }
    const auto hat = static_cast<std::size_t>(eng::Random::Range(0, count(info.hatSkins)));
    Show(info.hatSkins[hat], true);
    // With 3 hats and 2 copies a draw of 2 is refused here, while 0 and 1 go on. The drawn hat is
    // already visible by then.
    if (hat >= info.hatsForExplode.size()) {
        Refuse(info, "hatsForExplode has no entry " + std::to_string(hat) + " for hatSkins[" + std::to_string(hat) +
                         "]: give every hat its detachable copy");
        return;
    }
    auto* fighter = info.GameObject().GetComponent<CharactersInfo>();
    if (fighter == nullptr) {
        Refuse(info, "there is no CharactersInfo beside it to lose the hat at death");
        return;
    }
    // Grown only when empty, so further entries of a filled SimpleHead are kept and just the first
    // is replaced.
    if (fighter->SimpleHead.empty()) fighter->SimpleHead.resize(1);
    fighter->SimpleHead[0] = &info.hatSkins[hat]->GetTransform();
    fighter->ExplosionHead = &info.hatsForExplode[hat]->GetTransform();

    const std::size_t accessories = info.accessorySkins.size();
    if (accessories < 4 || accessories % 2 != 0) {
        Refuse(info, "accessorySkins has " + std::to_string(accessories) +
                         " entries; it needs an even count of at least 4 (pairs from index 2 on)");
        return;
    }
    // Pairs start at 2, 4, 6 …: the k-th of (count - 2) / 2 of them.
    const int pairs = static_cast<int>((accessories - 2) / 2);
    // With 8 entries there are 3 pairs: draws of 0, 1 and 2 give 2, 4 and 6, so first + 1 is at
    // most 7. Entries 0 and 1 are never drawn.
    const auto first = static_cast<std::size_t>(2 + 2 * eng::Random::Range(0, pairs));
    Show(info.accessorySkins[first], true);
    Show(info.accessorySkins[first + 1], true);
}

}  // namespace Nimbrel::HyperCasualTemplate
