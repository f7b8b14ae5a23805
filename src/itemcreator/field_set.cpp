/*
 * Turns an authored JSON asset into a FieldSet and drops the entries that could not work.
 * LoadFieldSet walks the "fields" list in order, reads the parts common to all kinds, then
 * branches on the kind to read the rest and to check the property against the code that will edit
 * it. A rejected entry costs only itself and a line in the problem list; an asset that is no
 * object or has no "fields" array fails the whole load. The helpers above it read single values
 * and option lists, with a fallback where the JSON has none of the right type.
 */
#include "itemcreator/field_set.h"

#include <cmath>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "combat/weapon_effect_field_table.h"
#include "combat/weapon_field_table.h"
#include "itemcreator/custom_item_audio_dropdown_field.h"
#include "itemcreator/custom_item_dropdown_field.h"
#include "itemcreator/custom_item_text_field.h"
#include "platform/assets/asset_store.h"

namespace wexo::itemcreator {

using Json = nlohmann::ordered_json;

namespace {

constexpr std::string_view kSoundOptions = "ItemCreator/SoundOptions";

// A value of another type counts as missing: "label": 5 gives the fallback, not "5".
std::string Str(const Json& j, const char* key, std::string fallback = {}) {
    auto it = j.find(key);
    return it != j.end() && it->is_string() ? it->get<std::string>() : fallback;
}

// Takes integers and fractions alike, but a quoted number is a string and gives the fallback.
float Num(const Json& j, const char* key, float fallback) {
    auto it = j.find(key);
    return it != j.end() && it->is_number() ? it->get<float>() : fallback;
}

// A list that is no array gives no options, which the choice and sound branches then reject. Items
// that are no objects are skipped, and the rest keep their authored order.
std::vector<DropdownOption> Options(const Json& list) {
    std::vector<DropdownOption> out;
    if (!list.is_array()) return out;
    for (const auto& o : list) {
        if (!o.is_object()) continue;
        DropdownOption option{Str(o, "text"), Str(o, "value"), nullptr};
        // An option that names no icon keeps its null sprite.
        if (std::string icon = Str(o, "icon"); !icon.empty()) option.OptionSprite = platform::AssetStore::Get().LoadSprite(icon);
        out.push_back(std::move(option));
    }
    return out;
}

// Weapon and effect properties are looked up in separate tables, so the target decides which names
// count as known. An unknown name finds no entry and gives false, as does a field of any type but
// float or 32-bit integer.
bool IsNumberProperty(CustomItemFieldTarget target, const std::string& name) {
    if (target == CustomItemFieldTarget::CustomWeaponEffect) {
        auto* f = combat::FindWeaponEffectField(name);
        return f && (f->type == combat::WeaponEffectFieldType::Float || f->type == combat::WeaponEffectFieldType::Int32);
    }
    auto* f = combat::FindWeaponField(name);
    return f && (f->type == combat::WeaponFieldType::Float || f->type == combat::WeaponFieldType::Int32);
}

}  // namespace

platform::Result<FieldSet> LoadFieldSet(std::string_view path, std::vector<std::string>* problems) {
    auto json = platform::AssetStore::Get().LoadJson(path);
    if (!json || !json->is_object()) return platform::Fail(fmt::format("{}: no field set there", path));
    // The problem list is optional: without one the entries are still dropped, only silently. Each
    // message starts with the path, so lines from several field sets can be told apart.
    auto problem = [&](std::string text) {
        if (problems) problems->push_back(fmt::format("{}: {}", path, text));
    };
    FieldSet set;
    set.title = Str(*json, "title");
    set.note = Str(*json, "note");
    auto fields = json->find("fields");
    if (fields == json->end() || !fields->is_array()) return platform::Fail(fmt::format("{}: no \"fields\" list", path));
    // Each rejected entry leaves by continue, so the push_back at the end of the loop is reached
    // only by entries that passed the check of their kind.
    for (const auto& f : *fields) {
        if (!f.is_object()) continue;
        FieldEntry entry;
        std::string kind = Str(f, "kind");
        entry.property = Str(f, "property");
        // The property has to be read before this line, as it serves as the caption of an entry
        // without a label.
        entry.label = Str(f, "label", entry.property);
        entry.tooltip = Str(f, "tooltip");
        entry.target = Str(f, "target") == "CustomWeaponEffect" ? CustomItemFieldTarget::CustomWeaponEffect
                                                                : CustomItemFieldTarget::CustomWeapon;
        if (kind == "text") {
            entry.kind = FieldEntry::Kind::Text;
            entry.characterLimit = static_cast<int>(Num(f, "characterLimit", 0));
            if (!CustomItemTextField::IsKnownProperty(entry.property)) {
                problem("no text field \"" + entry.property + "\"");
                continue;
            }
        } else if (kind == "choice") {
            entry.kind = FieldEntry::Kind::Choice;
            entry.options = Options(f.value("options", Json::array()));
            if (!CustomItemDropdownField::IsKnownProperty(entry.property) || entry.options.empty()) {
                problem("no choice field \"" + entry.property + "\" or no options");
                continue;
            }
        } else if (kind == "sound") {
            entry.kind = FieldEntry::Kind::Sound;
            auto sounds = platform::AssetStore::Get().LoadJson(kSoundOptions);
            // For a sound, "options" is the name of a list in the shared sound asset, while for a
            // choice it is the list itself. A missing asset or name leaves the options empty, and
            // the test below then drops the field.
            std::string list = Str(f, "options");
            if (sounds && sounds->is_object() && sounds->contains(list)) entry.options = Options((*sounds)[list]);
            if (!CustomItemAudioDropdownField::IsKnownProperty(entry.property) || entry.options.empty()) {
                problem("no sound field \"" + entry.property + "\" or no sound list \"" + list + "\"");
                continue;
            }
        } else if (kind == "number") {
            entry.kind = FieldEntry::Kind::Number;
            entry.minValue = Num(f, "min", 0);
            entry.maxValue = Num(f, "max", 1);
            entry.exponent = Num(f, "exponent", 1);
            entry.divisor = Num(f, "divisor", 1);
            entry.format = Str(f, "format", "0.0");
            entry.suffix = Str(f, "suffix");
            entry.wholeNumbers = f.value("wholeNumbers", false);
            if (!IsNumberProperty(entry.target, entry.property)) {
                problem("no float or 32-bit integer field \"" + entry.property + "\"");
                continue;
            }
            // Written as a negated "less than" so that equal bounds fail as well: 5 to 5 is
            // dropped just like 5 to 2. An exponent above 1 also needs a minimum of at least 0: -1
            // to 1 passes with exponent 1 but not with exponent 2.
            if (!(entry.minValue < entry.maxValue) || entry.divisor == 0 || !std::isfinite(entry.exponent) ||
                (entry.exponent > 1 && entry.minValue < 0)) {
                problem("\"" + entry.property + "\" has no usable range");
                continue;
            }
        } else {
            problem("unknown kind \"" + kind + "\"");
            continue;
        }
        set.fields.push_back(std::move(entry));
    }
    return set;
}

}  // namespace wexo::itemcreator
