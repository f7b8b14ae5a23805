#pragma once
// The autoplayer's map of a level: which places the hero fits into, read from the level's solid walls,
// and the way from one place to another around them.
#include <vector>

#include "platform/core/math.h"

namespace wexo::platform {
class GameObject;
}

namespace wexo::shell {

class NavGrid {
public:
    static constexpr float kCell = 0.5f;       // world units
    static constexpr float kClearance = 0.55f; // the hero's radius and a little room

    // The active solid walls (tag "Wall", not triggers) under `level`.
    void Build(const platform::GameObject* level);
    // Walls as world rectangles, for tests.
    void Build(const std::vector<platform::Rect>& walls);

    bool empty() const { return width_ == 0; }
    bool Blocked(platform::Vec2 world) const;
    // A straight line the hero can follow without touching a wall.
    bool Clear(platform::Vec2 from, platform::Vec2 to) const;
    // Waypoints from `from` to `to` around the walls (the first is the farthest point in sight);
    // empty when there is no way.
    std::vector<platform::Vec2> Path(platform::Vec2 from, platform::Vec2 to) const;

private:
    int Index(int x, int y) const { return y * width_ + x; }
    bool CellBlocked(int x, int y) const;
    bool ToCell(platform::Vec2 world, int& x, int& y) const;
    platform::Vec2 CellCentre(int x, int y) const;
    // The nearest open cell to a blocked one (a target inside a wall, a hero pushed against one).
    bool NearestOpen(int& x, int& y) const;

    platform::Vec2 origin_;
    int width_ = 0, height_ = 0;
    std::vector<char> blocked_;
};

}  // namespace wexo::shell
