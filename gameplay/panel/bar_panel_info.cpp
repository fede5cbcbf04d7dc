/*
 * Binds the bar panel's references to their components and puts its bars back to empty. Enabling
 * pins the references first and then awaits CGame; the two resets read the level's health totals
 * through that contract.
 */
#include "gameplay/panel/bar_panel_info.h"

#include <string>

#include "contracts/gameplay/c_game.h"
#include "contracts/gameplay/level_info.h"
#include "core/app.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"

namespace Nimbrel::HyperCasualTemplate {
namespace {
// The component on the referenced object, pinned, so later uses need no search.
template <class T>
void PinOnItsObject(Gui::ComponentRef<T>& ref, const eng::SceneObject& owner, const char* field) {
    // An unset reference stays unset, so a panel may lack a part.
    if (!ref.IsSet()) return;
    T* found = ref.Resolve(owner, "BarPanelInfo", field);
    // The template keyword is needed because the type of found depends on T.
    if (found != nullptr) ref.Set(found->GameObject().template GetComponent<T>());
}

// The member pointer lets one body serve both sides. A total of 120 gives "0/120"; without a
// contract or a current level the text is "0/0".
void Reset(eng::ui::Image* bar, eng::ui::Label* numbers, const std::shared_ptr<CGame>& game,
           std::int32_t LevelInfo::*total) {
    if (bar != nullptr) bar->SetFillAmount(0);
    if (numbers == nullptr) return;
    const LevelInfo* level = game != nullptr ? game->CurrentLevel.Value() : nullptr;
    numbers->SetText("0/" + std::to_string(level != nullptr ? level->*total : 0));
}
}  // namespace

eng::async::Task<> BarPanelInfo::OnInfoEnable() {
    const eng::SceneObject& owner = GameObject();
    PinOnItsObject(playerBarImage, owner, "playerBarImage");
    PinOnItsObject(enemyBarImage, owner, "enemyBarImage");
    PinOnItsObject(playerName, owner, "playerName");
    PinOnItsObject(enemyName, owner, "enemyName");
    PinOnItsObject(playerDamage, owner, "playerDamage");
    PinOnItsObject(enemyDamage, owner, "enemyDamage");
    PinOnItsObject(hpNumsPlayer, owner, "hpNumsPlayer");
    PinOnItsObject(hpNumsEnemy, owner, "hpNumsEnemy");
    // MGame registers CGame at the end of its start-up, so a reset may come while _game is still
    // empty.
    _game = co_await App::Common().ResolveAsync<CGame>();
}

// Two members share the name hpNumsPlayer: the panel's label and the level's number.
void BarPanelInfo::ResetBarPlayer() {
    Reset(playerBarImage.Lookup(GameObject()), hpNumsPlayer.Lookup(GameObject()), _game, &LevelInfo::hpNumsPlayer);
}

void BarPanelInfo::ResetBarEnemy() {
    Reset(enemyBarImage.Lookup(GameObject()), hpNumsEnemy.Lookup(GameObject()), _game, &LevelInfo::hpNumsEnemy);
}

// _game is not copied; the copy awaits its own when enabled. A new reference must be added both
// here and in OnInfoEnable.
void BarPanelInfo::CopyFrom(const BarPanelInfo& other) {
    const eng::SceneObject& from = other.GameObject();
    playerBarImage.CopyFrom(other.playerBarImage, from);
    enemyBarImage.CopyFrom(other.enemyBarImage, from);
    playerName.CopyFrom(other.playerName, from);
    enemyName.CopyFrom(other.enemyName, from);
    playerDamage.CopyFrom(other.playerDamage, from);
    enemyDamage.CopyFrom(other.enemyDamage, from);
    hpNumsPlayer.CopyFrom(other.hpNumsPlayer, from);
    hpNumsEnemy.CopyFrom(other.hpNumsEnemy, from);
}

}  // namespace Nimbrel::HyperCasualTemplate
