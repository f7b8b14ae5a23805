/*
 * Loads skin assets and works out a skin's status for the current player. Loading by id goes
 * through LoadAsset, which registers the JSON loader before it asks the asset store; that loader
 * is FromJson, which reads the common item fields and then the nine pictures. Problems in the data
 * are collected as text while the rest of the skin is kept, so a partly broken asset still gives a
 * skin, with some picture slots empty.
 */
#include "store/player_skin.h"

#include <algorithm>

#include <fmt/format.h>

#include "platform/assets/asset_store.h"
#include "platform/services/log.h"
#include "progress/player_data.h"

namespace wexo::store {

using Json = nlohmann::ordered_json;

namespace {

// The order must match SkinDirection, since one index picks both a name here and a picture in
// `sprites`.
constexpr const char* kDirectionNames[PlayerSkin::kDirectionCount] = {
    "LeftNeutral", "LeftBack", "LeftLunge", "UpNeutral", "UpBack", "UpLunge", "DownNeutral", "DownBack", "DownLunge"};

// "sprites" is either a list of nine picture paths in direction order or an object keyed by direction name.
void ReadSprites(PlayerSkin& skin, const Json& v, std::vector<std::string>& problems) {
    auto load = [&](int index, const Json& pathValue) {
        if (!pathValue.is_string()) {
            problems.push_back(fmt::format("sprite {} must be a picture path", kDirectionNames[index]));
            return;
        }
        const auto& path = pathValue.get_ref<const std::string&>();
        skin.sprites[index] = platform::AssetStore::Get().LoadSprite(path);
        if (!skin.sprites[index]) problems.push_back(fmt::format("picture \"{}\" not found", path));
    };
    if (v.is_array()) {
        // A wrong count is reported, yet the pictures that fit are still loaded: a list of seven
        // fills LeftNeutral to DownNeutral and leaves the last two empty, and entries past the
        // ninth are ignored.
        if (v.size() != PlayerSkin::kDirectionCount)
            problems.push_back(fmt::format("\"sprites\" needs {} pictures, found {}", PlayerSkin::kDirectionCount, v.size()));
        for (int i = 0; i < PlayerSkin::kDirectionCount && i < static_cast<int>(v.size()); ++i) load(i, v[i]);
    } else if (v.is_object()) {
        for (int i = 0; i < PlayerSkin::kDirectionCount; ++i) {
            if (v.contains(kDirectionNames[i])) load(i, v[kDirectionNames[i]]);
            else problems.push_back(fmt::format("sprite {} is missing", kDirectionNames[i]));
        }
    } else {
        problems.push_back("\"sprites\" must be a list of nine picture paths or an object by direction");
    }
}

std::shared_ptr<PlayerSkin> LoadAsset(const std::string& id) {
    // The id can come from a player record and becomes part of an asset path, so it is tested
    // before the path is built.
    if (!platform::IsPlainAssetName(id)) return nullptr;
    PlayerSkin::RegisterAssetLoader();
    return platform::AssetStore::Get().Load<PlayerSkin>("PlayerSkins/" + id);
}

}  // namespace

std::shared_ptr<PlayerSkin> PlayerSkin::FromJson(const Json& j, std::string_view path, std::vector<std::string>* problemsOut) {
    if (!j.is_object()) {
        platform::LogErrorF("{}: expected a JSON object of skin fields", path);
        return nullptr;
    }
    auto skin = std::make_shared<PlayerSkin>();
    std::vector<std::string> problems;
    skin->ReadStoreItemFields(j, platform::AssetNameOf(path), problems);
    if (j.contains("sprites")) ReadSprites(*skin, j["sprites"], problems);
    else problems.push_back("\"sprites\" is missing");
    // A skin without its own icon borrows its left-facing pose, so this has to run after
    // ReadSprites has filled the poses.
    if (!skin->sprite) skin->sprite = skin->sprites[static_cast<int>(PlayerSkin::SkinDirection::LeftNeutral)];
    if (problemsOut) problemsOut->insert(problemsOut->end(), problems.begin(), problems.end());
    else
        for (const auto& p : problems) platform::LogWarningF("{}: {}", path, p);
    return skin;
}

const char* PlayerSkin::DirectionName(SkinDirection d) {
    int i = static_cast<int>(d);
    return i >= 0 && i < kDirectionCount ? kDirectionNames[i] : "?";
}

// The order of the tests decides the answer. A skin whose conditions fail is Locked even if it is
// worn or bought, and a worn skin is Equipped whether or not its id is in the purchased list.
StoreItem::EquipmentStatus PlayerSkin::GetItemStatus() const {
    auto* record = progress::PlayerData::ActiveData();
    if (!record) return EquipmentStatus::Purchased;
    if (IsLocked()) return EquipmentStatus::Locked;
    if (record->skinEquipped == uniqueId) return EquipmentStatus::Equipped;
    if (std::find(record->equipmentIdsPurchased.begin(), record->equipmentIdsPurchased.end(), uniqueId) !=
        record->equipmentIdsPurchased.end())
        return EquipmentStatus::Purchased;
    return EquipmentStatus::Unlocked;
}

void PlayerSkin::RegisterAssetLoader() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    platform::AssetStore::Get().RegisterLoader<PlayerSkin>(
        [](const Json& j, std::string_view path) { return FromJson(j, path); });
}

std::shared_ptr<PlayerSkin> PlayerSkin::LoadFromResources(const std::string& uniqueId) {
    if (auto skin = LoadAsset(uniqueId)) return skin;
    return LoadAsset(std::string(DefaultSkin));
}

std::vector<std::shared_ptr<PlayerSkin>> PlayerSkin::LoadAll() {
    std::vector<std::shared_ptr<PlayerSkin>> all;
    // Uses LoadAsset rather than LoadFromResources, so a skin that fails to load is left out
    // instead of adding the default skin again.
    for (const auto& path : platform::AssetStore::Get().List("PlayerSkins"))
        if (auto s = LoadAsset(platform::AssetNameOf(path))) all.push_back(std::move(s));
    return all;
}

}  // namespace wexo::store
