/*
 * Builds equipment from JSON assets and answers what the active progress record says about it.
 * LoadAll and LoadEquipped both go through LoadFromResources, which registers the loader and asks
 * the asset store, and the store calls FromJson to parse. Parsing is lenient: a bad field is
 * reported and keeps its default, and a document that is not an object is what yields null. Status
 * and worn items are read from the record at each call, so they follow its changes.
 */
#include "store/equipment.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <fmt/format.h>

#include "platform/assets/asset_store.h"
#include "platform/services/log.h"
#include "progress/player_data.h"

namespace wexo::store {

using Json = nlohmann::ordered_json;

namespace {

bool Contains(const std::vector<std::string>& list, const std::string& value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

struct NumberField {
    const char* key;
    float Equipment::*member;
};
// Pairs each JSON key with the float member it fills, so one loop in FromJson reads and checks
// them all. A new float field needs an entry here, or its key in an asset has no effect.
constexpr NumberField kNumbers[] = {
    {"sizeMultiplierMult", &Equipment::sizeMultiplierMult}, {"moveSpeedMult", &Equipment::moveSpeedMult},
    {"knockBackMult", &Equipment::knockBackMult},           {"playerDamageAdd", &Equipment::playerDamageAdd},
    {"playerDamageMult", &Equipment::playerDamageMult},     {"cooldownMult", &Equipment::cooldownMult},
    {"speedOfSwingMult", &Equipment::speedOfSwingMult},     {"radiusMult", &Equipment::radiusMult},
    {"halfArcLengthMult", &Equipment::halfArcLengthMult},   {"stabDistanceMult", &Equipment::stabDistanceMult},
    {"stabSpeedMult", &Equipment::stabSpeedMult},           {"launchVelocityMult", &Equipment::launchVelocityMult},
    {"linearDragMult", &Equipment::linearDragMult},         {"secondsToLiveMult", &Equipment::secondsToLiveMult},
    {"rotationSpeedMult", &Equipment::rotationSpeedMult},   {"wexoDragMult", &Equipment::wexoDragMult},
};

}  // namespace

std::shared_ptr<Equipment> Equipment::FromJson(const Json& j, std::string_view path, std::vector<std::string>* problemsOut) {
    if (!j.is_object()) {
        platform::LogErrorF("{}: expected a JSON object of equipment fields", path);
        return nullptr;
    }
    auto e = std::make_shared<Equipment>();
    std::vector<std::string> problems;
    // The shared store item fields are read first, with the asset's name taken from its path;
    // their problems join the same list as those found below.
    e->ReadStoreItemFields(j, platform::AssetNameOf(path), problems);
    for (const auto& f : kNumbers) {
        // A missing key is no problem: the member keeps its default, so an asset needs to list
        // just what it changes. A value such as 1e39 or the string "1.5" is reported instead of
        // stored.
        if (!j.contains(f.key)) continue;
        const Json& v = j[f.key];
        // Beyond a float's range the number would turn into infinity on the way in.
        if (v.is_number() && std::isfinite(v.get<double>()) && std::fabs(v.get<double>()) <= std::numeric_limits<float>::max())
            (*e).*f.member = static_cast<float>(v.get<double>());
        else
            problems.push_back(fmt::format("\"{}\" must be a finite number, found {}", f.key, v.dump()));
    }
    if (j.contains("heartsAdd")) {
        const Json& h = j["heartsAdd"];
        // Accepts integers alone: 2.0 is refused because JSON parses it as a floating-point
        // number, and 101 because it is out of range. Either way heartsAdd stays 0.
        if (h.is_number_integer() && h.get<int64_t>() >= -100 && h.get<int64_t>() <= 100) e->heartsAdd = h.get<int32_t>();
        else problems.push_back(fmt::format("\"heartsAdd\" must be a whole number from -100 to 100, found {}", h.dump()));
    }
    if (j.contains("bonusMaterials")) {
        try {
            // The whole list is converted before it is assigned, so one element that is not a
            // string leaves bonusMaterials empty instead of half filled.
            e->bonusMaterials = j["bonusMaterials"].get<std::vector<std::string>>();
        } catch (const std::exception&) {
            problems.push_back("\"bonusMaterials\" must be a list of item ids");
        }
    }
    if (problemsOut) problemsOut->insert(problemsOut->end(), problems.begin(), problems.end());
    else
        for (const auto& p : problems) platform::LogWarningF("{}: {}", path, p);
    return e;
}

StoreItem::EquipmentStatus Equipment::GetItemStatus() const {
    auto* record = progress::PlayerData::ActiveData();
    if (!record) return EquipmentStatus::Purchased;
    // Worn is tested before purchased, so an id found in both lists counts as equipped. IsLocked
    // matters just for items in neither list.
    if (Contains(record->equipmentIdsEquipped, uniqueId)) return EquipmentStatus::Equipped;
    if (Contains(record->equipmentIdsPurchased, uniqueId)) return EquipmentStatus::Purchased;
    return IsLocked() ? EquipmentStatus::Locked : EquipmentStatus::Unlocked;
}

void Equipment::RegisterAssetLoader() {
    // The flag makes repeated calls harmless, which lets LoadFromResources call this before every
    // load.
    static bool registered = false;
    if (registered) return;
    registered = true;
    // Passes no problem list, so problems in assets loaded through the store go to the log.
    platform::AssetStore::Get().RegisterLoader<Equipment>(
        [](const Json& j, std::string_view path) { return FromJson(j, path); });
}

std::shared_ptr<Equipment> Equipment::LoadFromResources(const std::string& equipmentId) {
    // Refused before the id becomes part of an asset path.
    if (!platform::IsPlainAssetName(equipmentId)) return nullptr;
    RegisterAssetLoader();
    return platform::AssetStore::Get().Load<Equipment>("Equipment/" + equipmentId);
}

std::vector<std::shared_ptr<Equipment>> Equipment::LoadAll() {
    std::vector<std::shared_ptr<Equipment>> all;
    // Each listed path is cut down to its asset name and loaded by id; assets that fail to load
    // are left out of the result.
    for (const auto& path : platform::AssetStore::Get().List("Equipment"))
        if (auto e = LoadFromResources(platform::AssetNameOf(path))) all.push_back(std::move(e));
    return all;
}

std::vector<std::shared_ptr<Equipment>> Equipment::LoadEquipped() {
    std::vector<std::shared_ptr<Equipment>> worn;
    auto* record = progress::PlayerData::ActiveData();
    if (!record) return worn;
    for (const auto& id : record->equipmentIdsEquipped) {
        if (auto e = LoadFromResources(id)) worn.push_back(std::move(e));
        else platform::LogWarningF("Equipped equipment \"{}\" has no asset; its slot stays empty", id);
    }
    return worn;
}

}  // namespace wexo::store
