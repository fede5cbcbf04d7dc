/*
 * Fills a button's two arrow references from their content paths on waking or on request; repeat
 * calls skip arrows already set.
 */
#include "gameplay/quiz/button_arrows.h"

#include "gameplay/quiz/object_path_field.h"

namespace Nimbrel::HyperCasualTemplate {

void ButtonArrows::Awake() { FindArrows(); }

void ButtonArrows::FindArrows() {
    FindObjectAtPath(GameObject(), playerArrow, playerArrowPath, "ButtonArrows", "playerArrow");
    FindObjectAtPath(GameObject(), enemyArrow, enemyArrowPath, "ButtonArrows", "enemyArrow");
}

}  // namespace Nimbrel::HyperCasualTemplate
