#pragma once
// The Showcase scene's small driving components (ShowcaseClip, ShowcaseFall,
// ShowcaseTurns), for content only: the game's own scenes never use them.

namespace duelwise {

void RegisterShowcaseComponentTypes();

}  // namespace duelwise
