#pragma once
// The interface's look in one place: a warm, friendly palette, rounded corners, and the text sizes.
#include "platform/core/math.h"

namespace wexo::platform::ui::theme {

// Surfaces
constexpr Color kBackdrop = Color::Rgb(38, 44, 66);        // behind screens
constexpr Color kPanel = Color::Rgb(252, 246, 232);        // cream cards and windows
constexpr Color kPanelAlt = Color::Rgb(236, 226, 204);     // wells inside panels
constexpr Color kPanelDark = Color::Rgb(62, 70, 100);      // dark panels over the world
constexpr Color kShadow = Color::Rgb(20, 22, 40, 90);
constexpr Color kOutline = Color::Rgb(120, 92, 60, 255);

// Controls
constexpr Color kPrimary = Color::Rgb(255, 148, 77);       // orange buttons
constexpr Color kPrimaryDark = Color::Rgb(214, 104, 46);
constexpr Color kSecondary = Color::Rgb(92, 184, 178);     // teal
constexpr Color kAccent = Color::Rgb(255, 208, 64);        // stars, highlights
constexpr Color kSuccess = Color::Rgb(120, 196, 96);
constexpr Color kDanger = Color::Rgb(232, 88, 88);
constexpr Color kTrack = Color::Rgb(214, 202, 178);        // slider tracks, toggle backs
constexpr Color kSelection = Color::Rgb(120, 170, 255, 140);

// Text
constexpr Color kText = Color::Rgb(66, 52, 40);            // on cream
constexpr Color kTextLight = Color::Rgb(255, 250, 240);    // on dark and on buttons
constexpr Color kTextMuted = Color::Rgb(150, 134, 112);

// State tints (multiplied with a control's colour)
constexpr Color kTintNormal = Color::White();
constexpr Color kTintHighlighted = Color::Rgb(255, 240, 225);
constexpr Color kTintPressed = Color::Rgb(205, 190, 180);
constexpr Color kTintSelected = Color::Rgb(250, 245, 240);
constexpr Color kTintDisabled = Color::Rgb(190, 190, 190, 140);

// Shapes (canvas units)
constexpr float kRadiusSmall = 10;
constexpr float kRadius = 18;
constexpr float kRadiusLarge = 28;
constexpr float kShadowDrop = 6;

// Text sizes (canvas units)
constexpr float kTextSmall = 26;
constexpr float kTextBody = 34;
constexpr float kTextButton = 38;
constexpr float kTextTitle = 56;

}  // namespace wexo::platform::ui::theme
