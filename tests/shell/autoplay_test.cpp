// The autoplayer's judgement: the ways it finds around walls and the weapons it picks.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/assets/asset_store.h"
#include "platform/services/log.h"
#include "shell/autoplay_navigation.h"
#include "shell/autoplayer.h"

using namespace wexo;
using platform::Rect;
using platform::Vec2;
using shell::NavGrid;

namespace {

// A 20 x 10 room with walls all round and a wall across its middle with a gap at the top.
std::vector<Rect> Room(bool gap) {
    std::vector<Rect> walls = {{-1, -1, 22, 1}, {-1, 10, 22, 1}, {-1, 0, 1, 10}, {20, 0, 1, 10}};
    walls.push_back({9, 0, 2, gap ? 7.0f : 10.0f});
    return walls;
}

bool EveryLegClear(const NavGrid& grid, Vec2 from, const std::vector<Vec2>& path) {
    for (Vec2 p : path) {
        if (!grid.Clear(from, p)) return false;
        from = p;
    }
    return true;
}

}  // namespace

TEST(AutoplayNavigation, WaysAroundWallsOrNoneWhenShut) {
    NavGrid open;
    open.Build(Room(true));
    const Vec2 start{2, 2}, goal{18, 2};
    EXPECT_FALSE(open.Clear(start, goal)) << "the middle wall is in the way";
    auto path = open.Path(start, goal);
    ASSERT_GE(path.size(), 2u);
    EXPECT_EQ(path.back(), goal);
    EXPECT_TRUE(EveryLegClear(open, start, path));
    for (Vec2 p : path) EXPECT_FALSE(open.Blocked(p) && p != goal);
    EXPECT_GT(path.front().y, 6.5f) << "the first waypoint is the gap at the top";

    // In sight: one straight leg.
    EXPECT_EQ(open.Path(start, {5, 8}), (std::vector<Vec2>{{5, 8}}));

    NavGrid shut;
    shut.Build(Room(false));
    EXPECT_TRUE(shut.Path(start, goal).empty()) << "a closed gate leaves no way";
    EXPECT_FALSE(shut.Path(start, {5, 5}).empty());

    // A hero pressed against a wall still finds his way out.
    auto fromTheWall = open.Path({8.6f, 2}, goal);
    EXPECT_FALSE(fromTheWall.empty());
    EXPECT_TRUE(NavGrid{}.Path(start, goal) == std::vector<Vec2>{goal}) << "no map: straight for it";
}

TEST(AutoplayLoadout, TheBestMoverFirstThenTheHardestHitters) {
    platform::SetLogQuiet(true);
    platform::AssetStore::Get().SetRoots({std::filesystem::path(WEXO_BUILD_DIR) / "assets"});
    using L = std::array<std::string, 3>;
    // A new run holds the six elements: Air pushes forward, Electricity and Fire hit hardest (as hard as
    // each other: the first held keeps the second slot).
    EXPECT_EQ(shell::Autoplayer::ChooseLoadout({"Air", "Electricity", "Fire", "Stone", "Water", "Wood"}),
              (L{"Air", "Electricity", "Fire"}));
    // Without a forward push, three hitters; unknown ids are left out; fewer items leave slots empty.
    EXPECT_EQ(shell::Autoplayer::ChooseLoadout({"Fire", "Water", "No Such Item"}), (L{"Fire", "Water", ""}));
    EXPECT_EQ(shell::Autoplayer::ChooseLoadout({}), (L{"", "", ""}));
}
