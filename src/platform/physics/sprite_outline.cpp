// A convex outline around a picture's opaque pixels, for colliders shaped after their sprite.
#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

#include "platform/physics/collider2d.h"
#include "platform/physics/convex_hull.h"

namespace wexo::platform {

namespace {

float Cross(Vec2 o, Vec2 a, Vec2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

// Drops the corner whose removal loses the least area until at most `maxPoints` remain. Cutting a corner
// keeps the polygon convex; the lost slivers are where the picture is thinnest.
void Reduce(std::vector<Vec2>& h, size_t maxPoints) {
    while (h.size() > maxPoints) {
        size_t best = 0;
        float bestLoss = INFINITY;
        for (size_t i = 0; i < h.size(); ++i) {
            const Vec2& prev = h[(i + h.size() - 1) % h.size()];
            const Vec2& next = h[(i + 1) % h.size()];
            float loss = std::fabs(Cross(prev, h[i], next));
            if (loss < bestLoss) bestLoss = loss, best = i;
        }
        h.erase(h.begin() + static_cast<long>(best));
    }
}

}  // namespace

std::vector<Vec2> PolygonCollider2D::OutlineOf(const Sprite& sprite, float alphaThreshold) {
    // Keyed by picture and rectangle; the weak pointer tells a reused address from the same texture.
    using Key = std::tuple<const Texture*, float, float, float, float, float>;
    struct Entry {
        std::weak_ptr<Texture> texture;
        std::vector<Vec2> outline;
    };
    static std::map<Key, Entry> cache;
    const Rect r = sprite.rect;
    const float ppu = sprite.pixelsPerUnit > 0 ? sprite.pixelsPerUnit : 100;
    auto box = [&] {
        Vec2 lo{-sprite.pivot.x * r.w / ppu, -sprite.pivot.y * r.h / ppu};
        Vec2 hi{lo.x + r.w / ppu, lo.y + r.h / ppu};
        return std::vector<Vec2>{{lo.x, lo.y}, {hi.x, lo.y}, {hi.x, hi.y}, {lo.x, hi.y}};
    };
    if (!sprite.texture || r.w <= 0 || r.h <= 0) return box();
    Key key{sprite.texture.get(), r.x, r.y, r.w, r.h, alphaThreshold};
    if (auto it = cache.find(key); it != cache.end() && it->second.texture.lock() == sprite.texture) return it->second.outline;

    // The outer corners of the first and last opaque pixel of every row are enough for the hull.
    const Image img = sprite.texture->ToImage();
    const int x0 = static_cast<int>(r.x), y0 = static_cast<int>(r.y);
    const int w = static_cast<int>(r.w), h = static_cast<int>(r.h);
    const auto threshold = static_cast<uint8_t>(std::clamp(alphaThreshold, 0.0f, 1.0f) * 255);
    std::vector<Vec2> corners;
    for (int y = 0; y < h; ++y) {
        int first = -1, last = -1;
        for (int x = 0; x < w; ++x) {
            int px = x0 + x, py = y0 + y;
            if (px < 0 || py < 0 || px >= img.width || py >= img.height) continue;
            if (img.rgba[(static_cast<size_t>(py) * img.width + px) * 4 + 3] >= std::max<uint8_t>(threshold, 1)) {
                if (first < 0) first = x;
                last = x;
            }
        }
        if (first < 0) continue;
        for (float cx : {static_cast<float>(first), static_cast<float>(last + 1)})
            for (float cy : {static_cast<float>(y), static_cast<float>(y + 1)}) corners.push_back({cx, cy});
    }
    std::vector<Vec2> outline;
    if (corners.size() >= 3) {
        outline = ConvexHull(std::move(corners));
        Reduce(outline, 8);
        for (Vec2& p : outline)  // pixels (y down from the top) to units about the pivot (y up)
            p = {(p.x - sprite.pivot.x * r.w) / ppu, ((r.h - p.y) - sprite.pivot.y * r.h) / ppu};
        std::reverse(outline.begin(), outline.end());  // flipping y turned the winding round
    }
    if (outline.size() < 3) outline = box();
    cache[key] = {sprite.texture, outline};
    return outline;
}

void SpriteCollider2D::SetSprite(const Sprite& sprite, bool spins) {
    std::vector<Vec2> outline = PolygonCollider2D::OutlineOf(sprite);
    if (spins) {
        // Spinning, the picture covers a disc; its mean reach is fairer than its farthest corner.
        float reach = 0;
        for (Vec2 p : outline) reach += p.Length();
        shape_ = {.radius = outline.empty() ? 0.25f : reach / static_cast<float>(outline.size())};
    } else {
        shape_ = {.points = std::move(outline)};
    }
    Rebuild();
}

}  // namespace wexo::platform
