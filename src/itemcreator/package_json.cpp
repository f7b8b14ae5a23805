/*
 * Writes a weapon package as JSON and reads it back into forms. Weapons and effects go through
 * member tables that FormJson and Reader::Form share, so one table entry serves both directions,
 * while the smaller structures have their keys written out by hand on each side. Reading runs in a
 * fixed order: nesting depth, parsing, typed and bounded fields, GUIDs, then loops, with the later
 * steps relying on the earlier ones. A broken rule throws PackageError from however deep, and the
 * public reading functions turn it into a failed Result, so no half-read package comes out.
 */
#include "itemcreator/package_json.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <set>

#include <fmt/format.h>

#include "itemcreator/serialized_form_members.h"
#include "platform/serialization/guid.h"

namespace wexo::itemcreator {

using Json = nlohmann::ordered_json;

namespace {

// ---------------------------------------------------------------------------------------------------------
// Writing

// The shortest text that reads back as the same float, so 0.1f is written 0.1 and not 0.10000000149011612.
// (fmt writes that text; the browser build's library has no floating-point to_chars.) Forms hold finite floats.
Json FloatJson(float f) {
    // JSON has no notation for NaN or infinity, so such a value is written as zero.
    if (!std::isfinite(f)) return 0.0;
    // Parsing the short text gives the double nearest to it, which dump then prints just as short.
    // A text without a fraction, such as 3, becomes a JSON integer, and Reader::Float accepts that
    // too.
    return Json::parse(fmt::format("{}", f));
}

// Writes the members in table order, which ordered_json keeps in the output. A member's kind tells
// which of its member pointers to use; a Special member has no plain value, so the form's own
// callback builds its JSON from the name.
template <class T, class Special>
Json FormJson(const T& form, const std::vector<FormMember<T>>& members, Special special) {
    Json j = Json::object();
    using K = FormMember<T>;
    for (const auto& m : members) {
        switch (m.kind) {
        case K::Str: j[m.name] = form.*m.s; break;
        case K::I32: j[m.name] = form.*m.i; break;
        case K::F32: j[m.name] = FloatJson(form.*m.f); break;
        case K::Bool: j[m.name] = form.*m.b; break;
        case K::StrList: j[m.name] = form.*m.l; break;
        case K::Enum: j[m.name] = m.getEnum(form); break;
        case K::Special: j[m.name] = special(std::string_view(m.name), form); break;
        }
    }
    return j;
}

// A braced list in which each entry is a pair starting with a text becomes a JSON object. The
// picture's bytes turn into an array of numbers, the shape Reader::Texture expects.
Json TextureJson(const SerializeTexture& t) {
    return {{"x", t.x}, {"y", t.y}, {"bytes", t.bytes}, {"pivotX", FloatJson(t.pivotX)}, {"pivotY", FloatJson(t.pivotY)}};
}

Json WeaponJson(const Weapon_SERIALIZEABLE& w) {
    // The name is ignored, so any Special member of the weapon table is written as the artwork. A
    // second one would need a test on the name here and in Reader::Weapon. A weapon without
    // artwork gets a default texture, which keeps the key an object.
    return FormJson(w, WeaponFormMembers(), [](std::string_view, const Weapon_SERIALIZEABLE& w) {
        return TextureJson(w.artwork ? *w.artwork : SerializeTexture{});
    });
}

Json CraftItemJson(const crafting::CraftItem& i) {
    return {{"itemId", i.itemId},     {"fullName", i.fullName},         {"shortName", i.shortName}, {"eleTrait", i.eleTrait},
            {"categoryTrait", i.categoryTrait}, {"isWeapon", i.isWeapon}, {"isCustom", i.isCustom}};
}

Json SpriteDataJson(const CustomSpriteData& d) {
    return {{"Scale", FloatJson(d.Scale)},       {"xPos", FloatJson(d.xPos)},         {"yPos", FloatJson(d.yPos)},
            {"rotation", FloatJson(d.rotation)}, {"spriteItemId", d.spriteItemId}, {"isFlipped", d.isFlipped}};
}

Json CustomWeaponJson(const CustomWeapon_SERIALIZEABLE& cw) {
    // Missing parts are written as default objects and missing lists as empty arrays, so a reader
    // finds the same keys in each weapon. A Special name that is not handled here also ends up as
    // an empty array.
    return FormJson(cw, CustomWeaponFormMembers(), [](std::string_view n, const CustomWeapon_SERIALIZEABLE& cw) -> Json {
        if (n == "weapon") return WeaponJson(cw.weapon ? *cw.weapon : Weapon_SERIALIZEABLE{});
        if (n == "craftItem") return CraftItemJson(cw.craftItem ? *cw.craftItem : crafting::CraftItem{});
        Json a = Json::array();
        if (n == "customSpriteDatas" && cw.customSpriteDatas)
            for (const auto& d : *cw.customSpriteDatas) a.push_back(SpriteDataJson(d));
        if (n == "combos" && cw.combos)
            for (const auto& c : *cw.combos) a.push_back({{"item1Id", c.item1Id}, {"item2Id", c.item2Id}, {"itemResultId", c.itemResultId}});
        return a;
    });
}

Json EffectJson(const WeaponEffect_SERIALIZEABLE& e) {
    // A Special member in the effect table would be written as null, which Reader::Form skips;
    // Reader::Effect has an empty callback to match.
    return FormJson(e, WeaponEffectFormMembers(), [](std::string_view, const WeaponEffect_SERIALIZEABLE&) { return Json(); });
}

// ---------------------------------------------------------------------------------------------------------
// Reading

struct PackageError {
    // Starts with the path of the refused value, for example
    // "serializedCustomWeapons[0].weapon.artwork.x: expected an integer, found string".
    std::string message;
};

// Being noreturn, it lets functions such as Reader::Int end in a refusal without a return value.
[[noreturn]] void Refuse(const std::string& where, const std::string& what) { throw PackageError{where + ": " + what}; }

// Turns parsed JSON into forms. Each method takes the value and its path `at`, and either returns
// a value that passed its checks or leaves through Refuse. Callers extend the path by ".key" or
// "[index]" as they descend, so a message points at the exact spot.
class Reader {
public:
    explicit Reader(const PackageLimits& limits) : limits_(limits) {}

    std::string String(const Json& v, const std::string& at) const {
        if (!v.is_string()) Refuse(at, "expected a text, found " + std::string(v.type_name()));
        const auto& s = v.get_ref<const std::string&>();
        // The length is that of the UTF-8 bytes, not of the characters: "é" counts as two.
        if (s.size() > limits_.maxStringLength) Refuse(at, "text is longer than " + std::to_string(limits_.maxStringLength) + " bytes");
        return s;
    }
    int32_t Int(const Json& v, const std::string& at) const {
        if (v.is_number_integer()) {
            // The parser stores non-negative integers as unsigned 64-bit values. They are compared
            // as such before the cast, since 18446744073709551615 read as signed would turn into
            // -1 and pass. 2147483647 is accepted and 2147483648 refused. A number written as 3.0
            // is not an integer and fails below.
            if (v.is_number_unsigned()) {
                if (v.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) return static_cast<int32_t>(v.get<uint64_t>());
            } else {
                auto n = v.get<int64_t>();
                if (n >= std::numeric_limits<int32_t>::min() && n <= std::numeric_limits<int32_t>::max()) return static_cast<int32_t>(n);
            }
            Refuse(at, "integer outside the 32-bit range");
        }
        Refuse(at, "expected an integer, found " + std::string(v.type_name()));
    }
    float Float(const Json& v, const std::string& at) const {
        if (!v.is_number()) Refuse(at, "expected a number, found " + std::string(v.type_name()));
        double d = v.get<double>();
        // The range is checked in double, before narrowing: 1e39 is a valid double but has no
        // finite float. Whole numbers are accepted as well, since is_number covers them.
        if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) Refuse(at, "number outside the float range");
        return static_cast<float>(d);
    }
    bool Bool(const Json& v, const std::string& at) const {
        if (!v.is_boolean()) Refuse(at, "expected true or false, found " + std::string(v.type_name()));
        return v.get<bool>();
    }
    const Json& Array(const Json& v, const std::string& at, size_t maxLength) const {
        if (!v.is_array()) Refuse(at, "expected an array, found " + std::string(v.type_name()));
        // Checked before any entry is read, so an overlong list is refused before forms are built
        // for it.
        if (v.size() > maxLength) Refuse(at, std::to_string(v.size()) + " entries, at most " + std::to_string(maxLength) + " allowed");
        return v;
    }
    const Json& Object(const Json& v, const std::string& at) const {
        if (!v.is_object()) Refuse(at, "expected an object, found " + std::string(v.type_name()));
        return v;
    }
    std::vector<std::string> Strings(const Json& v, const std::string& at) const {
        std::vector<std::string> out;
        const Json& a = Array(v, at, limits_.maxListLength);
        for (size_t i = 0; i < a.size(); ++i) out.push_back(String(a[i], at + "[" + std::to_string(i) + "]"));
        return out;
    }

    // Members by name; a missing member or a null keeps the default; keys that are no members are ignored.
    template <class T, class Special>
    void Form(const Json& v, T& form, const std::vector<FormMember<T>>& members, const std::string& at, Special special) const {
        using K = FormMember<T>;
        // The loop runs over the keys of the JSON and looks each one up in the table, so the order
        // of the keys does not matter and a missing one simply leaves its member alone.
        for (const auto& [key, value] : Object(v, at).items()) {
            const FormMember<T>* m = FindFormMember(members, key);
            if (!m || value.is_null()) continue;
            std::string where = at + "." + key;
            switch (m->kind) {
            case K::Str: form.*m->s = String(value, where); break;
            case K::I32: form.*m->i = Int(value, where); break;
            case K::F32: form.*m->f = Float(value, where); break;
            case K::Bool: form.*m->b = Bool(value, where); break;
            case K::StrList: form.*m->l = Strings(value, where); break;
            case K::Enum: {
                int32_t n = Int(value, where);
                // The number is tested before it is set, so a 32-bit value that the table does not
                // know as an enumerator is refused instead of ending up in the form.
                if (!m->validEnum(n)) Refuse(where, std::to_string(n) + " names no value");
                m->setEnum(form, n);
                break;
            }
            // The callback gets the extended path too, so errors inside a nested object still
            // carry their full location.
            case K::Special: special(std::string_view(m->name), value, form, where); break;
            }
        }
    }

    std::shared_ptr<SerializeTexture> Texture(const Json& v, const std::string& at) const {
        auto t = std::make_shared<SerializeTexture>();
        for (const auto& [key, value] : Object(v, at).items()) {
            if (value.is_null()) continue;
            std::string where = at + "." + key;
            if (key == "x") t->x = Int(value, where);
            else if (key == "y") t->y = Int(value, where);
            else if (key == "pivotX") t->pivotX = Float(value, where);
            else if (key == "pivotY") t->pivotY = Float(value, where);
            else if (key == "bytes") {
                // The size limit is applied before reserve, so the memory set aside is bounded by
                // maxPictureBytes.
                const Json& a = Array(value, where, limits_.maxPictureBytes);
                t->bytes.reserve(a.size());
                for (const auto& b : a) {
                    // The type is tested first because get would throw a different exception on a
                    // text. 255 passes while -1 and 256 are refused; a huge unsigned value such as
                    // 18446744073709551615 converts to -1 and is refused as well.
                    if (!b.is_number_integer() || b.get<int64_t>() < 0 || b.get<int64_t>() > 255) Refuse(where, "expected bytes 0 to 255");
                    t->bytes.push_back(static_cast<uint8_t>(b.get<int64_t>()));
                }
            }
        }
        return t;
    }

    std::shared_ptr<Weapon_SERIALIZEABLE> Weapon(const Json& v, const std::string& at) const {
        auto w = std::make_shared<Weapon_SERIALIZEABLE>();
        Form(v, *w, WeaponFormMembers(), at, [&](std::string_view, const Json& value, Weapon_SERIALIZEABLE& w, const std::string& where) {
            w.artwork = Texture(value, where);
        });
        return w;
    }

    std::shared_ptr<crafting::CraftItem> Item(const Json& v, const std::string& at) const {
        auto item = std::make_shared<crafting::CraftItem>();
        // These keys repeat those of CraftItemJson by hand, as SpriteData and Combo do for their
        // writers. A field added on one side alone is lost on the way through a package, without
        // an error, because unknown keys are skipped.
        for (const auto& [key, value] : Object(v, at).items()) {
            if (value.is_null()) continue;
            std::string where = at + "." + key;
            if (key == "itemId") item->itemId = String(value, where);
            else if (key == "fullName") item->fullName = String(value, where);
            else if (key == "shortName") item->shortName = String(value, where);
            else if (key == "eleTrait") item->eleTrait = String(value, where);
            else if (key == "categoryTrait") item->categoryTrait = String(value, where);
            else if (key == "isWeapon") item->isWeapon = Bool(value, where);
            else if (key == "isCustom") item->isCustom = Bool(value, where);
        }
        return item;
    }

    CustomSpriteData SpriteData(const Json& v, const std::string& at) const {
        CustomSpriteData d;
        for (const auto& [key, value] : Object(v, at).items()) {
            if (value.is_null()) continue;
            std::string where = at + "." + key;
            if (key == "Scale") d.Scale = Float(value, where);
            else if (key == "xPos") d.xPos = Float(value, where);
            else if (key == "yPos") d.yPos = Float(value, where);
            else if (key == "rotation") d.rotation = Float(value, where);
            else if (key == "spriteItemId") d.spriteItemId = String(value, where);
            else if (key == "isFlipped") d.isFlipped = Bool(value, where);
        }
        return d;
    }

    crafting::CraftItemCombo Combo(const Json& v, const std::string& at) const {
        crafting::CraftItemCombo c;
        for (const auto& [key, value] : Object(v, at).items()) {
            if (value.is_null()) continue;
            std::string where = at + "." + key;
            if (key == "item1Id") c.item1Id = String(value, where);
            else if (key == "item2Id") c.item2Id = String(value, where);
            else if (key == "itemResultId") c.itemResultId = String(value, where);
        }
        return c;
    }

    std::shared_ptr<CustomWeapon_SERIALIZEABLE> CustomWeapon(const Json& v, const std::string& at) const {
        auto cw = std::make_shared<CustomWeapon_SERIALIZEABLE>();
        Form(v, *cw, CustomWeaponFormMembers(), at,
             [&](std::string_view n, const Json& value, CustomWeapon_SERIALIZEABLE& cw, const std::string& where) {
                 if (n == "weapon") {
                     cw.weapon = Weapon(value, where);
                 } else if (n == "craftItem") {
                     cw.craftItem = Item(value, where);
                 } else if (n == "customSpriteDatas") {
                     // The entries are added to the list that a new form brings with it, so
                     // CustomWeapon_SERIALIZEABLE has to start out with customSpriteDatas and
                     // combos allocated.
                     const Json& a = Array(value, where, limits_.maxListLength);
                     for (size_t i = 0; i < a.size(); ++i) cw.customSpriteDatas->push_back(SpriteData(a[i], where + "[" + std::to_string(i) + "]"));
                 } else if (n == "combos") {
                     const Json& a = Array(value, where, limits_.maxListLength);
                     for (size_t i = 0; i < a.size(); ++i) cw.combos->push_back(Combo(a[i], where + "[" + std::to_string(i) + "]"));
                 }
             });
        return cw;
    }

    std::shared_ptr<WeaponEffect_SERIALIZEABLE> Effect(const Json& v, const std::string& at) const {
        auto e = std::make_shared<WeaponEffect_SERIALIZEABLE>();
        Form(v, *e, WeaponEffectFormMembers(), at, [](std::string_view, const Json&, WeaponEffect_SERIALIZEABLE&, const std::string&) {});
        return e;
    }

private:
    // A reference, so the limits have to outlive the reader; in PackageFormsFromJson they are the
    // caller's and the reader is a local.
    const PackageLimits& limits_;
};

// Checks one list by itself, so a weapon and an effect may share a GUID. Within a list a repeat
// has to be refused, because CheckForLoops uses the GUIDs as map keys and a second item would hide
// the references of the first.
void CheckGuids(const std::vector<std::string>& guids, const char* list) {
    std::set<std::string> seen;
    for (size_t i = 0; i < guids.size(); ++i) {
        std::string at = std::string(list) + "[" + std::to_string(i) + "].GUID";
        // Only the normal form itself is accepted, since references are later matched as plain
        // text. The length of 36 stands for 32 hex digits and 4 hyphens, so a GUID without hyphens
        // fails here.
        auto normal = platform::NormalizeGuid(guids[i]);
        if (!normal || *normal != guids[i] || guids[i].size() != 36) Refuse(at, "\"" + guids[i] + "\" is not a lower-case GUID");
        if (guids[i] == platform::kZeroGuid) Refuse(at, "the zero GUID names no item");
        if (!seen.insert(guids[i]).second) Refuse(at, "\"" + guids[i] + "\" appears twice");
    }
}

// Weapons and effects of the package as one graph: a multiweapon leads to its members, a weapon to its
// effects, an effect to the weapon it spawns and to its candidates. A loop would make the fight follow the
// references for ever, so a package with one is refused.
void CheckForLoops(const PackageForms& p) {
    // The maps hold plain pointers into the package, which stays unchanged during the check. The
    // forms must not be null, which holds for those the Reader makes.
    std::map<std::string, const CustomWeapon_SERIALIZEABLE*> weapons;
    std::map<std::string, const WeaponEffect_SERIALIZEABLE*> effects;
    for (const auto& w : p.serializedCustomWeapons) weapons[w->GUID] = w.get();
    for (const auto& e : p.serializedWeaponEffects) effects[e->GUID] = e.get();

    // Nodes are "w" or "e" + GUID; edges only between items of the package.
    auto next = [&](const std::string& node) {
        std::vector<std::string> out;
        std::string guid = node.substr(1);
        if (node[0] == 'w') {
            const auto& w = weapons.at(guid)->weapon;
            if (!w) return out;
            // The member list counts only while the type is Multiweapon, so entries left in a
            // weapon of another type cannot cause a refusal. Effects are followed for every type.
            if (w->weaponType == combat::WeaponType::Multiweapon)
                for (const auto& m : w->multiweapons)
                    if (weapons.count(m)) out.push_back("w" + m);
            for (const auto& e : w->weaponEffects)
                if (effects.count(e)) out.push_back("e" + e);
        } else {
            const auto* e = effects.at(guid);
            if (weapons.count(e->spawnWeapon)) out.push_back("w" + e->spawnWeapon);
            for (const auto& c : e->randomWeaponEffects)
                if (effects.count(c)) out.push_back("e" + c);
        }
        return out;
    };
    auto label = [&](const std::string& node) {
        std::string guid = node.substr(1);
        if (node[0] == 'w') return "weapon \"" + weapons.at(guid)->Name + "\"";
        return "effect \"" + effects.at(guid)->effectName + "\"";
    };

    // Unseen has to stay first: marks[...] creates a missing entry with the value zero, which is
    // Unseen. OnPath means the node is on the current stack, Done that everything reachable from
    // it has been followed without finding a loop.
    enum class Mark { Unseen, OnPath, Done };
    std::map<std::string, Mark> marks;
    std::vector<std::string> starts;
    for (const auto& [g, w] : weapons) starts.push_back("w" + g);
    for (const auto& [g, e] : effects) starts.push_back("e" + g);
    // Each item serves as a start because the package may fall into separate groups; those reached
    // from an earlier start are skipped.
    for (const auto& start : starts) {
        if (marks[start] != Mark::Unseen) continue;
        // Depth first without recursion: each frame is a node and the index of its next edge.
        std::vector<std::pair<std::string, size_t>> stack{{start, 0}};
        // Runs in step with the stack: edges.back() lists the neighbours of stack.back(), so both
        // are pushed and popped together.
        std::vector<std::vector<std::string>> edges{next(start)};
        marks[start] = Mark::OnPath;
        while (!stack.empty()) {
            // `node` and `i` refer into the stack's last element. They may not be used after
            // pop_back or emplace_back, which is why the mark is set before popping and the index
            // advanced before pushing.
            auto& [node, i] = stack.back();
            if (i == edges.back().size()) {
                marks[node] = Mark::Done;
                stack.pop_back();
                edges.pop_back();
                continue;
            }
            std::string to = edges.back()[i++];
            Mark& mark = marks[to];
            // Meeting a node that is still on the path closes a loop. If weapon A has effect X and
            // X spawns A, the walk marks A and X as OnPath, then X's edge finds A again and the
            // message names A as leading back to itself through X.
            if (mark == Mark::OnPath)
                Refuse("package", label(to) + " leads back to itself through " + label(node) + "; a weapon cannot contain or spawn itself");
            // Two weapons sharing one effect are no loop: the second visit finds it Done and moves
            // on, so shared parts are walked once.
            if (mark == Mark::Done) continue;
            mark = Mark::OnPath;
            stack.emplace_back(to, 0);
            edges.push_back(next(to));
        }
    }
}

// The deepest nesting of objects and arrays, strings skipped; found before parsing, so a deep text never
// reaches the parser (which is also quicker without a callback).
int NestingDepth(std::string_view text) {
    int depth = 0, deepest = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (inString) {
            // Skips the escaped character, so the quote in \" does not end the string.
            if (c == '\\') ++i;
            else if (c == '"') inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '{' || c == '[') {
            // For {"a":[1,{"b":"]"}]} the depth climbs to 3; the bracket inside the text is not
            // counted.
            deepest = std::max(deepest, ++depth);
        } else if (c == '}' || c == ']') {
            // Surplus closing brackets can take the depth below zero, but the parser fails on such
            // a text no later than at that bracket.
            --depth;
        }
    }
    return deepest;
}

Json ParseBounded(std::string_view text, int maxDepth) {
    // A text nested exactly maxDepth levels deep still passes.
    if (NestingDepth(text) > maxDepth)
        throw PackageError{"package: nested deeper than " + std::to_string(maxDepth) + " levels"};
    try {
        return Json::parse(text.begin(), text.end());
    } catch (const Json::exception& e) {
        // The library's exception is turned into PackageError, the one type the public functions
        // catch.
        throw PackageError{std::string("package: not JSON (") + e.what() + ")"};
    }
}

}  // namespace

Json PackageFormsToJsonValue(const PackageForms& forms) {
    Json weapons = Json::array(), effects = Json::array();
    // A null entry is written as a default form, so the list keeps its length and order.
    for (const auto& w : forms.serializedCustomWeapons) weapons.push_back(CustomWeaponJson(w ? *w : CustomWeapon_SERIALIZEABLE{}));
    for (const auto& e : forms.serializedWeaponEffects) effects.push_back(EffectJson(e ? *e : WeaponEffect_SERIALIZEABLE{}));
    return {{"serializedCustomWeapons", std::move(weapons)},
            {"serializedWeaponEffects", std::move(effects)},
            {"serializedStatusEffects", Json::array()}};
}

std::string PackageFormsToJson(const PackageForms& forms) {
    // Writes one line without indentation. With the replace handler, invalid UTF-8 in a name
    // becomes the replacement character, where the default handler would throw.
    return PackageFormsToJsonValue(forms).dump(-1, ' ', false, Json::error_handler_t::replace);
}

// Applies only the depth limit and the syntax check; text lengths, list sizes, GUIDs and loops are
// checked in PackageFormsFromJson alone.
platform::Result<Json> ParsePackageJson(std::string_view json, const PackageLimits& limits) {
    try {
        return ParseBounded(json, limits.maxJsonDepth);
    } catch (const PackageError& e) {
        return platform::Fail(e.message);
    }
}

platform::Result<PackageForms> PackageFormsFromJson(std::string_view json, const PackageLimits& limits) {
    try {
        Json root = ParseBounded(json, limits.maxJsonDepth);
        Reader read(limits);
        // A root that is an array or a number is refused by its type here; otherwise it would have
        // no known keys and be reported as an empty package.
        read.Object(root, "package");
        PackageForms p;
        // A missing or null list counts as empty, so a package of effects alone is accepted.
        if (root.contains("serializedCustomWeapons") && !root["serializedCustomWeapons"].is_null()) {
            const Json& a = read.Array(root["serializedCustomWeapons"], "serializedCustomWeapons", limits.maxWeapons);
            for (size_t i = 0; i < a.size(); ++i)
                p.serializedCustomWeapons.push_back(read.CustomWeapon(a[i], "serializedCustomWeapons[" + std::to_string(i) + "]"));
        }
        if (root.contains("serializedWeaponEffects") && !root["serializedWeaponEffects"].is_null()) {
            const Json& a = read.Array(root["serializedWeaponEffects"], "serializedWeaponEffects", limits.maxEffects);
            for (size_t i = 0; i < a.size(); ++i)
                p.serializedWeaponEffects.push_back(read.Effect(a[i], "serializedWeaponEffects[" + std::to_string(i) + "]"));
        }
        if (p.serializedCustomWeapons.empty() && p.serializedWeaponEffects.empty())
            Refuse("package", "it holds no custom weapons and no effects");
        std::vector<std::string> guids;
        for (const auto& w : p.serializedCustomWeapons) guids.push_back(w->GUID);
        CheckGuids(guids, "serializedCustomWeapons");
        guids.clear();
        for (const auto& e : p.serializedWeaponEffects) guids.push_back(e->GUID);
        CheckGuids(guids, "serializedWeaponEffects");
        // Comes last because it relies on GUIDs that are unique within each list.
        CheckForLoops(p);
        return p;
    } catch (const PackageError& e) {
        return platform::Fail(e.message);
    }
}

}  // namespace wexo::itemcreator
