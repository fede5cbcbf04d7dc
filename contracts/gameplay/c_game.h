/*
 * Gathers a level's shared state as observable properties and the requests about it as commands,
 * so that the side that raises a change and the side that reacts need not know each other. A
 * property keeps its last value for later readers, while a command is a single signal, with an
 * argument where one is needed. The class has no logic of its own: what follows a change is
 * decided by those who listen. Scene objects are carried as raw pointers that the contract does
 * not own, so it neither deletes them nor notices when they are destroyed.
 */
#pragma once
// The contract CGame: the level's state and the requests every gameplay part, the game
// manager and the screens exchange. Registered in App::Common() by MGame, once.
#include <cstdint>
#include <string>

#include "contracts/gameplay/game_state.h"
#include "contracts/managers/configs/color_config.h"
#include "core/contract_t.h"
#include "engine/rx/reactive_command.h"
#include "engine/rx/reactive_property.h"

namespace eng::ui {
// Naming the class is enough for the pointer in RoundNumber; code that calls the label's methods
// has to include engine/ui/label.h itself.
class Label;
}

namespace Nimbrel::HyperCasualTemplate {

// The gameplay's own classes: the contract carries them by pointer, so that the layers
// below the gameplay (the screens) can hold the contract without them. LevelInfo alone is
// complete here (contracts/gameplay/level_info.h): the game screen reads its tutorial flag.
class LevelInfo;
class BarPanelInfo;
class Informer;
class QuestionInfo;
class SCharacterControlls;
class SQuizControl;

// Members in the order the game flow declares them. Every property starts empty (null,
// 0, "", false, Empty); MGame sets them when it is enabled.
class CGame : public Corvane::Common::Contract<CGame> {
public:
    // Points at the loaded instance, whose run-time fields (indexCurrentEnemy, currentEnemys and
    // others) change during play. A copy of the pointer taken before another level is loaded still
    // refers to the earlier instance, so read the property again after a load.
    DW_CONTRACT_OUTPUT(CurrentLevel, "The level instance's LevelInfo, set by LoadLevel");
    eng::rx::ReactiveProperty<LevelInfo*> CurrentLevel{nullptr};
    DW_CONTRACT_OUTPUT(BarPanel, "The scene's bar panel, set by LoadLevel");
    eng::rx::ReactiveProperty<BarPanelInfo*> BarPanel{nullptr};
    DW_CONTRACT_OUTPUT(CurrentReward, "Set to 0 by LoadLevel; nobody reads it");
    eng::rx::ReactiveProperty<std::int32_t> CurrentReward{0};
    // Scheme is nested in ColorConfig and so cannot be declared ahead like the classes above; this
    // member is why color_config.h is included in full.
    DW_CONTRACT_OUTPUT(CurrentColorScheme, "The colour scheme of the current level number");
    eng::rx::ReactiveProperty<Configs::ColorConfig::Scheme> CurrentColorScheme;
    // 0 is the starting value and also a usable index, so the number alone does not show whether a
    // template has been chosen.
    DW_CONTRACT_OUTPUT(LvlNum, "The index of the level template in CoreConfig::levels");
    eng::rx::ReactiveProperty<std::int32_t> LvlNum{0};
    // Inside CGame the plain name Informer means this member, so the type has to be written with
    // its namespace. SCharacterControlls and SQuizControl below need the same.
    DW_CONTRACT_OUTPUT(Informer, "The round counter system of the scene");
    eng::rx::ReactiveProperty<HyperCasualTemplate::Informer*> Informer{nullptr};
    DW_CONTRACT_OUTPUT(QuestionsCount, "Questions left in the pool, set by the quiz");
    eng::rx::ReactiveProperty<std::int32_t> QuestionsCount{0};
    DW_CONTRACT_OUTPUT(TapIndex, "The boss fight's tap energy");
    eng::rx::ReactiveProperty<float> TapIndex{0.0f};
    DW_CONTRACT_OUTPUT(RoundNumber, "The round-number label of the scene");
    eng::rx::ReactiveProperty<eng::ui::Label*> RoundNumber{nullptr};
    DW_CONTRACT_OUTPUT(AnimationStay, "Animation-event relay of the regular fights; reset to \"\" after use");
    eng::rx::ReactiveProperty<std::string> AnimationStay;
    DW_CONTRACT_OUTPUT(AnimationStayBoss, "Animation-event relay of the boss");
    eng::rx::ReactiveProperty<std::string> AnimationStayBoss;
    // Separate from AnimationStayBoss because both sides are animated in one fight: in a single
    // shared string, one side's event could overwrite the other's before it was read.
    DW_CONTRACT_OUTPUT(AnimationStayPlayer, "Animation-event relay of the player in the boss fight");
    eng::rx::ReactiveProperty<std::string> AnimationStayPlayer;
    DW_CONTRACT_OUTPUT(KikAction, "Set to \"\" at enable; nobody reads it");
    eng::rx::ReactiveProperty<std::string> KikAction;
    DW_CONTRACT_OUTPUT(UpgradeHealthButton, "A health upgrade was bought: the player panel plays its effect");
    eng::rx::ReactiveProperty<bool> UpgradeHealthButton{false};
    DW_CONTRACT_OUTPUT(UpgradeAttackButton, "An attack upgrade was bought: the player panel plays its effect");
    eng::rx::ReactiveProperty<bool> UpgradeAttackButton{false};
    // The numbers are not a timeline: a regular round goes StartRound (4), StartFight (3),
    // RoundComplete (5). Test for particular states rather than comparing with < or >.
    DW_CONTRACT_OUTPUT(GameState, "The level's state");
    eng::rx::ReactiveProperty<Game_State> GameState{Game_State::Empty};
    DW_CONTRACT_OUTPUT(SCharacterControlls, "The fighters' system of the scene");
    eng::rx::ReactiveProperty<HyperCasualTemplate::SCharacterControlls*> SCharacterControlls{nullptr};
    DW_CONTRACT_OUTPUT(SQuizControl, "The quiz system of the scene");
    eng::rx::ReactiveProperty<HyperCasualTemplate::SQuizControl*> SQuizControl{nullptr};

    // A command keeps nothing for late subscribers, so whoever answers it must be subscribed
    // before it is executed.
    DW_CONTRACT_INPUT(StartGameplay, "Start the level: activate the systems and show the game screen");
    eng::rx::ReactiveCommand<> StartGameplay;
    DW_CONTRACT_INPUT(LoadNextLevel, "Pay the reward, advance the level number, load the next level");
    eng::rx::ReactiveCommand<> LoadNextLevel;
    DW_CONTRACT_INPUT(RestartLevel, "Load the level again; true re-chooses the template from the level number");
    eng::rx::ReactiveCommand<bool> RestartLevel;
    // Both outcomes arrive through this one command, so a listener has to branch on the flag.
    DW_CONTRACT_INPUT(OnLevelCompleted, "The level is over: true won, false lost");
    eng::rx::ReactiveCommand<bool> OnLevelCompleted;
    DW_CONTRACT_INPUT(ShowQuiz, "Show the question panel");
    eng::rx::ReactiveCommand<> ShowQuiz;
    DW_CONTRACT_INPUT(HideQuiz, "Hide the question panel");
    eng::rx::ReactiveCommand<> HideQuiz;
    DW_CONTRACT_INPUT(ShowBarPanel, "Activate the bar panel");
    eng::rx::ReactiveCommand<> ShowBarPanel;
    DW_CONTRACT_INPUT(HideBarPanel, "Executed at the level's end; MGame does nothing with it");
    eng::rx::ReactiveCommand<> HideBarPanel;
    DW_CONTRACT_INPUT(ActivateQuestionInfoScript, "Enable the question panel's QuestionInfo");
    eng::rx::ReactiveCommand<> ActivateQuestionInfoScript;
    DW_CONTRACT_INPUT(RestartQuestionInfo, "Make the QuestionInfo rebuild its question lists");
    eng::rx::ReactiveCommand<> RestartQuestionInfo;
    DW_CONTRACT_INPUT(ShowDamageInBarPanel, "Show the bar panel's damage mark: true the player's, false the enemy's");
    eng::rx::ReactiveCommand<bool> ShowDamageInBarPanel;
    DW_CONTRACT_INPUT(QuestionInfoProperty, "Declared; nobody executes or hears it");
    eng::rx::ReactiveCommand<QuestionInfo*> QuestionInfoProperty;

    // Set to Empty when a level registers; nobody reads it.
    Game_State _gameState = Game_State::Empty;
};

}  // namespace Nimbrel::HyperCasualTemplate
