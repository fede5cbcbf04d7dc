#pragma once
// The random skins and the colour schemes as content types.
namespace Nimbrel::HyperCasualTemplate {

// "RandomSkinsInfo" (enemySkins, hatSkins, accessorySkins, hatsForExplode: lists of paths
// below the info's object), "SRandomSkins" and "SColorScheme" (no fields). A second call
// changes nothing.
void RegisterSkinComponentTypes();

}  // namespace Nimbrel::HyperCasualTemplate
