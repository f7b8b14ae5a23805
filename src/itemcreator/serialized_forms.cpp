/*
 * Converts live weapons, custom weapons and weapon effects into plain stored forms and back. Both
 * directions walk the live record's field table: reference fields are handled by name in the
 * loops, and the remaining fields go through the form's member table of the same names. Saving
 * turns references into names or GUIDs and pictures into PNG bytes. Loading starts from a copy of
 * an empty template, overwrites what the form supplies and leaves the reference lists empty, so a
 * loaded record is complete only after a later hook-up. A value that cannot be used is logged and
 * the template's value stays.
 */
#include "itemcreator/serialized_forms.h"

#include <cmath>
#include <variant>

#include "combat/status_effect.h"
#include "combat/weapon.h"
#include "combat/weapon_effect.h"
#include "combat/weapon_effect_field_table.h"
#include "combat/weapon_field_table.h"
#include "itemcreator/serialized_form_members.h"
#include "platform/assets/asset_store.h"
#include "platform/services/log.h"

namespace wexo::itemcreator {

using combat::Weapon;
using combat::WeaponEffect;

namespace {

// --- copying one plain value by its field name ----------------------------------------------------------
// The live records' field tables hold values as variants (enumerations as their numbers); the forms'
// member tables say where the member of the same name lives.

template <class Form, class Value>
bool WriteMember(Form& form, const FormMember<Form>& m, const Value& v) {
    using K = FormMember<Form>;
    // The member's kind picks the one variant alternative that is accepted, without converting
    // between types: an int32_t offered to an F32 member gives false, and the form stays
    // unchanged.
    switch (m.kind) {
    case K::Str:
        if (auto* x = std::get_if<std::string>(&v)) return form.*m.s = *x, true;
        break;
    case K::I32:
        if (auto* x = std::get_if<int32_t>(&v)) return form.*m.i = *x, true;
        break;
    case K::F32:
        if (auto* x = std::get_if<float>(&v)) return form.*m.f = *x, true;
        break;
    case K::Bool:
        if (auto* x = std::get_if<bool>(&v)) return form.*m.b = *x, true;
        break;
    case K::Enum:
        // The number is stored as it comes, without asking validEnum. On the way back the live
        // field's write may still refuse it.
        if (auto* x = std::get_if<int32_t>(&v)) return m.setEnum(form, *x), true;
        break;
    // String lists and special members end here and report false, so a field holding one needs its
    // own branch in the calling loop.
    default: break;
    }
    return false;
}

template <class Value, class Form>
std::optional<Value> ReadMember(const Form& form, const FormMember<Form>& m) {
    using K = FormMember<Form>;
    // Each case builds the variant from the member's own type, so the live field receives the
    // alternative that belongs to that kind. An enumeration travels as its int32_t number.
    switch (m.kind) {
    case K::Str: return Value(form.*m.s);
    case K::I32: return Value(form.*m.i);
    case K::Bool: return Value(form.*m.b);
    case K::Enum: return Value(m.getEnum(form));
    case K::F32: {
        // A damaged file may hold NaN or infinity; such a number never reaches the fight.
        float f = form.*m.f;
        if (!std::isfinite(f)) return std::nullopt;
        return Value(f);
    }
    // Lists and special members have no plain value; the caller treats the empty result like an
    // unusable number.
    default: return std::nullopt;
    }
}

// Live record -> form: the value of the live field `field` into the form's member of that name.
template <class Live, class LiveField, class Form>
void CopyValueByFieldName(const Live& from, const LiveField& field, Form& to, const std::vector<FormMember<Form>>& members) {
    const FormMember<Form>* m = FindFormMember(members, field.name);
    // The live field is read only once a member has been found. A missing name and a mismatched
    // type end in the same warning, and the rest of the record is still saved.
    if (!m || !WriteMember(to, *m, field.read(from)))
        platform::LogWarningF("Stored form has no member \"{}\" of that type; the value is not stored", field.name);
}

// Form -> live record: the form's member of the field's name into the live field. A value the field does
// not take (an enumeration number that names nothing, a non-finite number) leaves the field as it was.
template <class Value, class Form, class Live, class LiveField>
void CopyValueByFieldName(const Form& from, const std::vector<FormMember<Form>>& members, Live& to, const LiveField& field,
                          const std::string& owner) {
    const FormMember<Form>* m = FindFormMember(members, field.name);
    // A field without a stored counterpart keeps the template's value silently; the warning below
    // is for members that exist but hold something unusable.
    if (!m) return;
    auto value = ReadMember<Value>(from, *m);
    // The order matters: an empty value must not be dereferenced, so write runs only when there is
    // one. A false from write means that the field refused the value.
    if (!value || !field.write(to, *value))
        platform::LogWarningF("{}: stored \"{}\" is not a usable value; the template's value is kept", owner, field.name);
}

// Reads the width and height from a PNG's header without decoding it.
bool PngSize(const std::vector<uint8_t>& bytes, int& width, int& height) {
    static const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // A PNG starts with 8 signature bytes, then the header chunk's 4-byte length and 4-byte type.
    // Width therefore begins at byte 16 and height at byte 20, and 24 bytes are the least that
    // hold both.
    if (bytes.size() < 24 || !std::equal(kSignature, kSignature + 8, bytes.begin())) return false;
    // PNG numbers are big-endian: the bytes 0, 0, 1, 0 give 1 << 8 = 256. Widening to uint32_t
    // before the shift keeps a high first byte out of the sign bit of an int.
    auto be32 = [&](size_t at) {
        return (uint32_t{bytes[at]} << 24) | (uint32_t{bytes[at + 1]} << 16) | (uint32_t{bytes[at + 2]} << 8) | bytes[at + 3];
    };
    uint32_t w = be32(16), h = be32(20);
    // Zero sides are invalid in a PNG, and the upper bound makes the casts to int below lossless.
    if (w == 0 || h == 0 || w > 1u << 20 || h > 1u << 20) return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

std::shared_ptr<const WeaponEffect> EffectTemplate() {
    // The loader has to be registered before Load can produce a WeaponEffect. The result may be
    // null, which GetDeserialized answers with a default effect.
    WeaponEffect::RegisterAssetLoader();
    return platform::AssetStore::Get().Load<WeaponEffect>(WeaponEffect_SERIALIZEABLE::kEmptyTemplate);
}

}  // namespace

// --- pictures -----------------------------------------------------------------------------------------------

std::shared_ptr<SerializeTexture> Weapon_SERIALIZEABLE::SerializeSprite(const platform::SpritePtr& sprite) {
    auto t = std::make_shared<SerializeTexture>();
    // No picture gives a record with empty bytes, not null. DeserializeSprite turns such a record
    // back into a null sprite, and this test also keeps the divisions below from dividing by zero.
    if (!sprite || !sprite->texture || sprite->texture->width() <= 0 || sprite->texture->height() <= 0) return t;
    const auto& tex = *sprite->texture;
    t->x = tex.width();
    t->y = tex.height();
    // The whole texture is encoded even if the sprite shows only a part of it, which is why the
    // pivot has to be converted from the sprite's rectangle to the texture.
    t->bytes = platform::EncodePng(tex.ToImage());
    // The sprite's pivot in texture pixels (y up from the bottom), as fractions of the whole texture.
    float pivotPixelsX = sprite->rect.x + sprite->pivot.x * sprite->rect.w;
    // rect.y counts from the top, so the first term is the gap below the rectangle. With a texture
    // 256 high, rect.y 0, rect.h 128 and pivot.y 0.5 this is 128 + 64 = 192, stored as 0.75.
    float pivotPixelsY = (static_cast<float>(tex.height()) - (sprite->rect.y + sprite->rect.h)) + sprite->pivot.y * sprite->rect.h;
    t->pivotX = pivotPixelsX / static_cast<float>(tex.width());
    t->pivotY = pivotPixelsY / static_cast<float>(tex.height());
    return t;
}

platform::SpritePtr Weapon_SERIALIZEABLE::DeserializeSprite(const SerializeTexture& t, const std::string& spriteName) {
    // Empty bytes are the normal form of a weapon without a picture, so nothing is logged.
    if (t.bytes.empty()) return nullptr;
    int w = 0, h = 0;
    // The size is taken from the header first, so that an oversized picture is turned away before
    // its pixels are decoded into memory.
    if (!PngSize(t.bytes, w, h)) {
        platform::LogWarningF("{}: stored picture is not a PNG; the weapon has no picture", spriteName);
        return nullptr;
    }
    // One long side is enough to refuse: 4096x16 fails, while 2048x2048 still passes.
    if (w > kMaxStoredPictureSide || h > kMaxStoredPictureSide) {
        platform::LogWarningF("{}: stored picture of {}x{} pixels is too large; the weapon has no picture", spriteName, w, h);
        return nullptr;
    }
    platform::Image image;
    if (!platform::DecodePng(t.bytes, image)) {
        platform::LogWarningF("{}: stored picture cannot be decoded; the weapon has no picture", spriteName);
        return nullptr;
    }
    // The PNG's own size wins over the stored x and y.
    auto sprite = platform::Sprite::Create(platform::Texture::FromImage(image), spriteName, 100);
    if (!sprite) return nullptr;
    // A NaN or infinite pivot falls back to the middle of the picture. Finite fractions are kept
    // even outside 0 to 1.
    auto fraction = [](float v) { return std::isfinite(v) ? v : 0.5f; };
    sprite->pivot = {fraction(t.pivotX), fraction(t.pivotY)};
    return sprite;
}

std::string Weapon_SERIALIZEABLE::GetPrefab(const std::string& templateName) {
    // The stored name becomes part of an asset path, so a name that is not a plain asset name ends
    // here, before anything is loaded.
    if (!platform::IsPlainAssetName(templateName)) return "";
    auto j = platform::AssetStore::Get().LoadJson("CustomItemPrefabs/" + templateName);
    // Each test makes the next one valid: the document exists, is an object, has the key, and the
    // key holds a string. Every failure gives the same empty result.
    if (!j || !j->is_object() || !j->contains("template") || !(*j)["template"].is_string()) return "";
    return (*j)["template"].get<std::string>();
}

// --- weapons ------------------------------------------------------------------------------------------------

std::shared_ptr<Weapon_SERIALIZEABLE> Weapon_SERIALIZEABLE::SerializeWeapon(const Weapon& w, bool withArtwork) {
    auto s = std::make_shared<Weapon_SERIALIZEABLE>();
    s->name = w.name;
    s->hideFlags = 0;  // the live records carry no engine flags
    const auto& members = WeaponFormMembers();
    // The live table drives the loop. A new plain field needs a member of the same name in the
    // form's table, and a new reference field needs its own branch here and in Deserialize.
    for (const combat::WeaponField& f : combat::WeaponFieldTable()) {
        const std::string_view n = f.name;
        if (n == "artwork") {
            s->artwork = withArtwork ? SerializeSprite(w.artwork) : std::make_shared<SerializeTexture>();
        } else if (n == "prefab") {
            // The template by its object name: "Weapons/Slash" is the object "Slash".
            s->prefab = w.prefab.empty() ? "" : platform::AssetNameOf(w.prefab);
        } else if (n == "weaponEffects") {
            s->weaponEffects.clear();
            // Null entries are dropped, so the stored list can be shorter than the live one: A,
            // null, B is stored as A, B. The two lists below do the same.
            for (const auto& e : w.weaponEffects)
                if (e) s->weaponEffects.push_back(e->GUID);
        } else if (n == "statusEffects") {
            s->statusEffects.clear();
            for (const auto& e : w.statusEffects)
                if (e) s->statusEffects.push_back(e->name);
        } else if (n == "multiweapons") {
            s->multiweapons.clear();
            for (const auto& m : w.multiweapons)
                if (m) s->multiweapons.push_back(m->name);
        } else {
            CopyValueByFieldName(w, f, *s, members);
        }
    }
    return s;
}

std::shared_ptr<Weapon> Weapon_SERIALIZEABLE::Deserialize() const {
    auto tmpl = CustomWeapon::LoadTemplate(CustomWeapon::kEmptyTemplate);
    // The weapon is copied so that the writes below do not change the template's own weapon.
    auto w = tmpl && tmpl->weapon ? std::make_shared<Weapon>(*tmpl->weapon) : std::make_shared<Weapon>();
    if (!tmpl) platform::LogErrorF("{} is missing; weapons are rebuilt from the defaults", CustomWeapon::kEmptyTemplate);
    w->name = name;
    const auto& members = WeaponFormMembers();
    for (const combat::WeaponField& f : combat::WeaponFieldTable()) {
        const std::string_view n = f.name;
        if (n == "prefab") {
            // Saving cut the path down to its last name, and this looks the full one up again:
            // "Slash" is read from "CustomItemPrefabs/Slash", whose "template" text becomes the
            // prefab.
            w->prefab = prefab.empty() ? "" : GetPrefab(prefab);
            if (!prefab.empty() && w->prefab.empty())
                platform::LogWarningF("{}: no template object \"CustomItemPrefabs/{}\"; the weapon spawns nothing", name, prefab);
        } else if (n == "statusEffects") {
            // The template's own references must not leak into this weapon. The stored names stay
            // in this form for the hook-up to resolve.
            w->statusEffects.clear();
        } else if (n == "weaponEffects") {
            w->weaponEffects.clear();
        } else if (n == "multiweapons") {
            w->multiweapons.clear();
        } else if (n == "artwork") {
            w->artwork = artwork ? DeserializeSprite(*artwork, "Sprite_" + name) : nullptr;
        } else {
            CopyValueByFieldName<combat::WeaponFieldValue>(*this, members, *w, f, name);
        }
    }
    // The authored names of the template are no references of this weapon.
    w->artworkPath.clear();
    w->multiweaponIds.clear();
    w->weaponEffectPaths.clear();
    w->statusEffectPaths.clear();
    return w;
}

// --- custom weapons -------------------------------------------------------------------------------------------

std::shared_ptr<CustomWeapon_SERIALIZEABLE> CustomWeapon_SERIALIZEABLE::SerializeWeapon(const CustomWeapon& cw, bool withArtwork) {
    auto s = std::make_shared<CustomWeapon_SERIALIZEABLE>();
    s->name = cw.name;
    s->hideFlags = 0;
    s->IsActivated = cw.IsActivated;
    // A custom weapon without a weapon gets a default form, so the weapon pointer of a form made
    // here is not null.
    s->weapon = cw.weapon ? Weapon_SERIALIZEABLE::SerializeWeapon(*cw.weapon, withArtwork) : std::make_shared<Weapon_SERIALIZEABLE>();
    // Taken over, not copied: later changes to these reach the next save.
    s->craftItem = cw.craftItem;
    s->customSpriteDatas = cw.customSpriteDatas;
    s->GUID = cw.GUID;
    s->powerBudget = cw.powerBudget;
    s->Name = cw.Name;
    s->combos = cw.combos;
    return s;
}

std::shared_ptr<CustomWeapon> CustomWeapon_SERIALIZEABLE::GetDeserialized() {
    auto tmpl = CustomWeapon::LoadTemplate(CustomWeapon::kEmptyTemplate);
    auto cw = tmpl ? tmpl->CopyOfTemplate() : std::make_shared<CustomWeapon>();
    cw->IsActivated = IsActivated;
    // With no stored weapon a default form is converted, so plain fields take the form's defaults,
    // such as radius 2, instead of the template's values.
    cw->weapon = (weapon ? *weapon : Weapon_SERIALIZEABLE{}).Deserialize();
    // A damaged file may lack the records; they are made anew and shared again, so the next save has them.
    if (!craftItem) {
        // The replacement is built from what this form still knows: its GUID as the item id and
        // its Name for both names.
        craftItem = std::make_shared<crafting::CraftItem>();
        craftItem->itemId = GUID;
        craftItem->fullName = craftItem->shortName = Name;
        craftItem->isCustom = true;
    }
    if (!customSpriteDatas) customSpriteDatas = std::make_shared<std::vector<CustomSpriteData>>();
    if (!combos) combos = std::make_shared<std::vector<crafting::CraftItemCombo>>();
    // From here the live weapon and this form point to the same objects, so a change through one
    // is seen through the other. This must follow the repairs above, or the live weapon would
    // receive null pointers.
    cw->craftItem = craftItem;
    cw->customSpriteDatas = customSpriteDatas;
    cw->GUID = GUID;
    cw->powerBudget = powerBudget;
    cw->Name = Name;
    cw->combos = combos;
    return cw;
}

// --- weapon effects -------------------------------------------------------------------------------------------

std::shared_ptr<WeaponEffect_SERIALIZEABLE> WeaponEffect_SERIALIZEABLE::SerializeWeaponEffect(const WeaponEffect& e) {
    auto s = std::make_shared<WeaponEffect_SERIALIZEABLE>();
    s->name = e.name;
    s->hideFlags = 0;
    const auto& members = WeaponEffectFormMembers();
    for (const combat::WeaponEffectField& f : combat::WeaponEffectFieldTable()) {
        const std::string_view n = f.name;
        if (n == "spawnWeapon") {
            // Only the name is stored, and an empty text means that the effect spawns no weapon.
            s->spawnWeapon = e.spawnWeapon ? e.spawnWeapon->name : "";
        } else if (n == "randomWeaponEffects") {
            s->randomWeaponEffects.clear();
            for (const auto& c : e.randomWeaponEffects)
                if (c) s->randomWeaponEffects.push_back(c->GUID);
        } else {
            CopyValueByFieldName(e, f, *s, members);
        }
    }
    return s;
}

std::shared_ptr<WeaponEffect> WeaponEffect_SERIALIZEABLE::GetDeserialized() const {
    auto tmpl = EffectTemplate();
    if (!tmpl) platform::LogErrorF("{} is missing; effects are rebuilt from the defaults", kEmptyTemplate);
    // As with weapons, the template is copied and not written to, and a missing template is logged
    // but still yields an effect.
    auto e = tmpl ? std::make_shared<WeaponEffect>(*tmpl) : std::make_shared<WeaponEffect>();
    const auto& members = WeaponEffectFormMembers();
    for (const combat::WeaponEffectField& f : combat::WeaponEffectFieldTable()) {
        const std::string_view n = f.name;
        // These two need other records that may not exist yet, so the loop passes over them and
        // the lines after it remove whatever the template had.
        if (n == "spawnWeapon" || n == "randomWeaponEffects") continue;  // left to the hook-up
        CopyValueByFieldName<combat::WeaponEffectFieldValue>(*this, members, *e, f, "effect " + GUID);
    }
    // Set after the loop because it reads the GUID copied there. The form's stored name does not
    // end up in the live effect.
    e->name = e->GUID;
    e->spawnWeapon = nullptr;
    e->randomWeaponEffects.clear();
    e->spawnWeaponId.clear();
    e->randomWeaponEffectPaths.clear();
    return e;
}

}  // namespace wexo::itemcreator
