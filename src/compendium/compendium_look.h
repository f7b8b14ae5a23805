#pragma once
// The compendium's paper look, shared by its two panels and their templates.
#include "platform/core/math.h"

namespace wexo::compendium::look {

constexpr platform::Color kCard = platform::Color::Rgb(255, 252, 244);      // entries and rows
constexpr platform::Color kWell = platform::Color::Rgb(230, 219, 196);      // wells and chips
constexpr platform::Color kWellLine = platform::Color::Rgb(196, 176, 142);  // their outlines
// Opaque where it can be: a software-drawn frame pays for every blended pixel.
constexpr platform::Color kGreyOut = platform::Color::Rgb(156, 148, 136);
constexpr platform::Color kListWell = platform::Color::Rgb(242, 234, 216);  // a well on the cream card
constexpr platform::Color kEntryLine = platform::Color::Rgb(210, 193, 164);  // entry outlines on the well
constexpr platform::Color kPanelLine = platform::Color::Rgb(79, 68, 63);    // panel outlines on the backdrop
constexpr platform::Color kDim = platform::Color::Rgb(16, 18, 34, 150);      // over the screen beside the page

constexpr platform::Vec2 kEntrySize{150, 160};
constexpr float kEntrySpacing = 12;
constexpr int kEntryRows = 4;
constexpr float kRowHeight = 92;

}  // namespace wexo::compendium::look
