#pragma once
// Critically damped smoothing towards a moving target: the point eases in without overshooting, and the
// smoothing velocity carries over from one call to the next.
#include <cmath>
#include <limits>

#include "platform/core/math.h"

namespace wexo::platform {

// Moves `current` towards `target` over about `smoothTime` seconds; `velocity` is the caller's state.
inline Vec2 SmoothDamp(Vec2 current, Vec2 target, Vec2& velocity, float smoothTime, float deltaTime,
                       float maxSpeed = std::numeric_limits<float>::infinity()) {
    smoothTime = std::fmax(0.0001f, smoothTime);
    if (!(deltaTime > 0)) return current;
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    Vec2 change = current - target;
    Vec2 originalTarget = target;
    float maxChange = maxSpeed * smoothTime;
    if (change.Length() > maxChange) change = change.Normalized() * maxChange;
    target = current - change;
    Vec2 temp = (velocity + change * omega) * deltaTime;
    velocity = (velocity - temp * omega) * decay;
    Vec2 output = target + (change + temp) * decay;
    // Never past the target.
    if (Vec2::Dot(originalTarget - current, output - originalTarget) > 0) {
        output = originalTarget;
        velocity = (output - originalTarget) / deltaTime;
    }
    return output;
}

}  // namespace wexo::platform
