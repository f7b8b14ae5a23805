#pragma once
// The hero's skins: one SVG template of Wexo, nine poses and a "look" per skin (colours and accessories),
// rendered into the nine pictures of every skin.
//
//   skins/hero.svg        the template
//   skins/poses.json      {"defaults": {name: value}, "poses": {"LeftNeutral": {"flags": [...], name: value}}}
//   skins/looks/<id>.json {name: value} -> <out>/PlayerSkins/<id>/<Pose>.png
//
// In the template and in every value, {{name}} is replaced by the look's value, else the pose's, else the
// default; {{#flag}}...{{/flag}} is kept only when the pose has the flag, {{^flag}}...{{/flag}} only when it
// has not. A look's value may be an object keyed by flag ({"left": ..., "up": ..., "*": ...}): the first key
// the pose has wins, "*" otherwise. Values are expanded in turn, so an accessory can use {{outline}}.
#include <functional>
#include <optional>
#include <set>
#include <string>

#include "tools/assetgen/generator.h"

namespace wexo::tools::assetgen {

using TemplateLookup = std::function<std::optional<std::string>(const std::string& name)>;

// The expanded text; on a problem (an unknown name, an unclosed section, values that refer to themselves)
// `error` says what and the result is empty.
std::string ExpandTemplate(const std::string& text, const TemplateLookup& lookup, const std::set<std::string>& flags,
                           std::string& error);

// The nine pose names, in the game's order of skin directions.
extern const char* const kHeroPoseNames[9];

void GenerateSkins(const GenerateOptions& options, GenerateReport& report);  // skins/

}  // namespace wexo::tools::assetgen
