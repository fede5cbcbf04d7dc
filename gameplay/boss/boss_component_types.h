#pragma once
// The boss fight's content types: SBossFightSystem, TapTapTutor, FingerClicker.

namespace Nimbrel::HyperCasualTemplate {

void RegisterBossComponentTypes();

}  // namespace Nimbrel::HyperCasualTemplate
