/*
 * Reads status effects from JSON, writes them back and serves them through the asset store.
 * LoadFromResources makes sure the loader is registered, then asks the store, whose loader runs
 * FromJson and fetches the picture. Parsing is lenient: a field that does not fit keeps its
 * default and is reported, and only a value that is not an object fails. FromJson itself stores
 * just the picture's path, so a record parsed without the loader has no picture loaded.
 */
#include "combat/status_effect.h"

#include <fmt/format.h>

#include "combat/record_json.h"
#include "platform/assets/asset_store.h"
#include "platform/services/log.h"

namespace wexo::combat {

using Json = nlohmann::ordered_json;

namespace {

// FromJson and ToJson share these names, so changing one changes what existing files may contain.
constexpr EnumEntry<StatusEffect::EffectType> kEffectTypes[] = {{StatusEffect::EffectType::Stun, "Stun"},
                                                               {StatusEffect::EffectType::Slow, "Slow"},
                                                               {StatusEffect::EffectType::Burn, "Burn"}};

// Channels are clamped, so 1.5 becomes 1 and -0.2 becomes 0. A missing r, g or b, or a channel
// that is not a finite number, rejects the whole colour, and the caller keeps its default.
std::optional<platform::Color> ReadColour(const Json& v) {
    if (!v.is_object()) return std::nullopt;
    platform::Color c;
    // Paired with keys by index, so both arrays must keep the same order.
    float* channels[] = {&c.r, &c.g, &c.b, &c.a};
    const char* keys[] = {"r", "g", "b", "a"};
    for (int i = 0; i < 4; ++i) {
        if (!v.contains(keys[i])) {
            if (i == 3) continue;  // alpha may be left out
            return std::nullopt;
        }
        auto x = record_json::Float(v[keys[i]]);
        if (!x) return std::nullopt;
        *channels[i] = platform::Clamp01(*x);
    }
    return c;
}

// A bare name such as "Burn" becomes "StatusEffects/Burn"; anything with a slash is taken as a
// full path.
std::string AssetPathOf(const std::string& pathOrName) {
    return pathOrName.find('/') == std::string::npos ? "StatusEffects/" + pathOrName : pathOrName;
}

}  // namespace

std::span<const EnumEntry<StatusEffect::EffectType>> StatusEffect::EffectTypeNames() { return kEffectTypes; }

// The name comes from the caller, not from the JSON. With problems null, fields that do not fit
// are skipped silently.
platform::Result<StatusEffect> StatusEffect::FromJson(const Json& j, std::string_view name, std::vector<std::string>* problems) {
    if (!j.is_object())
        return platform::Fail(fmt::format("expected a JSON object of status effect fields, found {}", j.type_name()));
    StatusEffect s;
    s.name = std::string(name);
    auto problem = [&](const std::string& key, const char* expected, const Json& v) {
        if (problems) problems->push_back(fmt::format("\"{}\" must be {}, found {}", key, expected, v.dump()));
    };
    auto readFloat = [&](const std::string& key, const Json& v, float& out) {
        if (auto x = record_json::Float(v)) out = *x;
        else problem(key, "a finite number", v);
    };
    for (const auto& [key, value] : j.items()) {
        // The empty test comes first because front() on an empty string is undefined.
        if (!key.empty() && key.front() == '_') continue;  // authors' notes
        if (key == "effectType") {
            if (auto t = record_json::Enum(value, EffectTypeNames())) s.effectType = *t;
            else problem(key, "Stun, Slow or Burn (0-2)", value);
        } else if (key == "effectImage") {
            if (value.is_string()) s.effectImagePath = value.get<std::string>();
            else problem(key, "a sprite path", value);
        } else if (key == "duration") {
            readFloat(key, value, s.duration);
        } else if (key == "effectMaterial") {
            if (value.is_string()) s.effectMaterial = value.get<std::string>();
            else problem(key, "a material name", value);
        } else if (key == "materialColour") {
            if (auto c = ReadColour(value)) s.materialColour = *c;
            else problem(key, "a colour {\"r\", \"g\", \"b\", \"a\"} of numbers", value);
        } else if (key == "burnTickRate") {
            readFloat(key, value, s.burnTickRate);
        } else if (key == "burnDamage") {
            readFloat(key, value, s.burnDamage);
        } else if (key == "slowFactor") {
            readFloat(key, value, s.slowFactor);
        } else if (problems) {
            problems->push_back(fmt::format("unknown status effect field \"{}\"", key));
        }
    }
    return s;
}

// Writes every field FromJson reads under the same key, so a new field must be added to both. The
// name is left out, as FromJson receives it separately.
Json StatusEffect::ToJson() const {
    Json j = Json::object();
    j["effectType"] = EnumName(EffectTypeNames(), effectType);
    j["effectImage"] = effectImagePath;
    j["duration"] = duration;
    j["effectMaterial"] = effectMaterial;
    j["materialColour"] = {{"r", materialColour.r}, {"g", materialColour.g}, {"b", materialColour.b}, {"a", materialColour.a}};
    j["burnTickRate"] = burnTickRate;
    j["burnDamage"] = burnDamage;
    j["slowFactor"] = slowFactor;
    return j;
}

void StatusEffect::RegisterAssetLoader() {
    // Shared by all calls, so the loader is registered once however many effects are loaded.
    static bool registered = false;
    if (registered) return;
    registered = true;
    platform::AssetStore::Get().RegisterLoader<StatusEffect>([](const Json& j, std::string_view path) -> std::shared_ptr<StatusEffect> {
        std::vector<std::string> problems;
        auto s = FromJson(j, platform::AssetNameOf(path), &problems);
        // Problems are only warnings: the effect still loads with defaults in those fields.
        for (const auto& p : problems) platform::LogWarningF("{}: {}", path, p);
        // Reached only when the JSON is not an object; the null result tells the store there is no
        // effect.
        if (!s) {
            platform::LogErrorF("{}: {}", path, s.error());
            return nullptr;
        }
        auto effect = std::make_shared<StatusEffect>(std::move(s).value());
        // An empty path means no picture and is not reported. A picture that cannot be found is,
        // but the effect is still returned without it.
        if (!effect->effectImagePath.empty()) {
            effect->effectImage = platform::AssetStore::Get().LoadSprite(effect->effectImagePath);
            if (!effect->effectImage) platform::LogWarningF("{}: picture \"{}\" not found", path, effect->effectImagePath);
        }
        return effect;
    });
}

std::shared_ptr<StatusEffect> StatusEffect::LoadFromResources(const std::string& path) {
    if (path.empty()) return nullptr;
    // Must precede Load, which needs the loader for this type.
    RegisterAssetLoader();
    return platform::AssetStore::Get().Load<StatusEffect>(AssetPathOf(path));
}

}  // namespace wexo::combat
