#pragma once
// World space, one choice for the whole game.
//
// One world unit is 100 pixels of a sprite: an item icon (128 px) is 1.28 units across, the hero
// about 1.3 units tall. The weapon numbers of the content are in these units: a slash radius of 2 is
// a sweep a little wider than the hero's reach, a launch velocity of 14 crosses half the fight view in
// under a second. The fight camera shows kFightViewHalfHeight units above and below its centre, so on
// a 720-pixel screen a unit is 60 screen pixels.
//
// y points up in the world and down on screen and in Tiled maps; Camera converts screen points and
// TiledToWorld converts map points, nowhere else.
#include "platform/core/math.h"

namespace wexo::platform {

inline constexpr float kPixelsPerUnit = 100;        // sprite pixels (and Tiled map pixels) per world unit
inline constexpr float kFightViewHalfHeight = 6;    // world units; the fight camera's orthographic size

// A point of a Tiled map (pixels, y down from the map's top) in world units (y up from the map's top).
constexpr Vec2 TiledToWorld(Vec2 mapPixels) { return {mapPixels.x / kPixelsPerUnit, -mapPixels.y / kPixelsPerUnit}; }

}  // namespace wexo::platform
