/*
 * Runs the boss fight as a set of subscriptions kept in disposable bags, so a part of the fight is
 * stopped by clearing its bag. OnInfoRegistered relies on the contracts that OnSystemEnable
 * resolves, and starts RunFight, which waits for the Boss state and then connects everything.
 * Clicks and the boss's timer only start kicks; damage is dealt later, when "Attack" arrives
 * through one of the two animation relays. TapIndex is the shared energy: taps raise it, a
 * per-frame drain lowers it, and kicks and the boss's hits empty it. The numbers themselves come
 * from BossFightRules.
 */
#include "gameplay/boss/s_boss_fight_system.h"

#include <algorithm>
#include <string>

#include "contracts/gameplay/c_game.h"
#include "contracts/gui/c_gui.h"
#include "contracts/managers/c_config.h"
#include "contracts/managers/c_data.h"
#include "core/app.h"
#include "core/modules.h"
#include "engine/animator/animator.h"
#include "engine/async/awaiters.h"
#include "engine/async/main_loop.h"
#include "engine/async/routine.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/platform/input_queue.h"
#include "engine/pool/pool_manager.h"
#include "engine/pool/spawn_pool.h"
#include "engine/rx/observables.h"
#include "engine/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/primary_button.h"
#include "gameplay/animation_events/hit_effects.h"
#include "gameplay/boss/boss_fight_rules.h"
#include "gameplay/boss/tap_tap_tutor.h"
#include "gameplay/characters/characters_info.h"
#include "gameplay/characters/player_info.h"
#include "gameplay/characters/s_character_controlls.h"
#include "gameplay/level/fighters_pool.h"
#include "gui/display_mode.h"
#include "gui/gui_controller_base.h"
#include "gui/i_gui_manager.h"
#include "gui/primary_button_keys.h"

namespace Nimbrel::HyperCasualTemplate {
namespace {

constexpr double kBossAttackSeconds = 2;
constexpr double kKickResetSeconds = 0.001;
constexpr float kDeathTimeScale = 0.5f;
const std::string kAttack = "Attack";

void SetBarActive(eng::SceneObject* bar, bool on) {
    if (bar != nullptr) bar->SetActive(on);
}

// Whether another control takes Space now: an open dialog, or a screen whose primary button
// Enter and Space press (PrimaryButtonKeys). The boss fight then leaves the key to it.
bool SpaceBelongsToTheScreens() {
    const auto gui = Corvane::Common::Modules::Modules::All().Resolve<Nimbrel::Gui::CGUI>();
    const Nimbrel::Gui::IGuiManager* manager = gui != nullptr ? gui->GuiManager.Value() : nullptr;
    if (manager == nullptr) return false;
    Nimbrel::Gui::GuiControllerBase* screen = Nimbrel::Gui::PrimaryButtonKeys::KeyboardScreen(*manager);
    if (screen == nullptr) return false;
    const auto screens = manager->GetStack(Nimbrel::Gui::DisplayMode::Screen);
    // A keyboard screen that is not in the Screen stack counts as a dialog and takes Space
    // whatever buttons it has. An ordinary screen takes it only if it has a keyboard target.
    const bool dialog = std::find(screens.begin(), screens.end(), screen) == screens.end();
    return dialog || eng::ui::KeyboardTarget(screen->GameObject()) != nullptr;
}

}  // namespace

void SBossFightSystem::OnCreate() { links.Resolve(GameObject(), "SBossFightSystem"); }

eng::async::Task<> SBossFightSystem::OnSystemEnable() {
    _pool = eng::PoolManager::GetPool(kFightersPoolName);
    auto& common = App::Common();
    _game = co_await common.ResolveAsync<CGame>();
    _data = co_await common.ResolveAsync<Managers::CData>();
    _config = co_await common.ResolveAsync<Managers::CConfig>();
    // Subscribed after the awaits, so the game, data and config are assigned before a key press
    // can lead to a tap.
    LifetimeDisposables.Add(eng::async::MainLoop::Current().EveryUpdate().Subscribe(
        [this](const eng::rx::Unit&) { PressTapByKeyboard(); }));
}

// Only the subscriptions go. TapIndex keeps the value it had, since nothing here writes to it.
void SBossFightSystem::OnSystemDisable() {
    _buttonDisposable.Clear();
    _bossDisposable.Clear();
    _tapIndexDisposable.Clear();
    _animationDisposables.Clear();
    _animationDisposables2.Clear();
}

void SBossFightSystem::OnInfoRegistered(LevelInfo& info) {
    // Emptied before the new fight subscribes, so an "Attack" left over from the last level is not
    // taken for a hit in this one.
    _game->AnimationStayBoss.SetValue("");
    _game->AnimationStayPlayer.SetValue("");
    if (auto* panel = bossFightPanel) panel->SetActive(false);
    // Finish does not end the player's hit handler or the energy bar's update, so those of the
    // previous fight are dropped here.
    _animationDisposables2.Clear();
    // In the level's bag: a level that goes before its boss fight takes the wait with it.
    info.LifetimeDisposables.Add(eng::async::StartRoutine(RunFight(info), "SBossFightSystem.RunFight"));
}

void SBossFightSystem::OnInfoRemoved(LevelInfo& info) {
    // This bag belongs to the LevelInfo; the system's own bag of the same name is cleared
    // separately below.
    info._bossDisposable.Clear();
    // The level's fight is over even when no Finish came: its boss kicks and its taps no more.
    _bossDisposable.Clear();
    _buttonDisposable.Clear();
    // The level may leave before enabling has resolved CGame. The bags above are cleared first so
    // that this early return cannot skip them.
    if (_game == nullptr) return;
    _game->AnimationStayBoss.SetValue("");
    _game->AnimationStayPlayer.SetValue("");
}

eng::async::Task<> SBossFightSystem::RunFight(LevelInfo& level) {
    co_await _game->GameState.AsObservable().First([](const Game_State& s) { return s == Game_State::Boss; });
    // Checked after the wait, not before it, so the level may receive its boss and player at any
    // time until the fight starts. On return nothing is subscribed and the panel stays hidden.
    if (level.currentBoss == nullptr || level.playerInfo == nullptr) {
        eng::Log::Error(std::string("SBossFightSystem: the boss fight began without ") +
                        (level.currentBoss == nullptr ? "a boss" : "a player fighter") +
                        " in the level; the last spawn point of every level template is its boss (\"isBoss\": true)");
        co_return;
    }
    SetBarActive(level.currentBoss->canvasBar, true);
    SetBarActive(level.playerInfo->canvasBar, true);
    // Cleared first: a fight begun again without a Finish (a level left by a shortcut)
    // must not take each tap twice, nor run two boss timers.
    _buttonDisposable.Clear();
    _bossDisposable.Clear();
    if (auto* button = tapButton) {
        _buttonDisposable.Add(button->OnClick().Subscribe([this](const eng::rx::Unit&) { Tap(); }));
    } else {
        eng::Log::Error("SBossFightSystem: no tapButton to tap in the boss fight; set it to the boss panel's button");
    }
    // Kept in the level's bag and not in one of the fight's, because this subscription must still
    // be there to hear Finish, which clears the button and timer bags.
    level.LifetimeDisposables.Add(_game->GameState.Subscribe([this](const Game_State& s) { OnGameState(s); }));
    // Must come before the first kick: it sets the boss's power, which ApplyDamagePlayer later
    // takes as the damage.
    BossDamagCounter(*level.playerInfo);
    // The auto parameter lets one lambda serve both the direct call and the timer's ticks. State
    // and boss are looked up afresh on each call, because the timer goes on ticking after a win or
    // a loss until Finish clears it.
    auto bossKicks = [this](auto) {
        LevelInfo* current = Level();
        if (_game->GameState.Value() == Game_State::Boss && current != nullptr && current->currentBoss != nullptr) {
            current->currentBoss->Attack();
        }
    };
    // An interval first fires after a full period, so without this call the boss would stand idle
    // for two seconds. Kicks start at 0, 2, 4 seconds and so on.
    bossKicks(0);
    _bossDisposable.Add(eng::rx::Observables::Interval(kBossAttackSeconds).Subscribe(bossKicks));
    // Both bags are emptied before subscribing; a second handler on the same relay would apply
    // each hit twice.
    _animationDisposables.Clear();
    _animationDisposables2.Clear();
    _animationDisposables.Add(_game->AnimationStayBoss.Subscribe([this](const std::string& v) { OnBossHit(v); }));
    _animationDisposables2.Add(_game->AnimationStayPlayer.Subscribe([this](const std::string& v) { OnPlayerHit(v); }));
    _animationDisposables2.Add(eng::async::MainLoop::Current().EveryFixedUpdate().Subscribe(
        [this](const eng::rx::Unit&) { EnergyBarReaction(); }));
}

void SBossFightSystem::OnGameState(Game_State state) {
    switch (state) {
        case Game_State::Boss:
            if (auto* panel = bossFightPanel) panel->SetActive(true);
            if (TapTapTutor* tutor = TapTapTutor::instance()) {
                // Stopping first removes the pulse and texts of an earlier start. Two starts in a
                // row would leave two endless tweens on the hand, with only the later one's id
                // kept for killing.
                tutor->StopTapTutor();
                tutor->StartTapTutor();
            }
            break;
        case Game_State::Finish:
            if (auto* panel = bossFightPanel) panel->SetActive(false);
            _buttonDisposable.Clear();
            _bossDisposable.Clear();
            // With the boss forgotten, an "Attack" that still arrives after Finish fails in
            // Fighters() and changes no health.
            if (LevelInfo* level = Level()) level->currentBoss = nullptr;
            break;
        default: break;
    }
}

// The order matters: the old drain is dropped, the kick is decided on the energy before this tap,
// and only then is the energy raised. With an increase of 0.3 and a limit of 3, a tap at 1.8 does
// not kick but leaves 2.1; the next tap kicks if the drain has not yet brought the energy back to
// 2.
void SBossFightSystem::Tap() {
    _tapIndexDisposable.Clear();
    MixLogicaPlayerAttakAndGetDamage();
    const auto& core = _config->Core();
    _game->TapIndex =
        BossFightRules::TapOn(_game->TapIndex.Value(), core.addEnergyBarParam, core.limitEnergyGrow).energy;
}

void SBossFightSystem::MixLogicaPlayerAttakAndGetDamage() {
    const auto& core = _config->Core();
    // Runs on every frame until the bag is cleared, whether or not this tap kicks. Tap() clears
    // the previous drain first, as two at once would take the energy down twice as fast. The rate
    // is copied here, so a changed config value counts from the next tap.
    _tapIndexDisposable.Add(eng::async::MainLoop::Current().EveryUpdate().Subscribe(
        [this, perSecond = core.subEnergyBarParam](const eng::rx::Unit&) {
            const auto seconds = static_cast<float>(eng::Engine::Current().GetTime().deltaTime);
            _game->TapIndex = BossFightRules::Drain(_game->TapIndex.Value(), seconds, perSecond);
        }));
    // Strictly above: energy of exactly 2 does not kick.
    if (!(_game->TapIndex.Value() > BossFightRules::kKickEnergy)) return;
    LevelInfo* level = Level();
    PlayerInfo* player = level != nullptr ? level->playerInfo : nullptr;
    if (player != nullptr) {
        if (player->anim != nullptr) player->anim->SetSpeed(core.animationSpeedFightingWithBoss);
        player->Attack();
    }
    // The reset is delayed so that it lands after Tap() has added its increase; done at once, the
    // kick would leave that increase behind. The game is passed as a parameter because a coroutine
    // keeps its parameters in its own frame, whereas a capture would die with the temporary
    // lambda.
    LifetimeDisposables.Add(eng::async::StartRoutine(
        [](std::shared_ptr<CGame> game) -> eng::async::Task<> {
            co_await eng::async::Delay(kKickResetSeconds);
            game->TapIndex = 0;
        }(_game),
        "SBossFightSystem.KickEmptiesTheEnergy"));
}

void SBossFightSystem::BossDamagCounter(PlayerInfo& player) {
    LevelInfo* level = Level();
    if (level == nullptr || level->currentBoss == nullptr) return;
    // Integer division: a player with 100 HP and a bossPower of 30 gives a blow of 3. It is worked
    // out once per fight, so the blow does not shrink as the player loses health.
    level->currentBoss->power = BossFightRules::BossDamage(player.HP, _config->Core().bossPower);
}

// The damage comes from CData's Attack, not from the attacker. The boss's bar is not read from the
// boss but found through the level's enemy list, so indexCurrentEnemy has to point at the boss's
// entry during the fight.
void SBossFightSystem::ApplyDamageBoss(PlayerInfo& /*attacker*/, CharactersInfo& defending) {
    const std::int32_t attack = _data->Attack.Value();
    eng::ui::Image* bar = nullptr;
    if (LevelInfo* level = Level()) {
        const auto index = level->indexCurrentEnemy;
        if (index >= 0 && static_cast<std::size_t>(index) < level->currentEnemys.size() &&
            level->currentEnemys[static_cast<std::size_t>(index)] != nullptr) {
            bar = level->currentEnemys[static_cast<std::size_t>(index)]->lineHpBar;
        } else {
            eng::Log::Error("SBossFightSystem: the boss's bar is currentEnemys[" + std::to_string(index) +
                            "], which the level does not have (" + std::to_string(level->currentEnemys.size()) +
                            " enemies)");
        }
    }
    // Without a bar a fill of 0 goes in and the resulting fill is dropped, while the health is
    // still reduced. With a full health of 100, a damage of 25 means four hits to die, so the bar
    // loses 0.25.
    const auto hit =
        BossFightRules::HitFighter(defending.HP, defending.hpBase, bar != nullptr ? bar->FillAmount() : 0, attack);
    defending.HP = hit.hp;
    if (bar != nullptr) bar->SetFillAmount(hit.barFill);
}

void SBossFightSystem::ApplyDamagePlayer(CharactersInfo& attacker, PlayerInfo& defending) {
    eng::ui::Image* bar = defending.lineHpBar;
    const auto hit = BossFightRules::HitFighter(defending.HP, defending.hpBase, bar != nullptr ? bar->FillAmount() : 0,
                                                attacker.power);
    defending.HP = hit.hp;
    if (bar != nullptr) bar->SetFillAmount(hit.barFill);
}

void SBossFightSystem::EnergyBarReaction() {
    if (auto* bar = lineBarEnergy) bar->SetFillAmount(BossFightRules::EnergyBarFill(_game->TapIndex.Value()));
}

// The level is written even when the result is false, so callers may use it only after true.
bool SBossFightSystem::Fighters(LevelInfo*& level, const char* during) const {
    level = Level();
    if (level != nullptr && level->currentBoss != nullptr && level->playerInfo != nullptr) return true;
    eng::Log::Error(std::string("SBossFightSystem (") + during + "): a hit came without " +
                    (level == nullptr                ? "a level"
                     : level->currentBoss == nullptr ? "a boss"
                                                     : "a player fighter"));
    return false;
}

void SBossFightSystem::OnBossHit(const std::string& value) {
    // This bag belongs to the object held in CGame, not to this system. It is emptied on every
    // value that arrives, the empty string included.
    if (auto* fights = _game->SCharacterControlls.Value()) fights->_animationDisposables.Clear();
    LevelInfo* level = nullptr;
    // The value is tested first, so the empty strings that reset the relay never get as far as the
    // error log in Fighters().
    if (value == kAttack && Fighters(level, "the boss's hit")) {
        CharactersInfo& boss = *level->currentBoss;
        PlayerInfo& player = *level->playerInfo;
        // A hit by the boss costs the player all the energy gathered so far; the tapping starts
        // again from 0.
        _game->TapIndex = 0;
        blockerDoubleAttack = false;
        ApplyDamagePlayer(boss, player);
        HitEffects::ShowSplash(player.anim);
        // HP has already been reduced and is held at 0 or above, so this is true exactly when the
        // blow used up the health.
        if (player.HP <= 0) {
            HitEffects::ShowStars(player.GameObject());
            player.Die();
            eng::Engine::Current().GetTime().timeScale = kDeathTimeScale;
            HitEffects::StartRagdoll(player.anim);
            player.isLive = false;
            SetBarActive(player.canvasBar, false);
            boss.Victory();
            // Set last, so whoever hears the new state finds the loser already dead and the bar
            // hidden. It also ends the boss's kicks and the Space key, which both require the Boss
            // state.
            _game->GameState = Game_State::SessionFinishLos;
        } else {
            player.Damage();
        }
        blockerDoubleAttack = true;
    }
    // Put back after every value, so that the next "Attack" differs from what the relay holds.
    _game->AnimationStayBoss.SetValue("");
}

// The counterpart of OnBossHit with the roles exchanged. It leaves TapIndex alone, because the
// kick that led here empties the energy by its own routine.
void SBossFightSystem::OnPlayerHit(const std::string& value) {
    if (auto* fights = _game->SCharacterControlls.Value()) fights->_animationDisposables.Clear();
    LevelInfo* level = nullptr;
    if (value == kAttack && Fighters(level, "the player's hit")) {
        CharactersInfo& boss = *level->currentBoss;
        PlayerInfo& player = *level->playerInfo;
        blockerDoubleAttack2 = false;
        ApplyDamageBoss(player, boss);
        HitEffects::ShowSplash(boss.anim);
        if (boss.HP <= 0) {
            HitEffects::ShowStars(boss.GameObject());
            boss.Die();
            eng::Engine::Current().GetTime().timeScale = kDeathTimeScale;
            boss.HeadExplode();
            if (TapTapTutor* tutor = TapTapTutor::instance()) tutor->StopTapTutor();
            HitEffects::StartRagdoll(boss.anim);
            boss.isLive = false;
            SetBarActive(boss.canvasBar, false);
            player.Victory();
            // Undoes the fighting speed that MixLogicaPlayerAttakAndGetDamage set on the player's
            // animator, after the victory has been started.
            if (player.anim != nullptr) player.anim->SetSpeed(1);
            _game->GameState = Game_State::SessionFinishWin;
        } else {
            boss.Damage();
        }
        blockerDoubleAttack2 = true;
    }
    _game->AnimationStayPlayer.SetValue("");
}

void SBossFightSystem::PressTapByKeyboard() {
    const auto* input = eng::InputQueue::TryCurrent();
    if (input == nullptr || !input->KeyWentDown(eng::Key::Space)) return;
    if (_game == nullptr || _game->GameState.Value() != Game_State::Boss) return;
    eng::ui::Button* button = tapButton;
    // The key must not do what a finger could not: a hidden, disabled or non-interactable button
    // ignores it.
    if (button == nullptr || !button->IsActiveAndEnabled() || !button->IsInteractable()) return;
    if (SpaceBelongsToTheScreens()) return;
    // Pressing the button instead of calling Tap() sends the key through the same click binding,
    // so it has no effect once that binding is cleared.
    eng::ui::PressFromKeyboard(*button);
}

// Null also before enabling has resolved CGame, so callers have to check the result.
LevelInfo* SBossFightSystem::Level() const { return _game ? _game->CurrentLevel.Value() : nullptr; }

}  // namespace Nimbrel::HyperCasualTemplate
