#pragma once
// A status effect that a weapon applies to every enemy it hits: a stun, a slow or a burn, shown as a box
// under the enemy's health bar and as an outline on its sprite. A data asset at "StatusEffects/<name>".
// The running of status effects lives with the enemy.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "combat/enum_names.h"
#include "platform/core/math.h"
#include "platform/render/texture.h"
#include "platform/serialization/result.h"

namespace wexo::combat {

struct StatusEffect {
    enum class EffectType : int32_t { Stun = 0, Slow = 1, Burn = 2 };
    static std::span<const EnumEntry<EffectType>> EffectTypeNames();

    // Object name: the asset's name.
    std::string name;

    // --- fields, in declaration order -----------------------------------------------------------------
    EffectType effectType = EffectType::Stun;
    platform::SpritePtr effectImage;  // shown in the effect's box
    float duration = 0;               // seconds
    std::string effectMaterial;       // material drawn while this is the newest effect ("Materials/StatusOutline")
    platform::Color materialColour = platform::Color::White();  // the material's "_OutlineColor"
    float burnTickRate = 0;           // seconds between burn ticks
    float burnDamage = 0;             // health lost per tick
    // While a slow runs, the enemy's movement force is multiplied by this and its time between shots
    // divided by it (0.5: half the push, twice the wait).
    float slowFactor = 0.5f;

    // --- the data asset's references, as authored --------------------------------------------------------
    std::string effectImagePath;

    // Status effects hold no references to custom records, so restoring them has nothing to do.
    void HookUpReferencesFromSerialized() {}

    // The data asset at `path` ("StatusEffects/Burn", or just "Burn"), its picture loaded; null when missing.
    static std::shared_ptr<StatusEffect> LoadFromResources(const std::string& path);

    // Reads a data asset: keys are field names, `effectType` by name or number, `effectImage` a sprite path,
    // `materialColour` an object {r, g, b, a} of floats. Field problems are collected in `problems` and the
    // field keeps its default; only a value that is not an object fails.
    static platform::Result<StatusEffect> FromJson(const nlohmann::ordered_json& j, std::string_view name,
                                                   std::vector<std::string>* problems = nullptr);
    nlohmann::ordered_json ToJson() const;
    static void RegisterAssetLoader();
};

}  // namespace wexo::combat
