#include "shell/autoplay_navigation.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <queue>

#include "platform/core/game_object.h"
#include "platform/physics/collider2d.h"

namespace wexo::shell {

using namespace wexo::platform;

namespace {

void CollectWalls(const GameObject* g, std::vector<Rect>& out) {
    if (!g->activeInHierarchy() || g->destroyRequested()) return;
    if (g->tag == "Wall")
        if (auto* box = g->GetComponent<BoxCollider2D>(); box && box->enabled() && !box->isTrigger) {
            Vec2 s = g->lossyScale();
            Vec2 size{std::fabs(box->size.x * s.x), std::fabs(box->size.y * s.y)};
            // A turned wall counts by the square around it.
            float a = g->rotation() * kDegToRad, c = std::fabs(std::cos(a)), sn = std::fabs(std::sin(a));
            Vec2 extent{size.x * c + size.y * sn, size.x * sn + size.y * c};
            Vec2 centre = g->TransformPoint(box->offset);
            out.push_back({centre.x - extent.x / 2, centre.y - extent.y / 2, extent.x, extent.y});
        }
    for (GameObject* child : g->children()) CollectWalls(child, out);
}

}  // namespace

void NavGrid::Build(const GameObject* level) {
    std::vector<Rect> walls;
    if (level) CollectWalls(level, walls);
    Build(walls);
}

void NavGrid::Build(const std::vector<Rect>& walls) {
    width_ = height_ = 0;
    blocked_.clear();
    if (walls.empty()) return;
    float minX = std::numeric_limits<float>::max(), minY = minX, maxX = -minX, maxY = -minX;
    for (const Rect& r : walls) {
        minX = std::min(minX, r.x), minY = std::min(minY, r.y);
        maxX = std::max(maxX, r.x + r.w), maxY = std::max(maxY, r.y + r.h);
    }
    origin_ = {minX, minY};
    width_ = std::clamp(static_cast<int>(std::ceil((maxX - minX) / kCell)), 1, 2048);
    height_ = std::clamp(static_cast<int>(std::ceil((maxY - minY) / kCell)), 1, 2048);
    blocked_.assign(static_cast<size_t>(width_) * height_, 0);
    for (const Rect& r : walls) {
        int x0 = static_cast<int>(std::floor((r.x - kClearance - origin_.x) / kCell));
        int x1 = static_cast<int>(std::ceil((r.x + r.w + kClearance - origin_.x) / kCell));
        int y0 = static_cast<int>(std::floor((r.y - kClearance - origin_.y) / kCell));
        int y1 = static_cast<int>(std::ceil((r.y + r.h + kClearance - origin_.y) / kCell));
        for (int y = std::max(0, y0); y < std::min(height_, y1); ++y)
            for (int x = std::max(0, x0); x < std::min(width_, x1); ++x) {
                // The cell's centre within the inflated rectangle.
                Vec2 c = CellCentre(x, y);
                if (c.x > r.x - kClearance && c.x < r.x + r.w + kClearance && c.y > r.y - kClearance &&
                    c.y < r.y + r.h + kClearance)
                    blocked_[Index(x, y)] = 1;
            }
    }
}

Vec2 NavGrid::CellCentre(int x, int y) const { return origin_ + Vec2{(x + 0.5f) * kCell, (y + 0.5f) * kCell}; }

bool NavGrid::ToCell(Vec2 world, int& x, int& y) const {
    x = static_cast<int>(std::floor((world.x - origin_.x) / kCell));
    y = static_cast<int>(std::floor((world.y - origin_.y) / kCell));
    return x >= 0 && y >= 0 && x < width_ && y < height_;
}

bool NavGrid::CellBlocked(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return true;
    return blocked_[Index(x, y)] != 0;
}

bool NavGrid::Blocked(Vec2 world) const {
    int x, y;
    return !ToCell(world, x, y) || CellBlocked(x, y);
}

bool NavGrid::Clear(Vec2 from, Vec2 to) const {
    float length = Vec2::Distance(from, to);
    int steps = std::max(1, static_cast<int>(length / (kCell * 0.5f)));
    for (int i = 1; i <= steps; ++i)
        if (Blocked(from + (to - from) * (static_cast<float>(i) / steps))) return false;
    return true;
}

bool NavGrid::NearestOpen(int& x, int& y) const {
    if (!CellBlocked(x, y)) return true;
    for (int r = 1; r < 12; ++r)
        for (int dy = -r; dy <= r; ++dy)
            for (int dx = -r; dx <= r; ++dx)
                if ((std::abs(dx) == r || std::abs(dy) == r) && !CellBlocked(x + dx, y + dy)) {
                    x += dx, y += dy;
                    return true;
                }
    return false;
}

std::vector<Vec2> NavGrid::Path(Vec2 from, Vec2 to) const {
    if (empty()) return {to};
    int sx, sy, tx, ty;
    ToCell(from, sx, sy);
    ToCell(to, tx, ty);
    sx = std::clamp(sx, 0, width_ - 1), sy = std::clamp(sy, 0, height_ - 1);
    tx = std::clamp(tx, 0, width_ - 1), ty = std::clamp(ty, 0, height_ - 1);
    if (!NearestOpen(sx, sy) || !NearestOpen(tx, ty)) return {};
    // A* over the cells, eight neighbours, no corner cutting.
    const float inf = std::numeric_limits<float>::max();
    std::vector<float> cost(blocked_.size(), inf);
    std::vector<int> came(blocked_.size(), -1);
    using Item = std::pair<float, int>;
    std::priority_queue<Item, std::vector<Item>, std::greater<Item>> open;
    auto heuristic = [&](int x, int y) { return std::hypot(static_cast<float>(x - tx), static_cast<float>(y - ty)); };
    cost[Index(sx, sy)] = 0;
    open.push({heuristic(sx, sy), Index(sx, sy)});
    const int goal = Index(tx, ty);
    while (!open.empty()) {
        auto [f, at] = open.top();
        open.pop();
        if (at == goal) break;
        int x = at % width_, y = at / width_;
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                if ((dx == 0 && dy == 0) || CellBlocked(x + dx, y + dy)) continue;
                if (dx != 0 && dy != 0 && (CellBlocked(x + dx, y) || CellBlocked(x, y + dy))) continue;
                int next = Index(x + dx, y + dy);
                float c = cost[at] + ((dx != 0 && dy != 0) ? 1.4142f : 1.0f);
                if (c >= cost[next]) continue;
                cost[next] = c;
                came[next] = at;
                open.push({c + heuristic(x + dx, y + dy), next});
            }
    }
    if (cost[goal] == inf) return {};
    std::vector<Vec2> cells;
    for (int at = goal; at != -1; at = came[at]) cells.push_back(CellCentre(at % width_, at / width_));
    std::reverse(cells.begin(), cells.end());
    cells.back() = to;
    // Pulled taut: from where the hero is, the farthest waypoint still in sight, and so on.
    std::vector<Vec2> path;
    Vec2 here = from;
    size_t i = 0;
    while (i < cells.size()) {
        size_t best = i;
        for (size_t j = cells.size(); j-- > i;)
            if (Clear(here, cells[j])) {
                best = j;
                break;
            }
        path.push_back(cells[best]);
        here = cells[best];
        i = best + 1;
    }
    return path;
}

}  // namespace wexo::shell
