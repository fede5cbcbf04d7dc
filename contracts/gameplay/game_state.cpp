#include "contracts/gameplay/game_state.h"

#include <string>

namespace Nimbrel::HyperCasualTemplate {

const char* Game_StateName(Game_State state) {
    switch (state) {
        case Game_State::Empty: return "Empty";
        case Game_State::SpawnCharacters: return "SpawnCharacters";
        case Game_State::GoNextPoint: return "GoNextPoint";
        case Game_State::StartFight: return "StartFight";
        case Game_State::StartRound: return "StartRound";
        case Game_State::RoundComplete: return "RoundComplete";
        case Game_State::Boss: return "Boss";
        case Game_State::SessionFinishWin: return "SessionFinishWin";
        case Game_State::SessionFinishLos: return "SessionFinishLos";
        case Game_State::Finish: return "Finish";
    }
    // One buffer per thread: every caller is on the main thread, and the text is read at once.
    thread_local std::string other;
    other = "Game_State(" + std::to_string(static_cast<std::int32_t>(state)) + ")";
    return other.c_str();
}

}  // namespace Nimbrel::HyperCasualTemplate
