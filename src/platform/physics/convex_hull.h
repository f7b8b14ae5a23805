#pragma once
// Convex hulls of point sets (monotone chain), for collider shapes.
#include <algorithm>
#include <vector>

#include "platform/core/math.h"

namespace wexo::platform {

// Counter-clockwise, without repeated or collinear points; points closer than `weld` count as one.
inline std::vector<Vec2> ConvexHull(std::vector<Vec2> p, float weld = 0) {
    auto cross = [](Vec2 o, Vec2 a, Vec2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); };
    std::sort(p.begin(), p.end(), [](Vec2 a, Vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    p.erase(std::unique(p.begin(), p.end(), [weld](Vec2 a, Vec2 b) { return Vec2::Distance(a, b) <= weld; }), p.end());
    if (p.size() < 3) return p;
    std::vector<Vec2> h(2 * p.size());
    size_t k = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        while (k >= 2 && cross(h[k - 2], h[k - 1], p[i]) <= 0) --k;
        h[k++] = p[i];
    }
    for (size_t i = p.size() - 1, t = k + 1; i > 0; --i) {
        while (k >= t && cross(h[k - 2], h[k - 1], p[i - 1]) <= 0) --k;
        h[k++] = p[i - 1];
    }
    h.resize(k - 1);
    return h;
}

}  // namespace wexo::platform
