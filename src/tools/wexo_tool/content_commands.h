#pragma once
// wexo-tool's content commands: validate the catalogue, ask the combination rule, describe an item,
// list the recipes of an item. They read the asset folder directly; no engine runs.
#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

#include "tools/wexo_tool/combat_content.h"
#include "tools/wexo_tool/content_checks.h"

namespace wexo::tools {

struct ToolContext {
    std::filesystem::path assetsDir;  // the asset root the commands read
    std::ostream& out;
    std::ostream& err;
};

// Points the asset store at ctx.assetsDir (and nothing else).
void UseAssetFolder(const ToolContext& ctx);

int RunValidate(const ToolContext& ctx, const std::vector<std::string>& args);
int RunCombo(const ToolContext& ctx, const std::vector<std::string>& args);
int RunDescribe(const ToolContext& ctx, const std::vector<std::string>& args);
int RunRecipes(const ToolContext& ctx, const std::vector<std::string>& args);
// Every pair of different catalogue items that combines, with its result and the recipe that decides it.
int RunPairs(const ToolContext& ctx, const std::vector<std::string>& args);

// The validation itself, for tests: count lines and problems.
struct ValidationReport {
    int items = 0, recipes = 0, traitRecipes = 0, traits = 0;
    PairStatistics pairs;
    CombatContentStats combat;
    std::vector<std::string> notes;     // checks that could not run (e.g. no event table yet)
    std::vector<std::string> problems;  // each a full sentence naming the file or item
};
ValidationReport ValidateContent(const std::filesystem::path& assetsDir);

}  // namespace wexo::tools
