/*
 * Counts the level's rounds and runs a timed round display. A show hides the game's shared round
 * label, makes this object visible and starts a routine that plays the closing animation and then
 * undoes both changes. Normal completion and disabling in mid-show go through the same ending, so
 * the label comes back either way.
 */
#include "gameplay/level/informer.h"

#include <string>

#include "contracts/gameplay/c_game.h"
#include "contracts/managers/c_config.h"
#include "core/app.h"
#include "engine/animator/animator.h"
#include "engine/async/awaiters.h"
#include "engine/async/routine.h"
#include "engine/scene_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/label.h"
#include "utils/nimbrel_log.h"

namespace Nimbrel::HyperCasualTemplate {
namespace {

constexpr double kShownSeconds = 2.0;
// The display turns invisible 2.0 + 0.4 = 2.4 seconds after the show began, so a longer closing
// animation would be cut off.
constexpr double kFinishSeconds = 0.4;

void SetLabelShown(const std::shared_ptr<CGame>& game, bool shown) {
    // The game stays null until the first await in OnSystemEnable has finished, so a show before
    // that leaves the label alone.
    if (!game) return;
    if (auto* label = game->RoundNumber.Value()) label->GameObject().SetActive(shown);
}

}  // namespace

eng::async::Task<> Informer::OnSystemEnable() {
    _game = co_await App::Common().ResolveAsync<CGame>();
    _config = co_await App::Common().ResolveAsync<Managers::CConfig>();
}

void Informer::UpRoundNumber() {
    ++roundNumber;
    Utils::NimbrelLog::Log("roundNumber " + std::to_string(roundNumber));
}

void Informer::ResetRoundNumber() {
    roundNumber = 0;
    Utils::NimbrelLog::Log("RESETLEVNUM");
}

void Informer::ShowInfoRound() {
    SetLabelShown(_game, false);
    if (auto* group = GetComponent<eng::ui::CanvasGroup>()) group->SetAlpha(1);
    if (auto* label = textNum.Resolve(GameObject(), "Informer", "textNum")) {
        if (auto* animator = label->GetComponent<eng::Animator>()) animator->CrossFade("RoundNumber", 0);
    }
    _showRoutine.Clear();  // a second show starts the timing afresh
    // Records that the label is hidden and still has to be restored; OnSystemDisable relies on it.
    _showing = true;
    _showRoutine.Add(eng::async::StartRoutine(FinishInfoRound(), "Informer.ShowInfoRound"));
}

eng::async::Task<> Informer::FinishInfoRound() {
    co_await eng::async::Delay(kShownSeconds);
    if (auto* label = textNum.Lookup(GameObject())) {
        if (auto* animator = label->GetComponent<eng::Animator>()) animator->CrossFade("RoundNumberFinish", 0);
    }
    co_await eng::async::Delay(kFinishSeconds);
    EndInfoRound();
}

void Informer::EndInfoRound() {
    _showing = false;
    HideInfoRound();
    SetLabelShown(_game, true);
}

void Informer::OnSystemDisable() {
    // A show cut short by the level's end must not leave the round label hidden.
    _showRoutine.Clear();
    // Without the flag, disabling would switch the round label on even when no show had hidden it.
    if (_showing) EndInfoRound();
}

void Informer::HideInfoRound() {
    if (auto* group = GetComponent<eng::ui::CanvasGroup>()) group->SetAlpha(0);
}

}  // namespace Nimbrel::HyperCasualTemplate
