/*
 * Walks from chapter to level to map and gathers everything that does not fit together as lines of
 * text. ValidateLevelContent drives the walk through the shared AssetStore, so the store's roots
 * must be set before it runs. For each map that loads it hands over to CheckWallsAgree, which
 * compares drawn wall tiles with Wall objects in both directions. Nothing stops at the first
 * problem: the callee appends to the caller's list and the walk goes on.
 */
#include "tools/wexo_tool/level_content.h"

#include <cmath>
#include <set>

#include "combat/level_builder.h"
#include "platform/assets/asset_store.h"
#include "progress/story_level_pack.h"

namespace wexo::tools {

using namespace wexo::platform;

void CheckWallsAgree(const TiledMap& map, std::vector<std::string>& problems) {
    const TiledLayer* tiles = map.FindLayer("Walls");
    // A layer of another kind counts as no layer. Without tiles neither direction can be compared,
    // so the method then reports nothing.
    if (!tiles || tiles->kind != TiledLayer::Kind::Tiles) tiles = nullptr;
    std::set<std::pair<int, int>> solid;
    for (const TiledLayer& layer : map.layers)
        for (const TiledObject& o : layer.objects) {
            // The cell range below is worked out from an unrotated rectangle, so turned objects
            // are left out.
            if (o.type != "Wall" || o.rotation != 0) continue;
            // Start cells round down and end cells round up, so a partly covered cell counts as
            // solid. With 32-pixel tiles, x = 16 and width 32 give x0 = 0 and x1 = 2, which is
            // cells 0 and 1; x1 and y1 are exclusive.
            int x0 = static_cast<int>(std::floor(o.x / map.tileWidth)), y0 = static_cast<int>(std::floor(o.y / map.tileHeight));
            int x1 = static_cast<int>(std::ceil((o.x + o.width) / map.tileWidth));
            int y1 = static_cast<int>(std::ceil((o.y + o.height) / map.tileHeight));
            bool gate = o.properties.Has("tile"), reported = false;
            for (int y = y0; y < y1; ++y)
                for (int x = x0; x < x1; ++x) {
                    // Gates are entered too: they are spared the invisible-wall line, but a wall
                    // tile beneath one still counts as solid.
                    solid.insert({x, y});
                    // One line per wall is enough.
                    if (!gate && !reported && tiles && tiles->GidAt(x, y) == 0) {
                        problems.push_back(map.file + ": object " + std::to_string(o.id) + ": a solid wall over (" +
                                           std::to_string(x) + ", " + std::to_string(y) +
                                           ") where the Walls layer draws nothing (an invisible wall)");
                        reported = true;
                    }
                }
        }
    if (!tiles) return;
    // The opposite direction needs the complete set, so it can only run after all objects of all
    // layers are in.
    for (int y = 0; y < tiles->height; ++y)
        for (int x = 0; x < tiles->width; ++x)
            if (tiles->GidAt(x, y) != 0 && !solid.count({x, y}))
                problems.push_back(map.file + ": layer \"Walls\" at (" + std::to_string(x) + ", " + std::to_string(y) +
                                   "): a wall tile that no Wall object makes solid");
}

void ValidateLevelContent(std::vector<std::string>& problems) {
    auto& store = AssetStore::Get();
    for (const std::string& chapterPath : store.List("LevelPacks")) {
        auto chapter = progress::StoryLevelPack::LoadFromResources(AssetNameOf(chapterPath));
        if (!chapter) continue;
        for (const auto& level : chapter->storyLevels) {
            if (!level) continue;
            const std::string where = chapterPath + ".json: level \"" + level->levelName + "\"";
            if (!level->levelPreview) problems.push_back(where + ": no preview picture " + level->levelPreviewPath);
            const std::string mapPath = combat::LevelMapPath(level->sceneObjectToActivateName);
            auto map = LoadTiledMap(mapPath);
            if (!map) {
                problems.push_back(where + ": " + map.error());
                // Without a map the remaining checks have nothing to read; the preview was already
                // checked above.
                continue;
            }
            for (const std::string& p : combat::CheckLevelMap(*map)) problems.push_back(p);
            for (const TiledTileset& ts : map->tilesets) {
                if (!ts.image.empty() && !store.Exists(ts.image)) problems.push_back(mapPath + ": tileset picture " + ts.image + " is missing");
                for (const TiledTile& t : ts.tiles)
                    if (!t.image.empty() && !store.Exists(t.image)) problems.push_back(mapPath + ": tile picture " + t.image + " is missing");
            }
            CheckWallsAgree(*map, problems);
        }
    }
}

}  // namespace wexo::tools
