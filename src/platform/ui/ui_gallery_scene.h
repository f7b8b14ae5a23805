#pragma once
// "UiGallery": every interface element in its states, for screenshot review and scenario tests.
// Named objects a script can use: "ClickMeButton" (counts into "ClickCounter"), "VolumeSlider" (shown in
// "VolumeValue"), "NameEntry" (echoed in "NameEcho"), "FruitDropdown" (shown in "FruitChoice").
namespace wexo::platform::ui {

void RegisterUiGalleryScene();

}  // namespace wexo::platform::ui
