/*
 * Turns the JSON of an enemy kind into an EnemyInfo with its assets attached. LoadFromResources
 * makes sure the loader is registered and asks the asset store for the path; the loader calls
 * FromJson, which reads plain values and asset names through Reader, and then loads the pictures,
 * the projectile and the item packages those names refer to. A wrong field is reported and keeps
 * its default, so one mistake does not lose the kind; JSON that is not an object makes the reading
 * fail.
 */
#include "combat/enemy_info.h"

#include <fmt/format.h>

#include "combat/item_package.h"
#include "combat/record_json.h"
#include "combat/weapon.h"
#include "platform/assets/asset_store.h"
#include "platform/services/log.h"

namespace wexo::combat {

using Json = nlohmann::ordered_json;

namespace {

constexpr EnumEntry<EnemyType> kEnemyTypes[] = {
    {EnemyType::Heavy, "Heavy"}, {EnemyType::Light, "Light"}, {EnemyType::Ranged, "Ranged"}};

// "Slime" becomes "Enemies/Slime"; a name that already has a slash is taken as a full path.
std::string AssetPathOf(const std::string& kindOrPath) {
    return kindOrPath.find('/') == std::string::npos ? "Enemies/" + kindOrPath : kindOrPath;
}

// Reads the fields; each problem is one line naming the key.
class Reader {
public:
    // Writes straight into `e`, which must outlive the reader. `problems` may be null, and then
    // mistakes go unreported.
    Reader(EnemyInfo& e, std::vector<std::string>* problems) : e_(e), problems_(problems) {}

    // A value of the wrong type leaves the field as it was. The float fields are tried after the
    // named ones, and a key found in neither is reported as unknown.
    void Read(const std::string& key, const Json& v) {
        if (key == "enemyType") {
            if (auto t = record_json::Enum(v, EnemyTypeNames())) e_.enemyType = *t;
            else Problem(key, "Heavy, Light or Ranged (0-2)", v);
        } else if (key == "projectile") {
            String(key, v, e_.projectilePath);
        } else if (key == "idle") {
            String(key, v, e_.idlePath);
        } else if (key == "moving") {
            String(key, v, e_.movingPath);
        } else if (key == "attacking") {
            String(key, v, e_.attackingPath);
        } else if (key == "health") {
            Int(key, v, e_.health);
        } else if (key == "damage") {
            Int(key, v, e_.damage);
        } else if (key == "sfxOnHit") {
            String(key, v, e_.sfxOnHit);
        } else if (key == "itemDropChances") {
            DropChances(key, v);
        } else if (key == "itemPackDropRates") {
            PackRates(key, v);
        } else if (float* f = FloatField(key)) {
            if (auto x = record_json::Float(v)) *f = *x;
            else Problem(key, "a finite number", v);
        } else if (problems_) {
            problems_->push_back(fmt::format("unknown enemy field \"{}\"", key));
        }
    }

private:
    // Looks the key up in a table of member pointers and returns the address of that field in the
    // record, or null. Another float field needs just one more row.
    float* FloatField(const std::string& key) {
        struct Entry {
            const char* name;
            float EnemyInfo::*field;
        };
        static constexpr Entry kFloats[] = {
            {"drag", &EnemyInfo::drag},
            {"mass", &EnemyInfo::mass},
            {"slashKnockbackFactor", &EnemyInfo::slashKnockbackFactor},
            {"movementForce", &EnemyInfo::movementForce},
            {"movementCooldown", &EnemyInfo::movementCooldown},
            {"invulnerabilityTime", &EnemyInfo::invulnerabilityTime},
            {"attackKnockBackSelf", &EnemyInfo::attackKnockBackSelf},
            {"attackKnockBackPlayer", &EnemyInfo::attackKnockBackPlayer},
            {"range", &EnemyInfo::range},
            {"sizeMultiplier", &EnemyInfo::sizeMultiplier},
        };
        for (const auto& f : kFloats)
            if (key == f.name) return &(e_.*f.field);
        return nullptr;
    }
    void Problem(const std::string& key, const char* expected, const Json& v) {
        if (problems_) problems_->push_back(fmt::format("\"{}\" must be {}, found {}", key, expected, v.dump()));
    }
    void String(const std::string& key, const Json& v, std::string& out) {
        if (v.is_string()) out = v.get<std::string>();
        else Problem(key, "a string", v);
    }
    void Int(const std::string& key, const Json& v, int32_t& out) {
        if (auto n = record_json::Int32(v)) out = *n;
        else Problem(key, "a 32-bit integer", v);
    }
    // A probability: a finite number from 0 to 1.
    std::optional<float> Rate(const Json& entry) {
        // Missing, not a number and out of range all come back as no value; the caller then
        // reports the whole entry.
        if (!entry.contains("dropRate")) return std::nullopt;
        auto r = record_json::Float(entry["dropRate"]);
        if (!r || *r < 0 || *r > 1) return std::nullopt;
        return r;
    }
    // A bad entry is skipped and the rest are kept in file order, which matters because DropAmount
    // subtracts the rates in that order. Nothing requires the rates to add up to 1: with a total
    // of 0.8, about one death in five drops nothing.
    void DropChances(const std::string& key, const Json& v) {
        if (!v.is_array()) return Problem(key, "a list of {\"dropAmount\", \"dropRate\"}", v);
        for (const auto& entry : v) {
            ItemDropChance chance;
            bool ok = entry.is_object() && entry.contains("dropAmount");
            if (ok) {
                auto amount = record_json::Int32(entry["dropAmount"]);
                ok = amount.has_value() && amount.value() >= 0;
                // The 0 stands in only for an entry that is refused below.
                chance.dropAmount = amount.value_or(0);
            }
            auto rate = entry.is_object() ? Rate(entry) : std::nullopt;
            if (!ok || !rate) {
                Problem(key, "entries {\"dropAmount\": a whole number of at least 0, \"dropRate\": 0 to 1}", entry);
                continue;
            }
            chance.dropRate = rate.value();
            e_.itemDropChances.push_back(chance);
        }
    }
    // Stores just the package's name; the loader fills in itemPack afterwards.
    void PackRates(const std::string& key, const Json& v) {
        if (!v.is_array()) return Problem(key, "a list of {\"itemPack\", \"dropRate\"}", v);
        for (const auto& entry : v) {
            bool named = entry.is_object() && entry.contains("itemPack") && entry["itemPack"].is_string();
            auto rate = entry.is_object() ? Rate(entry) : std::nullopt;
            if (!named || !rate) {
                Problem(key, "entries {\"itemPack\": a package name, \"dropRate\": 0 to 1}", entry);
                continue;
            }
            ItemPackDropRate r;
            r.itemPackName = entry["itemPack"].get<std::string>();
            r.dropRate = *rate;
            e_.itemPackDropRates.push_back(std::move(r));
        }
    }

    EnemyInfo& e_;
    std::vector<std::string>* problems_;
};

// An empty path means the kind has no such picture, which is no mistake. A path that cannot be
// loaded is logged and also gives null; Enemy::ChoosePose passes over a null moving or attacking
// pose.
platform::SpritePtr LoadPose(const std::string& path, const std::string& assetPath, const char* pose) {
    if (path.empty()) return nullptr;
    auto sprite = platform::AssetStore::Get().LoadSprite(path);
    if (!sprite) platform::LogWarningF("{}: {} picture \"{}\" not found", assetPath, pose, path);
    return sprite;
}

}  // namespace

std::span<const EnumEntry<EnemyType>> EnemyTypeNames() { return kEnemyTypes; }

// Loads no pictures, weapons or packages; it only notes their names for the loader to resolve.
platform::Result<EnemyInfo> EnemyInfo::FromJson(const Json& j, std::string_view name, std::vector<std::string>* problems) {
    if (!j.is_object()) return platform::Fail(fmt::format("expected a JSON object of enemy fields, found {}", j.type_name()));
    EnemyInfo e;
    e.name = std::string(name);
    Reader reader(e, problems);
    for (const auto& [key, value] : j.items()) {
        if (!key.empty() && key.front() == '_') continue;  // authors' notes
        reader.Read(key, value);
    }
    // Written as a negation so that a NaN would be caught too. Spawning and Enemy::Face divide by
    // this size, so 0 must not get through.
    if (!(e.sizeMultiplier > 0)) {
        if (problems) problems->push_back("\"sizeMultiplier\" must be above 0; 1 is used");
        e.sizeMultiplier = 1;
    }
    return e;
}

void EnemyInfo::RegisterAssetLoader() {
    // The flag keeps the loader from being registered twice, so LoadFromResources can call this on
    // each load.
    static bool registered = false;
    if (registered) return;
    registered = true;
    platform::AssetStore::Get().RegisterLoader<EnemyInfo>([](const Json& j, std::string_view path) -> std::shared_ptr<EnemyInfo> {
        std::vector<std::string> problems;
        auto read = FromJson(j, platform::AssetNameOf(path), &problems);
        for (const auto& p : problems) platform::LogWarningF("{}: {}", path, p);
        if (!read) {
            platform::LogErrorF("{}: {}", path, read.error());
            return nullptr;
        }
        auto e = std::make_shared<EnemyInfo>(std::move(read).value());
        std::string where(path);
        e->idle = LoadPose(e->idlePath, where, "idle");
        e->moving = LoadPose(e->movingPath, where, "moving");
        e->attacking = LoadPose(e->attackingPath, where, "attacking");
        if (!e->projectilePath.empty()) {
            // A bare name is looked up as a weapon resource; one with a slash is loaded as a path.
            e->projectile = e->projectilePath.find('/') == std::string::npos ? Weapon::LoadFromResources(e->projectilePath)
                                                                             : Weapon::LoadFromPath(e->projectilePath);
            if (!e->projectile) platform::LogWarningF("{}: projectile \"{}\" not found", where, e->projectilePath);
        }
        // The kind is still returned: Enemy::Attack stops early without a projectile, so such an
        // enemy moves but does not shoot.
        if (e->enemyType == EnemyType::Ranged && !e->projectile)
            platform::LogWarningF("{}: a ranged kind without a projectile never shoots", where);
        // An entry whose package comes back null keeps its rate, so the odds of the others do not
        // shift; RollDrops skips a drop that lands on it.
        for (auto& rate : e->itemPackDropRates) rate.itemPack = ItemPackage::LoadFromResources(rate.itemPackName);
        return e;
    });
}

std::shared_ptr<const EnemyInfo> EnemyInfo::LoadFromResources(const std::string& kindOrPath) {
    if (kindOrPath.empty()) return nullptr;
    // A kind from a level file names an asset; it may not reach into other folders.
    if (kindOrPath.find('/') == std::string::npos && !platform::IsPlainAssetName(kindOrPath)) return nullptr;
    // The store needs the loader before the first Load of this type.
    RegisterAssetLoader();
    std::string path = AssetPathOf(kindOrPath);
    auto e = platform::AssetStore::Get().Load<EnemyInfo>(path);
    if (!e) platform::LogWarningF("Enemy kind {} not found", path);
    return e;
}

}  // namespace wexo::combat
