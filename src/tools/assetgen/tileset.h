#pragma once
// Tilesets for the level maps, from recipes in assets-src/tilesets/<Name>.json: every tile is a stack
// of layers drawn in a tileSize square (SVG fragments, shapes scattered by a seed, pictures the earlier
// steps generated), laid out on one sheet. The output is what Tiled and the game read:
// <out>/Tilesets/<Name>.png and <out>/Tilesets/<Name>.tsj (a Tiled tileset whose tiles carry their
// name, class and properties).
//
// Recipe:
//   {"tileSize": 100, "columns": 8, "defs": ["<linearGradient id='g'>...</linearGradient>"],
//    "tiles": [{"name": "Grass", "type": "Floor", "properties": {"solid": false},
//               "base": "OtherTile",                      (optional: its layers come first)
//               "layers": [{"svg": "<rect width='100' height='100' fill='#7c6'/>"},
//                          {"scatter": {"shape": "<circle r='3' fill='#5a4'/>", "count": 20, "seed": 2,
//                                       "scale": [0.6, 1.4], "rotate": true}},
//                          {"picture": "World/Flower", "x": 50, "y": 50, "size": 60, "rotate": 0,
//                           "opacity": 1}]}]}
// Scattered shapes wrap around the edges, so floors tile without seams.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tools/assetgen/generator.h"

namespace wexo::tools::assetgen {

struct TileLayer {
  enum class Kind { Svg, Scatter, Picture } kind = Kind::Svg;
  std::string svg;  // Svg: the fragment; Scatter: the shape, drawn about (0, 0)
  int count = 0, seed = 1;
  float scaleMin = 1, scaleMax = 1;
  bool rotate = false;
  std::string picture;  // asset path without extension, e.g. "World/Tree"
  float x = 0, y = 0, size = 0, angle = 0, opacity = 1;
};

struct TileRecipe {
  std::string name, type;
  nlohmann::ordered_json properties = nlohmann::ordered_json::object();
  std::vector<TileLayer> layers;  // with the base tile's layers first
  std::string where;              // "tilesets/Ground.json: tile Grass", for messages
};

struct TilesetRecipe {
  std::string name;
  int tileSize = 100, columns = 8;
  std::string defs;
  std::vector<TileRecipe> tiles;
  int rows() const { return tiles.empty() ? 0 : (static_cast<int>(tiles.size()) + columns - 1) / columns; }
};

struct TilesetParse {
  TilesetRecipe recipe;
  std::vector<std::string> errors;
};

TilesetParse ParseTilesetRecipe(const std::string& text, const std::string& name, const std::string& label);
// The whole sheet as SVG; pictures are referenced by their asset path + ".png", relative to the SVG.
std::string TilesetSvg(const TilesetRecipe& recipe);
// The Tiled tileset that describes the sheet "<name>.png" beside it.
nlohmann::ordered_json TilesetTsj(const TilesetRecipe& recipe);

void GenerateTilesets(const GenerateOptions& options, GenerateReport& report);  // tilesets/*.json

}  // namespace wexo::tools::assetgen
