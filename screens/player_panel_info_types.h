#pragma once
// The player's two panels' infos as content types: the attack and health upgrade panel
// (the lobby's) and the player panel of attack and health (the top panel's). They are
// screens types so those templates may hold them; their systems (gameplay/upgrades,
// gameplay/panel) run them.
namespace Nimbrel::HyperCasualTemplate {

// "PlayerUpgradeInfo": every reference a path field of the same name below it
// ("AttackBluePerk" … "buttonUpgradeHealth"). "PlayerPanelInfo": "enabled", the Label
// paths "money", "attack", "health" and the object paths "effectUpgradeAttak",
// "effectUpgradeHealth". A second call changes nothing.
void RegisterPlayerPanelInfoTypes();

}  // namespace Nimbrel::HyperCasualTemplate
