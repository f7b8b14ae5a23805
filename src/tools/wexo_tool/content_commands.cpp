/*
 * Runs the content commands: one validates a whole asset folder, the others load the catalogue and
 * answer a single question about it. Validation first checks the raw entries, collecting the ids,
 * traits and sound events that later checks look names up in, then builds the catalogue and tests
 * how it plays and looks. Findings are gathered in a report, and printing is left to the command.
 * All of them read through the one shared asset store, so its root must be set before anything is
 * loaded. Commands return 0 for success, 1 for problems or an unknown item, and 2 for wrong
 * arguments.
 */
#include "tools/wexo_tool/content_commands.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <ostream>
#include <set>
#include <sstream>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "combat/weapon.h"
#include "combat/weapon_templates.h"
#include "crafting/catalogue.h"
#include "crafting/game_configs.h"
#include "platform/assets/asset_store.h"
#include "tools/wexo_tool/combat_content.h"
#include "tools/wexo_tool/content_checks.h"
#include "tools/wexo_tool/level_content.h"
#include "tools/wexo_tool/store_content.h"

namespace wexo::tools {

using crafting::Catalogue;
using crafting::CraftItem;
using crafting::CraftItemCombo;
namespace fs = std::filesystem;

namespace {

// What stops a weapon from firing as written: a template that does not exist, a missing picture, a sound
// the event table does not know.
std::vector<std::string> FiringProblems(const combat::Weapon& w, const std::set<std::string>* events,
                                        platform::AssetStore& store) {
    std::vector<std::string> out;
    // A weapon without any template fires nothing; that is left to the author (test catalogues have such).
    if (w.weaponType != combat::WeaponType::Multiweapon && !w.prefab.empty()) {
        // An unknown template is reported first; only a known one is held against the weapon type.
        // The slash template and the MeleeSlash type must go together: a MeleeSlash weapon with
        // the projectile template gives false != true and is reported, as is any other type with
        // the slash template.
        std::string t = combat::WeaponTemplateName(w.prefab);
        bool slash = t == combat::kSlashTemplate;
        if (!slash && t != combat::kProjectileTemplate && t != combat::kBlockTemplate && t != combat::kEnemyProjectileTemplate)
            out.push_back(fmt::format("prefab \"{}\" is none of the templates Slash, Projectile, Block, EnemyProjectile", w.prefab));
        else if (slash != (w.weaponType == combat::WeaponType::MeleeSlash))
            out.push_back(fmt::format("a {} weapon cannot spawn the {} template", combat::WeaponTypeName(w.weaponType), t));
    }
    if (!w.artworkPath.empty() && !store.Resolve(w.artworkPath, {".png"}))
        out.push_back(fmt::format("artwork \"{}\" not found", w.artworkPath));
    // An empty sound name means no sound and passes. With `events` null no sound is checked at
    // all, so a folder without an event table does not report each one.
    for (const std::string* sfx : {&w.sfxWhileFiring, &w.sfxOnCreate, &w.sfxWhileAlive, &w.sfxOnHit, &w.sfxOnDeath})
        if (events && !sfx->empty() && !events->count(*sfx)) out.push_back(fmt::format("sound \"{}\" is not in Audio/events.json", *sfx));
    return out;
}

// Bare names: Catalogue::Load takes them as they are, while ValidateContent puts "ItemData/" in
// front.
const char* kItemsFile = "items";
const char* kCombosFile = "recipes";

// Returns nullopt for a file that cannot be opened and an empty string for an empty one, so
// callers can tell a missing event table from a blank one.
std::optional<std::string> ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Empty parts are dropped but spaces are not trimmed: "Fire,,Hot" gives Fire and Hot, while "Fire,
// Hot" gives Fire and " Hot", a different trait. That is why ValidateContent reports traits that
// contain a space.
std::vector<std::string> SplitTraits(const std::string& categoryTrait) {
    std::vector<std::string> out;
    std::stringstream ss(categoryTrait);
    std::string t;
    while (std::getline(ss, t, ','))
        if (!t.empty()) out.push_back(t);
    return out;
}

// Sprite paths named by the emoji maps in assets-src/icons/*.txt (with what follows the tab), looked for
// next to the asset folder.
std::map<std::string, std::string> IconMapPaths(const fs::path& assetsDir, std::vector<std::string>& notes) {
    std::map<std::string, std::string> paths;
    std::error_code ec;
    // parent_path works on the text alone: for "build/assets/" with its trailing slash it yields
    // "build/assets", not "build". The second form goes up through ".." and finds the sibling
    // folder in that case too.
    std::vector<fs::path> dirs = {assetsDir.parent_path() / "assets-src" / "icons", assetsDir / ".." / "assets-src" / "icons"};
#ifdef WEXO_ICON_SOURCES_DIR
    dirs.emplace_back(WEXO_ICON_SOURCES_DIR);  // the built assets of this tree sit apart from their sources
#endif
    for (const fs::path& dir : dirs) {
        if (!fs::is_directory(dir, ec)) continue;
        // The error code overload ends the loop instead of throwing when the folder cannot be
        // listed.
        for (const auto& entry : fs::directory_iterator(dir, ec)) {
            if (entry.path().extension() != ".txt") continue;
            std::istringstream lines(ReadFile(entry.path()).value_or(""));
            std::string line;
            while (std::getline(lines, line)) {
                if (line.empty() || line[0] == '#') continue;
                auto tab = line.find('\t');
                // The sprite path is what stands before the first tab; a line without a tab is
                // ignored. emplace keeps the line read first when a path comes up again.
                if (tab != std::string::npos) paths.emplace(line.substr(0, tab), line.substr(tab + 1));
            }
        }
        // The first candidate folder that exists settles it, even if it holds no maps; the folders
        // are not merged.
        return paths;
    }
    notes.push_back("icons: no assets-src/icons next to the asset folder; only built ItemIcons/*.png count");
    return paths;
}

// Which items the player can make: start from the elements and combine, with the real rule, every two
// different items already made (the board never holds the same item on both sides), in both orders.
std::set<std::string> ReachableItems(const Catalogue& catalogue) {
    // `made` is both the result in order of discovery and the work queue, and `have` keeps an item
    // from being queued twice. With that guard the loop ends once no pair gives anything new.
    std::vector<std::string> made;
    std::set<std::string> have;
    for (auto e : crafting::GameConfigs::ElementIds)
        if (catalogue.FindCatalogueItem(std::string(e))) {
            made.emplace_back(e);
            have.emplace(e);
        }
    // Each pair is tried once: when its later member is new.
    for (size_t next = 0; next < made.size(); ++next) {
        // Starting from A and B, index 0 has no partner and index 1 tries B with A. If that makes
        // C, it lands at index 2 and is tried with A and B in its turn.
        for (size_t other = 0; other < next; ++other) {
            for (int order = 0; order < 2; ++order) {
                // a and b refer into `made`, and the push_back below may move its storage. They
                // are therefore bound afresh for each order and must not be used after the push.
                const std::string& a = order ? made[other] : made[next];
                const std::string& b = order ? made[next] : made[other];
                if (auto r = catalogue.FindComboResult(a, b); r && have.insert(r->itemResultId).second)
                    made.push_back(r->itemResultId);
            }
        }
    }
    return have;
}

}  // namespace

// The store is shared through Get(), so this affects every later load in the process, not just the
// caller's.
void UseAssetFolder(const ToolContext& ctx) { platform::AssetStore::Get().SetRoots({ctx.assetsDir}); }

// Collects everything it finds instead of stopping at the first problem, so a single run shows the
// author the whole list. Code that adds a check should append to `problems`, which decides the
// exit code, and use `notes` for a check that could not run.
ValidationReport ValidateContent(const fs::path& assetsDir) {
    ValidationReport report;
    auto& store = platform::AssetStore::Get();
    store.SetRoots({assetsDir});
    auto& problems = report.problems;

    // The raw files: every entry as written, before the catalogue drops anything.
    crafting::ItemEntries rawItems;
    crafting::ComboEntries rawCombos;
    // A missing file is reported and leaves its entries empty; the other file is still read and
    // checked.
    for (auto [file, isItems] : {std::pair{kItemsFile, true}, std::pair{kCombosFile, false}}) {
        std::string path = std::string("ItemData/") + file;
        auto text = store.LoadText(path);
        if (!text) {
            problems.push_back(path + ": catalogue file not found in " + assetsDir.string());
            continue;
        }
        if (isItems) rawItems = crafting::ParseItemEntries(*text, path);
        else rawCombos = crafting::ParseComboEntries(*text, path);
    }
    problems.insert(problems.end(), rawItems.problems.begin(), rawItems.problems.end());
    problems.insert(problems.end(), rawCombos.problems.begin(), rawCombos.problems.end());

    // The sound events (for the weapons' and the crafting sounds).
    std::set<std::string> events;
    // Tells "no usable table" from "a table without entries". With an empty events object this is
    // true and every named sound is reported; without a usable table the sound checks are skipped.
    bool haveEvents = false;
    if (auto table = ReadFile(assetsDir / "Audio" / "events.json")) {
        try {
            auto j = nlohmann::json::parse(*table);
            if (j.contains("events") && j["events"].is_object()) {
                haveEvents = true;
                for (const auto& [path, _] : j["events"].items()) events.insert(path);
            } else
                problems.push_back("Audio/events.json: no \"events\" object");
        } catch (const std::exception& e) {
            // Parse errors end up here as one problem. haveEvents stays false, so the sounds are
            // not reported one by one as well.
            problems.push_back(std::string("Audio/events.json: not valid JSON: ") + e.what());
        }
    } else
        report.notes.push_back("sounds: no Audio/events.json yet; crafting sounds not checked");

    // Ids, weapons, traits.
    std::set<std::string> ids, traits;
    for (const auto& item : rawItems.items) {
        // `ids` is filled before any weapon check can skip the rest of the loop. A recipe that
        // names an item with a broken weapon is therefore not reported as naming no item.
        if (!ids.insert(item.itemId).second) problems.push_back(fmt::format("item \"{}\": id listed more than once", item.itemId));
        if (item.itemId.empty() || item.itemId == "None")
            problems.push_back(fmt::format("item \"{}\": this id means no item", item.itemId));
        // Square brackets mark a trait ingredient in recipes, and slashes would change the paths
        // built from the id, such as "WeaponData/" + id.
        if (item.itemId.find_first_of("[]*/\\") != std::string::npos)
            problems.push_back(fmt::format("item \"{}\": id must not contain [ ] * / or \\", item.itemId));
        // This set is what trait ingredients are checked against below, so a trait counts as
        // existing only if some item carries it.
        for (const auto& t : SplitTraits(item.categoryTrait)) traits.insert(t);
        if (item.categoryTrait.find(' ') != std::string::npos)
            problems.push_back(fmt::format("item \"{}\": traits \"{}\" contain a space", item.itemId, item.categoryTrait));

        std::string weaponPath = "WeaponData/" + item.itemId;
        auto json = store.LoadJson(weaponPath);
        if (!json) {
            problems.push_back(fmt::format("item \"{}\": no weapon definition {}.json (or not valid JSON)", item.itemId, weaponPath));
            continue;
        }
        std::vector<std::string> weaponProblems;
        // FromJson reports in two ways: an error when there is no weapon at all, and a list of
        // problems. The list is printed in either case; the checks that need the weapon run only
        // if there is one.
        auto weapon = combat::Weapon::FromJson(*json, item.itemId, &weaponProblems);
        if (!weapon) problems.push_back(fmt::format("{}.json: {}", weaponPath, weapon.error()));
        for (const auto& p : weaponProblems) problems.push_back(fmt::format("{}.json: {}", weaponPath, p));
        if (weapon) {
            // Members are only looked up here, not parsed.
            for (const auto& m : weapon->multiweaponIds)
                if (!store.Exists("WeaponData/" + m))
                    problems.push_back(fmt::format("{}.json: member weapon \"{}\" has no weapon definition", weaponPath, m));
            if (weapon->weaponType == combat::WeaponType::Multiweapon && weapon->multiweaponIds.empty())
                problems.push_back(fmt::format("{}.json: a multiweapon without members", weaponPath));
            for (const auto& p : weapon->weaponEffectPaths)
                if (!store.Exists(p)) problems.push_back(fmt::format("{}.json: weapon effect \"{}\" not found", weaponPath, p));
            for (const auto& p : weapon->statusEffectPaths)
                if (!store.Exists(p)) problems.push_back(fmt::format("{}.json: status effect \"{}\" not found", weaponPath, p));
            for (const auto& p : FiringProblems(*weapon, haveEvents ? &events : nullptr, store)) problems.push_back(fmt::format("{}.json: {}", weaponPath, p));
        }
    }
    report.traits = static_cast<int>(traits.size());

    // Recipes name existing items or traits.
    auto ingredientOk = [&](const std::string& ing) {
        // "[Fire]" passes if some item has the trait Fire; "[]" fails on its length of 2. The
        // length is tested first, so front and back are read from a string that has characters.
        if (crafting::IsTraitIngredient(ing))
            return ing.size() > 2 && ing.front() == '[' && ing.back() == ']' && traits.count(crafting::TraitOfIngredient(ing));
        return ids.count(ing) > 0;
    };
    std::set<std::tuple<std::string, std::string>> pairs;
    for (size_t i = 0; i < rawCombos.combos.size(); ++i) {
        const auto& r = rawCombos.combos[i];
        // The index counts from 0 in the parsed list.
        std::string where = fmt::format("ItemData/{} entry {} ({} + {} -> {})", kCombosFile, i, r.item1Id, r.item2Id, r.itemResultId);
        for (const auto* ing : {&r.item1Id, &r.item2Id})
            if (!ingredientOk(*ing))
                problems.push_back(fmt::format("{}: ingredient \"{}\" names no item or trait", where, *ing));
        if (!ids.count(r.itemResultId)) problems.push_back(fmt::format("{}: result \"{}\" is no item", where, r.itemResultId));
        // The same trait twice is allowed, because two different items can both carry it.
        if (r.item1Id == r.item2Id && !crafting::IsTraitIngredient(r.item1Id))
            problems.push_back(fmt::format("{}: both ingredients are the same item, which the craft board never holds", where));
        // Sorting the two names makes the key independent of their order: Water + Fire and Fire +
        // Water both become (Fire, Water), so the second one listed is reported.
        auto key = std::minmax(r.item1Id, r.item2Id);
        if (!pairs.insert({key.first, key.second}).second)
            problems.push_back(fmt::format("{}: the same two ingredients are listed before", where));
    }

    // The catalogue as the game sees it.
    Catalogue catalogue = Catalogue::Build(rawItems, rawCombos, [](const std::string& id) { return combat::Weapon::HasWeaponAsset(id); });
    // These counts come from the built catalogue, not from the raw entries, so they can be lower
    // than the number of entries in the files. The trait count above is taken from the raw items.
    report.items = catalogue.GetTotalCraftItems();
    report.recipes = static_cast<int>(catalogue.regularCombos().size() + catalogue.altCombos().size());
    report.traitRecipes = static_cast<int>(std::count_if(catalogue.altCombos().begin(), catalogue.altCombos().end(),
                                                          [](const CraftItemCombo& c) { return c.IsOneTraitCombo() || c.IsTwoTraitCombo(); }));

    // ReachableItems silently leaves out an element the catalogue lacks, so it has to be reported
    // here. Such a gap can also make items that depend on the element show up as unreachable
    // below.
    for (auto e : crafting::GameConfigs::ElementIds)
        if (!catalogue.FindCatalogueItem(std::string(e))) problems.push_back(fmt::format("element \"{}\" is not in the catalogue", e));
    auto reachable = ReachableItems(catalogue);
    for (const auto& item : catalogue.items())
        if (!reachable.count(item->itemId))
            problems.push_back(fmt::format("item \"{}\": cannot be made from the elements by any recipe", item->itemId));

    // The raw ids are passed on here, not the catalogue's items.
    ValidateStoreContent(ids, problems);
    report.combat = ValidateCombatContent(ids, haveEvents ? &events : nullptr, problems);
    ValidateLevelContent(problems);

    // Icons and crafting sounds.
    auto iconPaths = IconMapPaths(assetsDir, report.notes);
    std::error_code ec;
    for (const auto& item : catalogue.items()) {
        std::string icon = "ItemIcons/" + item->itemId;
        // Either source will do: a line in an icon map, or a picture already built in the asset
        // folder. Only an item with neither is reported.
        if (!iconPaths.count(icon) && !fs::is_regular_file(assetsDir / (icon + ".png"), ec))
            problems.push_back(fmt::format("item \"{}\": no icon (no {} in assets-src/icons/*.txt, no {}.png)", item->itemId, icon, icon));
        if (haveEvents) {
            // The sound belongs to the item's eleTrait, not its id, so items that share one need a
            // single event. RunDescribe prints the same name.
            std::string event = std::string(CraftItem::itemSfxPrefix) + item->eleTrait;
            if (!events.count(event))
                problems.push_back(fmt::format("item \"{}\": no crafting sound \"{}\" in Audio/events.json", item->itemId, event));
        }
    }
    for (auto& p : IconLookProblems(catalogue, iconPaths, assetsDir)) problems.push_back(std::move(p));

    // How the recipes play.
    for (auto& p : PermanentPairProblems(catalogue)) problems.push_back(std::move(p));
    // A missing result is spelled "nothing" in the sentence, as the pair list holds an empty
    // string for it.
    for (const auto& d : SideDependentPairs(catalogue))
        problems.push_back(fmt::format("pair \"{}\" + \"{}\" gives {} with {} on the left and {} the other way round; "
                                       "the board side must not matter, so pin the pair with a regular recipe",
                                       d.a, d.b, d.resultAB.empty() ? "nothing" : d.resultAB, d.a,
                                       d.resultBA.empty() ? "nothing" : d.resultBA));
    // Statistics only: these numbers are printed but add no problem.
    report.pairs = CountPairs(catalogue);
    return report;
}

// Prints one "name value" line per count, then the notes, the problems and a closing verdict.
int RunValidate(const ToolContext& ctx, const std::vector<std::string>& args) {
    if (!args.empty()) {
        ctx.err << "usage: wexo-tool validate\n";
        return 2;
    }
    auto report = ValidateContent(ctx.assetsDir);
    const auto& pairs = report.pairs;
    ctx.out << "items " << report.items << "\n"
            << "recipes " << report.recipes << "\n"
            << "trait-recipes " << report.traitRecipes << "\n"
            << "traits " << report.traits << "\n"
            << "combining-pairs " << pairs.combining << " of " << pairs.pairs << "\n"
            << "trait-only-pairs " << pairs.byTraitRecipe
            << fmt::format(" ({:.0f} %)", pairs.combining ? 100.0 * pairs.byTraitRecipe / pairs.combining : 0.0) << "\n";
    if (!pairs.topTraitResults.empty()) {
        // Sums only the results listed, so the share covers the top of the list and not all trait
        // recipes. Listed counts of 30 and 20 out of 200 combining pairs print 25 %. With no
        // combining pairs the percentage is 0 instead of a division by zero.
        int caught = 0;
        ctx.out << "most-caught-by-traits";
        for (const auto& [result, n] : pairs.topTraitResults) ctx.out << " " << result << ":" << n, caught += n;
        ctx.out << fmt::format(" ({:.0f} % of combining pairs)", pairs.combining ? 100.0 * caught / pairs.combining : 0.0)
                << "\n";
    }
    // The fight's content, when the folder has any.
    if (report.combat.enemyKinds > 0 || report.combat.weaponsWithEffects > 0)
        ctx.out << "enemy-kinds " << report.combat.enemyKinds << "\n"
                << "weapons-with-effects " << report.combat.weaponsWithEffects << " of " << report.combat.weapons << "\n";
    for (const auto& n : report.notes) ctx.out << "note: " << n << "\n";
    for (const auto& p : report.problems) ctx.out << "problem: " << p << "\n";
    ctx.out << (report.problems.empty() ? std::string("ok") : fmt::format("{} problems", report.problems.size())) << "\n";
    // Notes do not count as failure; a single problem does.
    return report.problems.empty() ? 0 : 1;
}

namespace {
// Loads the catalogue for a query command; prints its problems to err.
Catalogue LoadForQuery(const ToolContext& ctx) {
    // The root has to be set before Load, which reads through the store. Catalogue problems go to
    // err and the catalogue is still returned, so a query is answered and its output on out stays
    // free of them.
    UseAssetFolder(ctx);
    Catalogue c = Catalogue::Load(kItemsFile, kCombosFile);
    for (const auto& p : c.problems()) ctx.err << "catalogue: " << p << "\n";
    return c;
}
}  // namespace

// The order of the arguments is kept, so swapping them asks about the other side of the board.
// "none" is a valid answer and returns 0.
int RunCombo(const ToolContext& ctx, const std::vector<std::string>& args) {
    if (args.size() != 2) {
        ctx.err << "usage: wexo-tool combo ITEM1 ITEM2\n";
        return 2;
    }
    Catalogue c = LoadForQuery(ctx);
    auto r = c.FindComboResult(args[0], args[1]);
    ctx.out << (r ? r->itemResultId : "none") << "\n";
    return 0;
}

int RunDescribe(const ToolContext& ctx, const std::vector<std::string>& args) {
    if (args.size() != 1) {
        ctx.err << "usage: wexo-tool describe ITEM\n";
        return 2;
    }
    Catalogue c = LoadForQuery(ctx);
    // The lookup comes first, so an unknown id ends with a message and code 1 before any field is
    // read.
    auto item = c.FindCatalogueItem(args[0]);
    if (!item) {
        ctx.err << "no catalogue item \"" << args[0] << "\"\n";
        return 1;
    }
    ctx.out << "id: " << item->itemId << "\n"
            << "name: " << item->fullName << "\n"
            << "short name: " << item->shortName << "\n"
            << "traits: " << item->categoryTrait << "\n"
            << "sound: " << CraftItem::itemSfxPrefix << item->eleTrait << "\n"
            << "description: " << item->BuildItemDescription() << "\n";
    return 0;
}

int RunPairs(const ToolContext& ctx, const std::vector<std::string>& args) {
    if (!args.empty()) {
        ctx.err << "usage: wexo-tool pairs\n";
        return 2;
    }
    Catalogue c = LoadForQuery(ctx);
    const auto& items = c.items();
    // Walks the pairs as CountPairs does, each once with the earlier item first. The recipe in
    // brackets shows the ingredients as written, so a pair caught by a trait recipe shows the
    // trait and not the item.
    for (size_t i = 0; i < items.size(); ++i)
        for (size_t j = i + 1; j < items.size(); ++j)
            if (auto r = c.FindComboResult(items[i]->itemId, items[j]->itemId))
                ctx.out << items[i]->itemId << " + " << items[j]->itemId << " -> " << r->itemResultId << "  (by "
                        << r->item1Id << " + " << r->item2Id << ")\n";
    return 0;
}

int RunRecipes(const ToolContext& ctx, const std::vector<std::string>& args) {
    if (args.size() != 1) {
        ctx.err << "usage: wexo-tool recipes ITEM\n";
        return 2;
    }
    Catalogue c = LoadForQuery(ctx);
    // Checked before the recipes are asked for, so that a mistyped id gives an error and not just
    // an empty list.
    if (!c.FindCatalogueItem(args[0])) {
        ctx.err << "no catalogue item \"" << args[0] << "\"\n";
        return 1;
    }
    auto recipes = c.FindAllCombosWithResult(args[0]);
    for (const auto& r : *recipes)
        ctx.out << r.item1Id << " + " << r.item2Id << " -> " << r.itemResultId << "\n";
    return 0;
}

}  // namespace wexo::tools
