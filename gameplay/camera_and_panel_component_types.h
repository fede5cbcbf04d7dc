#pragma once
// Content types of the cameras and followers, clicks on world objects, and the bar and player panels.
namespace Nimbrel::HyperCasualTemplate {

// Called by RegisterGameplayComponentTypes; a second call changes nothing.
void RegisterCameraAndPanelComponentTypes();

}  // namespace Nimbrel::HyperCasualTemplate
