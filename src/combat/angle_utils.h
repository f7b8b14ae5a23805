#pragma once
// Angles and collisions of the fight. Angles are degrees counter-clockwise from the world x axis;
// rotations are about the view axis, so a rotation is just its angle in degrees.
#include "platform/core/math.h"

namespace wexo::combat::AngleUtils {

// atan2(y, x) in degrees, in (-180, 180]; 0 for the zero vector.
float GetAngle(platform::Vec2 direction);
// The rotation that turns the x axis onto `direction` (its angle), and the rotation by an angle.
float GetQuaternion(platform::Vec2 direction);
inline float GetQuaternion(float angleDegrees) { return angleDegrees; }
// The unit vector at an angle.
platform::Vec2 Direction(float angleDegrees);

// The velocity of body 1 after a perfectly elastic collision of two discs of masses m1 and m2 centred
// at x1 and x2 (the velocity of body 2 is the same call with the roles exchanged):
//   v1' = v1 - (2 m2 / (m1 + m2)) ((v1 - v2) . (x1 - x2)) / |x1 - x2|^2 (x1 - x2)
// Where that is undefined the result is still finite: masses that sum to zero count as equal masses,
// and coincident centres meet along the line of their relative velocity (head-on); with no relative
// velocity either, nothing changes. Inputs that are not finite leave v1 as it was (zero if it is not
// finite itself).
platform::Vec2 CalculateFinalVelocity(platform::Vec2 v1, float m1, platform::Vec2 x1, platform::Vec2 v2, float m2,
                                      platform::Vec2 x2);

}  // namespace wexo::combat::AngleUtils
