#pragma once
// The compendium's paper look, shared by its two panels and their templates.
#include "platform/core/math.h"

namespace wexo::compendium::look {

constexpr platform::Color kCard = platform::Color::Rgb(255, 252, 244);      // entries and rows
constexpr platform::Color kWell = platform::Color::Rgb(230, 219, 196);      // wells and chips
constexpr platform::Color kWellLine = platform::Color::Rgb(196, 176, 142);  // their outlines
constexpr platform::Color kGreyOut = platform::Color::Rgb(150, 142, 130, 235);
constexpr platform::Color kBackdrop = platform::Color::Rgb(16, 18, 34, 150);

constexpr platform::Vec2 kEntrySize{150, 160};
constexpr float kEntrySpacing = 12;
constexpr int kEntryRows = 4;
constexpr float kRowHeight = 92;

}  // namespace wexo::compendium::look
