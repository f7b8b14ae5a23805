#pragma once
// Tiled JSON maps (.tmj) as plain data: layers in drawing order, objects with their properties, and the
// tilesets the tile layers and tile objects use. Levels are drawn in Debian's `tiled`; this reader knows
// nothing of what the game makes of a map. Map pixels become world units in one place (TiledToWorld,
// world_units.h), through the helpers of TiledObject.
//
// Maps come from mod folders too, so everything is bounded: sizes, counts, nesting and references are
// checked, and a map that breaks a rule is refused with one line naming the file (and the object).
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/math.h"
#include "platform/serialization/result.h"

namespace wexo::platform {

// A custom property: {"name", "type", "value"}. Types: string, int, float, bool, color, file, object.
struct TiledProperty {
    std::string name;
    std::string type = "string";
    nlohmann::ordered_json value;
};

class TiledProperties {
public:
    std::vector<TiledProperty> list;

    const TiledProperty* Find(std::string_view name) const;
    bool Has(std::string_view name) const { return Find(name) != nullptr; }
    // The value when the property exists with a fitting type, else the fallback.
    std::string String(std::string_view name, std::string fallback = {}) const;
    bool Bool(std::string_view name, bool fallback = false) const;
    int Int(std::string_view name, int fallback = 0) const;
    float Float(std::string_view name, float fallback = 0) const;
    Color ColorValue(std::string_view name, Color fallback = Color::White()) const;  // "#AARRGGBB" or "#RRGGBB"
    // The id of the object an "object" property points at; 0 when none.
    int ObjectRef(std::string_view name) const;
};

enum class TiledShape { Rectangle, Point, Ellipse, Polygon, Polyline, Tile };

struct TiledObject {
    int id = 0;
    std::string name;
    std::string type;  // the object's class ("type" up to Tiled 1.8, "class" from 1.9)
    float x = 0, y = 0, width = 0, height = 0;  // map pixels, y down
    float rotation = 0;                          // degrees, clockwise on screen
    bool visible = true;
    TiledShape shape = TiledShape::Rectangle;
    std::vector<Vec2> points;  // polygon or polyline, map pixels relative to (x, y)
    uint32_t gid = 0;          // tile objects: the tile, without flip flags
    bool flipX = false, flipY = false;
    TiledProperties properties;

    // World units (y up). A tile object hangs from its bottom-left corner, other shapes from the top-left.
    Vec2 WorldPosition() const;  // the anchor (x, y)
    Vec2 WorldCenter() const;    // the middle of the shape, rotation included
    Vec2 WorldSize() const;      // width and height in world units
    float WorldRotation() const { return -rotation; }  // degrees counter-clockwise, as the engine turns
};

struct TiledTile {
    int id = 0;  // within its tileset
    std::string type;
    TiledProperties properties;
    std::string image;  // image collections: the tile's own picture (asset path)
    int imageWidth = 0, imageHeight = 0;
};

struct TiledTileset {
    uint32_t firstGid = 1;
    std::string name;
    std::string source;  // asset path of an external .tsj, empty when embedded
    int tileWidth = 0, tileHeight = 0;
    int columns = 0, tileCount = 0, margin = 0, spacing = 0;
    std::string image;  // asset path of the sheet, empty for an image collection
    int imageWidth = 0, imageHeight = 0;
    std::vector<TiledTile> tiles;  // tiles with their own data (properties, pictures)

    bool Contains(uint32_t gid) const { return gid >= firstGid && gid < firstGid + static_cast<uint32_t>(tileCount); }
    const TiledTile* Tile(int localId) const;
    // Where a tile of the sheet sits in its picture, pixels from the top-left.
    Rect SourceRect(int localId) const;
};

struct TiledLayer {
    enum class Kind { Tiles, Objects, Image };
    Kind kind = Kind::Tiles;
    int id = 0;
    std::string name;
    bool visible = true;
    float opacity = 1;
    Vec2 offset;  // map pixels
    TiledProperties properties;
    // Tile layers: width x height gids, row by row from the top; 0 is empty. Flip flags are kept.
    int width = 0, height = 0;
    std::vector<uint32_t> data;
    // Object layers.
    std::vector<TiledObject> objects;

    uint32_t GidAt(int x, int y) const;  // without flip flags; 0 outside the layer
};

struct TiledMap {
    std::string file;  // the asset path it was read from, for messages
    int width = 0, height = 0;          // tiles
    int tileWidth = 0, tileHeight = 0;  // pixels
    std::vector<TiledLayer> layers;     // drawing order; groups are flattened
    std::vector<TiledTileset> tilesets;
    TiledProperties properties;
    std::optional<Color> backgroundColor;

    const TiledLayer* FindLayer(std::string_view name) const;
    const TiledObject* FindObject(int id) const;
    // The tileset of a gid (flip flags ignored) and the tile's id within it; null for 0 or an unknown gid.
    const TiledTileset* TilesetOf(uint32_t gid, int* localId = nullptr) const;
    // The gid of the tile whose "name" property is `tileName`, 0 when no tileset has one.
    uint32_t GidOfNamedTile(std::string_view tileName) const;
    Vec2 PixelSize() const { return {static_cast<float>(width * tileWidth), static_cast<float>(height * tileHeight)}; }
};

// Tiled's colours: "#RRGGBB" or "#AARRGGBB".
std::optional<Color> ParseTiledColor(std::string_view text);

// The flip flags Tiled keeps in a gid's top bits.
inline constexpr uint32_t kTiledFlipX = 0x80000000u, kTiledFlipY = 0x40000000u, kTiledFlipDiagonal = 0x20000000u;
inline constexpr uint32_t kTiledGidMask = 0x0FFFFFFFu;

// Reads an external tileset (.tsj) by asset path; how the loader reaches files. Null when missing.
using TiledFileReader = std::function<std::optional<std::string>(const std::string& assetPath)>;

// A map from its text. `assetPath` ("Levels/Level0.tmj") names it in messages and anchors the relative
// paths of its tilesets and pictures; external tilesets are read through `readFile`.
Result<TiledMap> ParseTiledMap(std::string_view text, const std::string& assetPath, const TiledFileReader& readFile);
// A map from the asset store, e.g. LoadTiledMap("Levels/Level0_SproutingMeadow.tmj").
Result<TiledMap> LoadTiledMap(const std::string& assetPath);

// "Levels/../Tilesets/Ground.tsj" -> "Tilesets/Ground.tsj"; nullopt when the path climbs out of the
// asset folder or is absolute.
std::optional<std::string> ResolveTiledPath(std::string_view fromAssetPath, std::string_view relative);

}  // namespace wexo::platform
