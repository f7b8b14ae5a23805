#include "combat/angle_utils.h"

#include <cmath>

namespace wexo::combat::AngleUtils {

using platform::Vec2;

namespace {
bool Finite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }
}  // namespace

float GetAngle(Vec2 d) {
    if (d.x == 0 && d.y == 0) return 0;
    return std::atan2(d.y, d.x) * 57.29578f;
}

float GetQuaternion(Vec2 direction) { return GetAngle(direction); }

Vec2 Direction(float angleDegrees) {
    float r = angleDegrees * platform::kDegToRad;
    return {std::cos(r), std::sin(r)};
}

Vec2 CalculateFinalVelocity(Vec2 v1, float m1, Vec2 x1, Vec2 v2, float m2, Vec2 x2) {
    if (!Finite(v1)) return {};
    if (!Finite(v2) || !Finite(x1) || !Finite(x2) || !std::isfinite(m1) || !std::isfinite(m2)) return v1;
    // The share of the exchange that body 1 takes; equal masses when the sum gives no answer.
    float sum = m1 + m2;
    float share = std::fabs(sum) > 1e-6f ? 2 * m2 / sum : 1.0f;
    Vec2 dx = x1 - x2;
    float dist2 = Vec2::Dot(dx, dx);
    if (dist2 < 1e-10f) {
        dx = v1 - v2;  // no line of centres: they meet along their relative motion
        dist2 = Vec2::Dot(dx, dx);
        if (dist2 < 1e-10f) return v1;
    }
    Vec2 result = v1 - dx * (share * Vec2::Dot(v1 - v2, dx) / dist2);
    return Finite(result) ? result : v1;
}

}  // namespace wexo::combat::AngleUtils
