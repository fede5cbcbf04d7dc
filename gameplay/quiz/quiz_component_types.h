#pragma once
// The quiz's component types for content: the question panel (QuestionInfo), the arrows of
// its answer buttons (ButtonArrows) and the quiz system (SQuizControl).
#include <functional>

namespace eng {
class Localization;
}

namespace Nimbrel::HyperCasualTemplate {

// Registers "QuestionInfo", "ButtonArrows" and "SQuizControl" with the ComponentRegistry;
// calling again changes nothing. `texts` gives each QuestionInfo made the table its pool is
// built from (null while a file is only checked, or without the game's services).
//
//   QuestionInfo: enabled (default true), questionText, button1Text, button2Text, timeText (Labels), button1,
//     button2 (Buttons), imageCont1, imageCont2 (Images), panel, background (objects):
//     paths below the panel ("" for the panel itself); a path that names nothing is
//     reported when it is first used.
//   ButtonArrows: playerArrow, enemyArrow: paths below the button.
//   SQuizControl: no fields.
void RegisterQuizComponentTypes(std::function<const eng::Localization*()> texts);

}  // namespace Nimbrel::HyperCasualTemplate
