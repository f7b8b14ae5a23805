/*
 * Small float arithmetic in which each operation returns a new value, except the compound
 * assignments of Vec2, which change it in place. The free functions add rotation, a tolerant
 * comparison and clamped steps for single floats. Nothing here keeps state, so calls can come in
 * any order.
 */
#pragma once
// Small value types shared by the whole engine: 2D vectors, rectangles, colours.
#include <cmath>
#include <cstdint>

namespace wexo::platform {

struct Vec2 {
    float x = 0, y = 0;
    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vec2& operator+=(Vec2 o) { x += o.x; y += o.y; return *this; }
    constexpr Vec2& operator-=(Vec2 o) { x -= o.x; y -= o.y; return *this; }
    constexpr Vec2& operator*=(float s) { x *= s; y *= s; return *this; }
    // Compares the components exactly, without the tolerance that Approximately gives single
    // floats.
    constexpr bool operator==(const Vec2&) const = default;
    float Length() const { return std::sqrt(x * x + y * y); }
    // A zero vector stays zero instead of turning into NaN.
    Vec2 Normalized() const {
        float l = Length();
        // Lengths up to 1e-12 count as zero too, which keeps the division away from tiny divisors.
        // {3, 4} has length 5 and gives {0.6, 0.8}.
        return l > 1e-12f ? Vec2{x / l, y / l} : Vec2{};
    }
    static constexpr float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
    static float Distance(Vec2 a, Vec2 b) { return (a - b).Length(); }
    static constexpr Vec2 Scale(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }
};

constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;
constexpr float kRadToDeg = 180.0f / 3.14159265358979323846f;

// A positive angle turns the x axis towards the y axis: {1, 0} by 90 degrees gives {0, 1}, within
// rounding.
inline Vec2 Rotate(Vec2 v, float degrees) {
    float r = degrees * kDegToRad, c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

struct Rect {
    float x = 0, y = 0, w = 0, h = 0;  // x, y: the minimum corner
    // All four edges count as inside, so two rectangles that touch both contain the points of
    // their shared edge. A negative w or h contains nothing.
    constexpr bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
    constexpr Vec2 Center() const { return {x + w * 0.5f, y + h * 0.5f}; }
    constexpr bool operator==(const Rect&) const = default;
};

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr bool operator==(const Color&) const = default;
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    static constexpr Color Rgb(uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) {
        return {r / 255.f, g / 255.f, b / 255.f, a / 255.f};
    }
    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    static constexpr Color Lerp(Color p, Color q, float t) {
        // t is not limited: 0 gives p, 1 gives q, and 1.5 runs past q by half the distance.
        return {p.r + (q.r - p.r) * t, p.g + (q.g - p.g) * t, p.b + (q.b - p.b) * t, p.a + (q.a - p.a) * t};
    }
};

// The engine's approximate float comparison: difference below one millionth of the larger magnitude
// (the floor is the smallest float times eight, so near zero only equal values compare equal).
inline bool Approximately(float a, float b) {
    float larger = std::fmax(std::fabs(a), std::fabs(b));
    // At 1000 the tolerance is 0.001, so 1000.0005 matches and 1000.002 does not. NaN matches
    // nothing.
    return std::fabs(b - a) < std::fmax(1e-6f * larger, 1.401298e-45f * 8.0f);
}

inline float Clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }
inline float MoveTowards(float current, float target, float maxDelta) {
    // Lands exactly on the target when it is within reach, so repeated calls end there instead of
    // swinging around it: 0.9 towards 1 by 0.25 gives 1.
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

}  // namespace wexo::platform
