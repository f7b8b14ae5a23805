// The JSON view of the progress record: every field by name (scenario checks, the save inspector).
#include <charconv>

#include "itemcreator/custom_weapon.h"
#include "progress/player_data.h"

namespace wexo::progress {

using Json = nlohmann::ordered_json;
using crafting::CraftItemCombo;

namespace {

// Each push_back argument is a list of string/value pairs, which nlohmann turns into an object, so
// the result is an array of three-key objects. An empty vector gives [], because the value starts
// as an array and not as null.
Json CombosJson(const std::vector<CraftItemCombo>& combos) {
    Json a = Json::array();
    for (const auto& c : combos) a.push_back({{"item1Id", c.item1Id}, {"item2Id", c.item2Id}, {"itemResultId", c.itemResultId}});
    return a;
}

// Reverse of CombosJson. at() throws when one of the three keys is missing and get() throws when
// its value is not a string, so one malformed recipe fails the whole read.
std::vector<CraftItemCombo> CombosFrom(const Json& a) {
    std::vector<CraftItemCombo> out;
    for (const auto& c : a)
        out.emplace_back(c.at("item1Id").get<std::string>(), c.at("item2Id").get<std::string>(),
                         c.at("itemResultId").get<std::string>());
    return out;
}

template <class V>
Json StringMapJson(const OrderedMap<std::string, V>& m) {
    // Starting from object() makes an empty map come out as {}; a default Json would stay null.
    // ordered_json keeps insertion order, so the keys follow the map's own iteration order.
    Json o = Json::object();
    for (const auto& [k, v] : m) o[k] = v;
    return o;
}

template <class V>
OrderedMap<std::string, V> StringMapFrom(const Json& o) {
    OrderedMap<std::string, V> m;
    for (const auto& [k, v] : o.items()) m[k] = v.template get<V>();
    return m;
}

// Only the keys: the stored and live forms of effects belong to combat and the item creator.
template <class V>
Json KeysJson(const OrderedMap<std::string, V>& m) {
    // The null says nothing about the entry: filled and empty entries look alike here, and what
    // counts is that the key is present.
    Json o = Json::object();
    for (const auto& [k, v] : m) o[k] = nullptr;
    return o;
}

Json CustomWeaponsJson(const OrderedMap<std::string, std::shared_ptr<itemcreator::CustomWeapon>>& m) {
    Json o = Json::object();
    for (const auto& [k, cw] : m) {
        // An empty pointer keeps its key with a null value, so an entry without a weapon can be
        // told from a missing entry.
        if (!cw) {
            o[k] = nullptr;
            continue;
        }
        Json w;
        w["IsActivated"] = cw->IsActivated;
        w["GUID"] = cw->GUID;
        w["Name"] = cw->Name;
        w["powerBudget"] = cw->powerBudget;
        // craftItem is left out altogether when the weapon has none, whereas combos is written
        // either way and is [] when its pointer is empty.
        if (cw->craftItem)
            w["craftItem"] = {{"itemId", cw->craftItem->itemId}, {"fullName", cw->craftItem->fullName},
                              {"shortName", cw->craftItem->shortName}, {"isCustom", cw->craftItem->isCustom}};
        w["combos"] = cw->combos ? CombosJson(*cw->combos) : Json::array();
        o[k] = w;
    }
    return o;
}

// Reads "YYYY-MM-DDTHH:MM:SS[.fffffff][Z]" as written by DateTime::ToIsoString.
platform::DateTime DateFrom(const Json& v, platform::DateTimeKind kindWithoutZ) {
    const std::string& s = v.get_ref<const std::string&>();
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, se = 0;
    // The date and time up to the seconds take 19 characters, so the length check also makes
    // position 19, where a fraction or Z may follow, valid to look at. All six numbers must parse.
    if (s.size() < 19 || std::sscanf(s.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d", &y, &mo, &d, &h, &mi, &se) != 6)
        throw Json::other_error::create(501, "not a date: " + s, nullptr);
    int64_t frac = 0;
    size_t pos = 19;
    if (pos < s.size() && s[pos] == '.') {
        size_t start = ++pos;
        while (pos < s.size() && std::isdigit(static_cast<unsigned char>(s[pos]))) ++pos;
        std::string digits = s.substr(start, pos - start);
        // Ticks have seven decimal places, so shorter fractions are padded on the right and longer
        // ones cut. ".5" becomes "5000000", half a second in ticks, and ".12345678" becomes
        // "1234567". A dot with no digits gives zero.
        digits.resize(7, '0');
        std::from_chars(digits.data(), digits.data() + 7, frac);
    }
    // pos now stands just past the seconds or the fraction. Without a Z there the text does not
    // say which kind it was, so the caller's choice applies.
    bool utc = pos < s.size() && s[pos] == 'Z';
    auto kind = utc ? platform::DateTimeKind::Utc : kindWithoutZ;
    platform::DateTime t = platform::DateTime::FromCivil(y, mo, d, h, mi, se, kind);
    t.ticks += frac;
    t.kind = kind;
    return t;
}

}  // namespace

// Writes both the live maps and their _Serialized counterparts. Effects, status effects and the
// stored forms appear as keys alone, so this output cannot rebuild them.
Json PlayerData::ToJson() const {
    Json j;
    Json volumes = Json::object();
    // A category that has no name is written under its number, which is the form FromJson parses
    // with stoi. The same scheme is used for boolFlags below.
    for (const auto& [c, v] : categoryVolumes_new) {
        const char* name = AudioCategoryName(c);
        volumes[name ? name : std::to_string(static_cast<int32_t>(c))] = v;
    }
    j["categoryVolumes_new"] = volumes;
    j["version"] = version;
    j["dateSaved"] = dateSaved.ToIsoString();
    j["modelName"] = modelName;
    j["discoveredItemIds"] = discoveredItemIds;
    j["discoveredCombos"] = CombosJson(discoveredCombos);
    j["itemIdsTimesUsed"] = StringMapJson(itemIdsTimesUsed);
    j["starsEarned"] = starsEarned;
    j["bestSpeedRun"] = bestSpeedRun;
    j["levelsCompleted"] = StringMapJson(levelsCompleted);
    j["levelPackIdsCompleted"] = levelPackIdsCompleted;
    j["equipmentIdsPurchased"] = equipmentIdsPurchased;
    j["equipmentIdsEquipped"] = equipmentIdsEquipped;
    j["skinEquipped"] = skinEquipped;
    j["customWeapons"] = CustomWeaponsJson(customWeapons);
    j["customWeaponEffects"] = KeysJson(customWeaponEffects);
    j["customStatusEffects"] = KeysJson(customStatusEffects);
    j["customWeapons_Serialized"] = KeysJson(customWeapons_Serialized);
    j["customWeaponEffects_Serialized"] = KeysJson(customWeaponEffects_Serialized);
    j["customStatusEffects_Serialized"] = KeysJson(customStatusEffects_Serialized);
    j["customCombos"] = CombosJson(customCombos);
    j["currentStoryLevelPackId"] = currentStoryLevelPackId;
    j["currentStoryLevelIndex"] = currentStoryLevelIndex;
    j["runIsActive"] = runIsActive;
    j["currentRunStartTime"] = currentRunStartTime.ToIsoString();
    j["currentRunFinishTime"] = currentRunFinishTime.ToIsoString();
    j["itemsPickedUp"] = itemsPickedUp;
    j["inventoryItemIds"] = inventoryItemIds;
    j["inventoryElementAmts"] = StringMapJson(inventoryElementAmts);
    j["inventoryPermaItemIds"] = inventoryPermaItemIds;
    j["currentWeaponIds"] = currentWeaponIds;
    j["usedExtraMaterials"] = usedExtraMaterials;
    Json flags = Json::object();
    for (const auto& [f, v] : boolFlags) {
        const char* name = BoolFlagName(f);
        flags[name ? name : std::to_string(static_cast<int32_t>(f))] = v;
    }
    j["boolFlags"] = flags;
    j["skipTutorial"] = skipTutorial;
    j["displaySpeedrunTimer"] = displaySpeedrunTimer;
    return j;
}

// Starts from Blank() and overwrites just the fields present in j, so a partial document is enough
// to describe a record. The custom weapon, effect and status maps, live and stored, are not read
// and keep their Blank() content.
PlayerData PlayerData::FromJson(const Json& j) {
    PlayerData d = Blank();
    // This check must come before each j[...] below: on a const Json, operator[] with a missing
    // key is undefined behaviour, not an insertion or an exception.
    auto has = [&](const char* k) { return j.contains(k); };
    if (has("categoryVolumes_new"))
        for (const auto& [k, v] : j["categoryVolumes_new"].items())
            d.categoryVolumes_new[k == "Music" ? AudioCategory::Music
                                  : k == "SoundEffects" ? AudioCategory::SoundEffects
                                                        : static_cast<AudioCategory>(std::stoi(k))] = v.get<float>();
    if (has("version")) d.version = j["version"].get<std::string>();
    if (has("dateSaved")) d.dateSaved = DateFrom(j["dateSaved"], platform::DateTimeKind::Unspecified);
    if (has("modelName")) d.modelName = j["modelName"].get<std::string>();
    if (has("discoveredItemIds")) d.discoveredItemIds = j["discoveredItemIds"].get<std::vector<std::string>>();
    if (has("discoveredCombos")) d.discoveredCombos = CombosFrom(j["discoveredCombos"]);
    if (has("itemIdsTimesUsed")) d.itemIdsTimesUsed = StringMapFrom<int32_t>(j["itemIdsTimesUsed"]);
    if (has("starsEarned")) d.starsEarned = j["starsEarned"].get<int32_t>();
    if (has("bestSpeedRun")) d.bestSpeedRun = j["bestSpeedRun"].get<float>();
    if (has("levelsCompleted")) d.levelsCompleted = StringMapFrom<int32_t>(j["levelsCompleted"]);
    if (has("levelPackIdsCompleted")) d.levelPackIdsCompleted = j["levelPackIdsCompleted"].get<std::vector<std::string>>();
    if (has("equipmentIdsPurchased")) d.equipmentIdsPurchased = j["equipmentIdsPurchased"].get<std::vector<std::string>>();
    if (has("equipmentIdsEquipped")) d.equipmentIdsEquipped = j["equipmentIdsEquipped"].get<std::vector<std::string>>();
    if (has("skinEquipped")) d.skinEquipped = j["skinEquipped"].get<std::string>();
    if (has("customCombos")) d.customCombos = CombosFrom(j["customCombos"]);
    if (has("currentStoryLevelPackId")) d.currentStoryLevelPackId = j["currentStoryLevelPackId"].get<std::string>();
    if (has("currentStoryLevelIndex")) d.currentStoryLevelIndex = j["currentStoryLevelIndex"].get<int32_t>();
    if (has("runIsActive")) d.runIsActive = j["runIsActive"].get<bool>();
    // A time without Z is taken as Local here, unlike dateSaved, which becomes Unspecified. The
    // kind is then corrected for the two marker values, compared by ticks alone because the kind
    // has just been set from the text.
    auto runTime = [&](const char* k, platform::DateTime& out) {
        out = DateFrom(j[k], platform::DateTimeKind::Local);
        // The two extremes are the record's "no time yet" values, which carry no kind.
        if (out.ticks == kMinDateTime.ticks || out.ticks == kMaxDateTime.ticks) out.kind = platform::DateTimeKind::Unspecified;
    };
    if (has("currentRunStartTime")) runTime("currentRunStartTime", d.currentRunStartTime);
    if (has("currentRunFinishTime")) runTime("currentRunFinishTime", d.currentRunFinishTime);
    if (has("itemsPickedUp")) d.itemsPickedUp = j["itemsPickedUp"].get<std::vector<std::string>>();
    if (has("inventoryItemIds")) d.inventoryItemIds = j["inventoryItemIds"].get<std::vector<std::string>>();
    if (has("inventoryElementAmts")) d.inventoryElementAmts = StringMapFrom<int32_t>(j["inventoryElementAmts"]);
    if (has("inventoryPermaItemIds")) d.inventoryPermaItemIds = j["inventoryPermaItemIds"].get<std::vector<std::string>>();
    // The slot count is fixed by the record, not by the input. ["Fire"] fills the first slot and
    // empties the others; null or other non-string entries also give an empty slot, and surplus
    // entries are ignored.
    if (has("currentWeaponIds")) {
        const auto& slots = j["currentWeaponIds"];
        for (size_t i = 0; i < d.currentWeaponIds.size(); ++i)
            d.currentWeaponIds[i] = i < slots.size() && slots[i].is_string() ? slots[i].get<std::string>() : "";
    }
    if (has("usedExtraMaterials")) d.usedExtraMaterials = j["usedExtraMaterials"].get<bool>();
    if (has("boolFlags"))
        for (const auto& [k, v] : j["boolFlags"].items()) {
            // There is no lookup from name to flag, so the known values are tried in turn until
            // BoolFlagName gives the same text. A newly named flag has to be added to this list
            // too; otherwise its name reaches stoi, which throws on text that is not a number.
            std::optional<BoolFlags> flag;
            for (int n : {0, 1, 2, 3, 4, 101, 200, 201, 300})
                if (const char* name = BoolFlagName(static_cast<BoolFlags>(n)); name && k == name) flag = static_cast<BoolFlags>(n);
            d.boolFlags[flag ? *flag : static_cast<BoolFlags>(std::stoi(k))] = v.get<bool>();
        }
    if (has("skipTutorial")) d.skipTutorial = j["skipTutorial"].get<bool>();
    if (has("displaySpeedrunTimer")) d.displaySpeedrunTimer = j["displaySpeedrunTimer"].get<bool>();
    return d;
}

}  // namespace wexo::progress
