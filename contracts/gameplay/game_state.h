#pragma once
// The state of a level, published by CGame::GameState.
#include <cstdint>

namespace Nimbrel::HyperCasualTemplate {

// Who sets each state and who reacts is written beside MGame and the gameplay systems.
enum class Game_State : std::int32_t {
    Empty = 0,             // no level action: lobby, loading, between levels
    SpawnCharacters = 1,   // declared; never set
    GoNextPoint = 2,       // the player walks to the next fighter's point
    StartFight = 3,        // the quiz is answered; one side attacks
    StartRound = 4,        // a quiz round against a regular enemy begins
    RoundComplete = 5,     // the round's attack is over; decide what follows
    Boss = 6,              // the boss fight (tapping) runs
    SessionFinishWin = 7,  // the boss died
    SessionFinishLos = 8,  // the player died
    Finish = 9,            // the level is being torn down
};

// "Empty" … "Finish"; "Game_State(<n>)" for a value outside the list.
const char* Game_StateName(Game_State state);

}  // namespace Nimbrel::HyperCasualTemplate
