/*
 * Converts a PlayerData record to and from the .NET binary object format, and renders the stored
 * members as JSON. For writing, an Encoder and ToGraph turn the record into a graph of class
 * objects, which nrbf::Write makes into bytes. For reading, nrbf::Read rebuilds the graph and a
 * Decoder copies its members by name over a blank record, with a DecodeError ending up as a failed
 * Result. The custom weapon and effect forms are driven by one set of field tables in all three
 * directions. Encoder and Decoder remember objects by address so that sharing survives, which ties
 * each instance to a single record.
 */
#include "progress/player_data_serialization.h"

#include <string>
#include <unordered_map>
#include <utility>

#include "crafting/game_configs.h"
#include "itemcreator/serialized_form_members.h"
#include "itemcreator/serialized_forms.h"
#include "platform/serialization/nrbf_reader.h"
#include "platform/serialization/nrbf_writer.h"

namespace wexo::progress {

namespace nrbf = platform::nrbf;
using nrbf::ClassObject;
using nrbf::MemberType;
using nrbf::Primitive;
using nrbf::PrimitiveType;
using nrbf::Value;
using namespace itemcreator;

namespace {

// Class names in the stream (nested types are written Outer+Inner).
constexpr const char* kPlayerData = "PlayerData";
constexpr const char* kAudioCategory = "PlayerData+AudioCategory";
constexpr const char* kBoolFlags = "PlayerData+BoolFlags";
// In this code the reader compares the class name of the root alone. Nested objects are recognised
// by the member that holds them, so these names matter chiefly to whoever else reads the stream.
constexpr const char* kCraftItemCombo = "CraftItemCombo";
constexpr const char* kCraftItem = "CraftItem";
constexpr const char* kCustomWeaponForm = "CustomWeapon_SERIALIZEABLE";
constexpr const char* kWeaponForm = "Weapon_SERIALIZEABLE";
constexpr const char* kTexture = kSerializeTextureClass;
constexpr const char* kEffectForm = "WeaponEffect_SERIALIZEABLE";
constexpr const char* kStatusForm = "StatusEffect_SERIALIZEABLE";
constexpr const char* kSpriteData = kCustomSpriteDataClass;

// The member tables of the stored forms are shared with the item package's JSON.
template <class T>
using Field = FormMember<T>;
// Form, Fields and FieldsJson all walk these tables, so a row added to one of them takes effect in
// writing, reading and the JSON view together. Rows of kind Special need code in each of the three
// as well.
const std::vector<Field<Weapon_SERIALIZEABLE>>& WeaponFields() { return WeaponFormMembers(); }
const std::vector<Field<WeaponEffect_SERIALIZEABLE>>& EffectFields() { return WeaponEffectFormMembers(); }
const std::vector<Field<CustomWeapon_SERIALIZEABLE>>& CustomWeaponFields() { return CustomWeaponFormMembers(); }

// ---------------------------------------------------------------------------
// Writing

class Encoder {
public:
    // The library name is read back from the builder's settings, so every class made here names
    // the same library as the collections the builder makes.
    explicit Encoder(const SaveFormatSettings& s) : b_(s.collections), lib_(b_.settings().library) {}

    // Returns the node while it is still empty; callers add the members and then wrap the pointer
    // in a Value.
    std::shared_ptr<ClassObject> NewClass(const char* name) {
        auto c = std::make_shared<ClassObject>();
        c->typeName = name;
        c->library = lib_;
        return c;
    }
    // Declared type for a member that holds one of the save's own classes. It is needed even when
    // the value is null, since the stream describes a member's type separately from its value.
    MemberType ClassType(const char* name) const { return MemberType::Class(name, lib_); }

    // This and the next helpers pair a declared type with a value of that same type. The two must
    // agree, because a reader of the format uses the declared type to know how the value is laid
    // out.
    static void Str(ClassObject& c, const char* n, const std::string& v) { c.Add(n, MemberType::String(), Value::Str(v)); }
    static void Int(ClassObject& c, const char* n, int32_t v) {
        c.Add(n, MemberType::Of(PrimitiveType::Int32), Value::Of(Primitive::Int32(v)));
    }
    static void Flt(ClassObject& c, const char* n, float v) {
        c.Add(n, MemberType::Of(PrimitiveType::Single), Value::Of(Primitive::Single(v)));
    }
    static void Bool(ClassObject& c, const char* n, bool v) {
        c.Add(n, MemberType::Of(PrimitiveType::Boolean), Value::Of(Primitive::Bool(v)));
    }
    // Ticks and kind are stored together, so UTC, local and unspecified times stay distinct. The
    // cast relies on both DateTimeKind enumerations using the same numbers; Decoder::Date makes
    // the opposite cast.
    static void Date(ClassObject& c, const char* n, const platform::DateTime& d) {
        c.Add(n, MemberType::Of(PrimitiveType::DateTime),
              Value::Of(Primitive::DateTime(d.ticks, static_cast<nrbf::DateTimeKind>(d.kind))));
    }

    void Add(ClassObject& c, const char* n, const nrbf::ElementType& t, Value v) { c.Add(n, t.member, std::move(v)); }

    // The list is declared as a system class because List belongs to the runtime and not to the
    // save's own library. An empty vector is written as an empty list, not as null.
    void StringList(ClassObject& c, const char* n, const std::vector<std::string>& items) {
        auto t = b_.String();
        std::vector<Value> values;
        values.reserve(items.size());
        for (const auto& s : items) values.push_back(Value::Str(s));
        c.Add(n, MemberType::SystemClass(b_.ListTypeName(t)), b_.List(t, std::move(values)));
    }

    // Makes a new object for each call, so equal recipes in a list stay separate entries.
    Value Combo(const crafting::CraftItemCombo& combo) {
        auto c = NewClass(kCraftItemCombo);
        Str(*c, "item1Id", combo.item1Id);
        Str(*c, "item2Id", combo.item2Id);
        Str(*c, "itemResultId", combo.itemResultId);
        return Value::Of(c);
    }

    // Takes a pointer so that a custom weapon without a recipe list can be written as null.
    // ToGraph passes the address of the record's own vectors, which is never null, so those come
    // out as lists even when empty.
    void ComboList(ClassObject& c, const char* n, const std::vector<crafting::CraftItemCombo>* combos) {
        auto t = b_.Class(kCraftItemCombo);
        // Worked out before the null check because the null member needs its declared type too.
        MemberType type = MemberType::SystemClass(b_.ListTypeName(t));
        if (!combos) return (void)c.Add(n, type, Value::Null());
        std::vector<Value> values;
        values.reserve(combos->size());
        for (const auto& combo : *combos) values.push_back(Combo(combo));
        c.Add(n, type, b_.List(t, std::move(values)));
    }

    // Entries are written in the map's iteration order as string/Int32 pairs. The decoder's
    // function of the same name reads them back and insists on Int32 values.
    template <class Map>
    void StringIntMap(ClassObject& c, const char* n, const Map& map) {
        auto k = b_.String(), v = b_.Int32();
        std::vector<std::pair<Value, Value>> entries;
        for (const auto& [key, value] : map) entries.emplace_back(Value::Str(key), Value::Of(Primitive::Int32(value)));
        c.Add(n, MemberType::SystemClass(b_.DictionaryTypeName(k, v)), b_.Dictionary(k, v, std::move(entries)));
    }

    // Keys are written as values of the nested enumeration type, not as plain integers, so the
    // dictionary's type name includes that enumeration. Decoder reads such a key through Enum,
    // which would be the wrong call for a bare Int32 from StringIntMap.
    void Volumes(ClassObject& c, const OrderedMap<AudioCategory, float>& map) {
        auto k = b_.Enum(kAudioCategory), v = b_.Single();
        std::vector<std::pair<Value, Value>> entries;
        for (const auto& [key, value] : map)
            entries.emplace_back(b_.EnumValue(kAudioCategory, static_cast<int32_t>(key)), Value::Of(Primitive::Single(value)));
        c.Add("categoryVolumes_new", MemberType::SystemClass(b_.DictionaryTypeName(k, v)), b_.Dictionary(k, v, std::move(entries)));
    }

    // Same layout as Volumes with Boolean values. A flag stored as false is still written, so it
    // remains different from a flag that was never set.
    void Flags(ClassObject& c, const OrderedMap<BoolFlags, bool>& map) {
        auto k = b_.Enum(kBoolFlags), v = b_.Boolean();
        std::vector<std::pair<Value, Value>> entries;
        for (const auto& [key, value] : map)
            entries.emplace_back(b_.EnumValue(kBoolFlags, static_cast<int32_t>(key)), Value::Of(Primitive::Bool(value)));
        c.Add("boolFlags", MemberType::SystemClass(b_.DictionaryTypeName(k, v)), b_.Dictionary(k, v, std::move(entries)));
    }

    // Callers name T themselves, as it cannot be deduced. encode runs just for entries that hold a
    // form; an empty pointer keeps its key and gets a null value, which the decoder turns back
    // into an empty pointer.
    template <class T, class Map, class Fn>
    void FormMap(ClassObject& c, const char* n, const char* cls, const Map& map, Fn encode) {
        auto k = b_.String(), v = b_.Class(cls);
        std::vector<std::pair<Value, Value>> entries;
        for (const auto& [key, form] : map) entries.emplace_back(Value::Str(key), form ? encode(*form) : Value::Null());
        c.Add(n, MemberType::SystemClass(b_.DictionaryTypeName(k, v)), b_.Dictionary(k, v, std::move(entries)));
    }

    // Adds one member per table row, in table order. The row's kind decides which of its member
    // pointers is valid, so reading any other one would be wrong. For a Special row the callback
    // must call Add itself; if it does nothing, the member is missing from the stream.
    template <class T, class Special>
    Value Form(const char* cls, const T& form, const std::vector<Field<T>>& fields, Special special) {
        auto c = NewClass(cls);
        for (const auto& f : fields) {
            switch (f.kind) {
                case Field<T>::Str: Str(*c, f.name, form.*f.s); break;
                case Field<T>::I32: Int(*c, f.name, form.*f.i); break;
                case Field<T>::F32: Flt(*c, f.name, form.*f.f); break;
                case Field<T>::Bool: Bool(*c, f.name, form.*f.b); break;
                case Field<T>::StrList: StringList(*c, f.name, form.*f.l); break;
                case Field<T>::Enum:
                    // An enumeration member is declared with its own class and not as Int32,
                    // matching the value that EnumValue builds.
                    c->Add(f.name, ClassType(f.enumClass), b_.EnumValue(f.enumClass, f.getEnum(form)));
                    break;
                case Field<T>::Special: special(*c, f.name, form); break;
            }
        }
        return Value::Of(c);
    }

    // No bytes are written as a null array. Decoder::Texture leaves bytes empty for null, so the
    // round trip gives the same texture.
    Value Texture(const SerializeTexture& t) {
        auto c = NewClass(kTexture);
        Int(*c, "x", t.x);
        Int(*c, "y", t.y);
        c->Add("bytes", MemberType::PrimitiveArray(PrimitiveType::Byte),
               t.bytes.empty() ? Value::Null() : b_.ByteArray(t.bytes));
        Flt(*c, "pivotX", t.pivotX);
        Flt(*c, "pivotY", t.pivotY);
        return Value::Of(c);
    }

    // The callback does not look at the row's name: any Special row in the weapon table is written
    // as the artwork. A second Special row would need a test on the name here, in Decoder::Weapon
    // and in WeaponJson.
    Value Weapon(const Weapon_SERIALIZEABLE& w) {
        return Form(kWeaponForm, w, WeaponFields(), [this](ClassObject& c, const char* n, const Weapon_SERIALIZEABLE& w) {
            c.Add(n, ClassType(kTexture), w.artwork ? Texture(*w.artwork) : Value::Null());
        });
    }

    // These member names must match those tested in Decoder::Item letter for letter. A name the
    // decoder does not know is skipped without an error, so a mismatch would show as a lost value.
    Value Item(const crafting::CraftItem& item) {
        auto c = NewClass(kCraftItem);
        Str(*c, "itemId", item.itemId);
        Str(*c, "fullName", item.fullName);
        Str(*c, "shortName", item.shortName);
        Str(*c, "eleTrait", item.eleTrait);
        Str(*c, "categoryTrait", item.categoryTrait);
        Bool(*c, "isWeapon", item.isWeapon);
        Bool(*c, "isCustom", item.isCustom);
        return Value::Of(c);
    }

    // The mixed capitals in the names are part of the stored form; Decoder::SpriteDatas compares
    // them exactly.
    Value SpriteData(const CustomSpriteData& d) {
        auto c = NewClass(kSpriteData);
        Flt(*c, "Scale", d.Scale);
        Flt(*c, "xPos", d.xPos);
        Flt(*c, "yPos", d.yPos);
        Flt(*c, "rotation", d.rotation);
        Str(*c, "spriteItemId", d.spriteItemId);
        Bool(*c, "isFlipped", d.isFlipped);
        return Value::Of(c);
    }

    // Plain fields go through the table, and the four members that hold objects or lists are told
    // apart by name in the callback. A Special row with some other name would pass through without
    // being written.
    Value CustomWeapon(const CustomWeapon_SERIALIZEABLE& cw) {
        return Form(kCustomWeaponForm, cw, CustomWeaponFields(),
                    [this](ClassObject& c, const char* n, const CustomWeapon_SERIALIZEABLE& cw) {
                        // Needed so that == compares the text; two const char pointers would be
                        // compared by address.
                        std::string_view name = n;
                        if (name == "weapon") {
                            c.Add(n, ClassType(kWeaponForm), cw.weapon ? Weapon(*cw.weapon) : Value::Null());
                        } else if (name == "craftItem") {
                            // Weapons that hold the same CraftItem pointer refer to one object in
                            // the stream. Decoder::Item keeps that link when loading, so a change
                            // made through one weapon is still seen through the other.
                            c.Add(n, ClassType(kCraftItem), cw.craftItem ? Shared(cw.craftItem.get(), [&] { return Item(*cw.craftItem); }) : Value::Null());
                        } else if (name == "customSpriteDatas") {
                            auto t = b_.Class(kSpriteData);
                            MemberType type = MemberType::SystemClass(b_.ListTypeName(t));
                            if (!cw.customSpriteDatas) return (void)c.Add(n, type, Value::Null());
                            // The address of the vector is the key here, so the list object itself
                            // is shared, not its single entries.
                            c.Add(n, type, Shared(cw.customSpriteDatas.get(), [&] {
                                      std::vector<Value> items;
                                      for (const auto& d : *cw.customSpriteDatas) items.push_back(SpriteData(d));
                                      return b_.List(t, std::move(items));
                                  }));
                        } else if (name == "combos") {
                            ComboList(c, n, cw.combos.get());
                        }
                    });
    }

    // The callback is empty, so this form relies on its table for everything: a Special row there
    // would be left out of the stream.
    Value Effect(const WeaponEffect_SERIALIZEABLE& e) {
        return Form(kEffectForm, e, EffectFields(), [](ClassObject&, const char*, const WeaponEffect_SERIALIZEABLE&) {});
    }

    // One object in the stream for one shared record, as the runtime writes it.
    template <class Make>
    Value Shared(const void* key, Make make) {
        // The key is a raw address. The record must therefore stay alive and unchanged while it is
        // being encoded, and an Encoder should not be reused for a second record, where a freed
        // address could come back for another object.
        auto it = shared_.find(key);
        if (it != shared_.end()) return it->second;
        Value v = make();
        shared_.emplace(key, v);
        return v;
    }

    // Lets ToGraph build the weapon slot array with the same settings as the rest of the graph.
    nrbf::CollectionBuilder& builder() { return b_; }

private:
    // Must stay declared before lib_, because members are initialised in declaration order and
    // lib_ reads the settings held by this one.
    nrbf::CollectionBuilder b_;
    std::string lib_;
    // Finished values by the address of the object they were made from; filled by Shared.
    std::unordered_map<const void*, Value> shared_;
};

// Writes the stored members alone: the live customWeapons, customWeaponEffects and
// customStatusEffects maps are not touched. Their _Serialized counterparts must be up to date
// before this is called, or the save holds the older forms. A new stored member needs a line here,
// a handler in Decoder::Root and an entry in StoredMembersToJson.
Value ToGraph(const PlayerData& d, Encoder& e) {
    auto root = e.NewClass(kPlayerData);
    ClassObject& c = *root;
    auto& b = e.builder();
    e.Volumes(c, d.categoryVolumes_new);
    Encoder::Str(c, "version", d.version);
    Encoder::Date(c, "dateSaved", d.dateSaved);
    Encoder::Str(c, "modelName", d.modelName);
    e.StringList(c, "discoveredItemIds", d.discoveredItemIds);
    e.ComboList(c, "discoveredCombos", &d.discoveredCombos);
    e.StringIntMap(c, "itemIdsTimesUsed", d.itemIdsTimesUsed);
    Encoder::Int(c, "starsEarned", d.starsEarned);
    Encoder::Flt(c, "bestSpeedRun", d.bestSpeedRun);
    e.StringIntMap(c, "levelsCompleted", d.levelsCompleted);
    e.StringList(c, "levelPackIdsCompleted", d.levelPackIdsCompleted);
    e.StringList(c, "equipmentIdsPurchased", d.equipmentIdsPurchased);
    e.StringList(c, "equipmentIdsEquipped", d.equipmentIdsEquipped);
    Encoder::Str(c, "skinEquipped", d.skinEquipped);
    e.FormMap<CustomWeapon_SERIALIZEABLE>(c, "customWeapons_Serialized", kCustomWeaponForm, d.customWeapons_Serialized,
                                          [&](const CustomWeapon_SERIALIZEABLE& f) { return e.CustomWeapon(f); });
    e.FormMap<WeaponEffect_SERIALIZEABLE>(c, "customWeaponEffects_Serialized", kEffectForm, d.customWeaponEffects_Serialized,
                                          [&](const WeaponEffect_SERIALIZEABLE& f) { return e.Effect(f); });
    // Stored status effects are always empty entries: written as nulls.
    e.FormMap<StatusEffect_SERIALIZEABLE>(c, "customStatusEffects_Serialized", kStatusForm, d.customStatusEffects_Serialized,
                                          [](const StatusEffect_SERIALIZEABLE&) { return Value::Null(); });
    e.ComboList(c, "customCombos", &d.customCombos);
    Encoder::Str(c, "currentStoryLevelPackId", d.currentStoryLevelPackId);
    Encoder::Int(c, "currentStoryLevelIndex", d.currentStoryLevelIndex);
    Encoder::Bool(c, "runIsActive", d.runIsActive);
    Encoder::Date(c, "currentRunStartTime", d.currentRunStartTime);
    Encoder::Date(c, "currentRunFinishTime", d.currentRunFinishTime);
    e.StringList(c, "itemsPickedUp", d.itemsPickedUp);
    e.StringList(c, "inventoryItemIds", d.inventoryItemIds);
    e.StringIntMap(c, "inventoryElementAmts", d.inventoryElementAmts);
    e.StringList(c, "inventoryPermaItemIds", d.inventoryPermaItemIds);
    // The slots go out as a plain string array, not as a List like the other id collections. Empty
    // slots are written as empty strings so that each weapon keeps its position.
    std::vector<Value> slots;
    for (const auto& id : d.currentWeaponIds) slots.push_back(Value::Str(id));
    c.Add("currentWeaponIds", MemberType::StringArray(), b.StringArray(std::move(slots)));
    Encoder::Bool(c, "usedExtraMaterials", d.usedExtraMaterials);
    e.Flags(c, d.boolFlags);
    Encoder::Bool(c, "skipTutorial", d.skipTutorial);
    Encoder::Bool(c, "displaySpeedrunTimer", d.displaySpeedrunTimer);
    return Value::Of(root);
}

// ---------------------------------------------------------------------------
// Reading

struct DecodeError {
    // Text without the "save data: " prefix, which DeserializePlayerData adds when it catches the
    // error. The type does not derive from std::exception, so a handler for that would not catch
    // it.
    std::string message;
};

// Bad("version", "expected a string") gives "member version: expected a string". Being noreturn,
// it lets the checks below go straight on to use the value they have just tested.
[[noreturn]] void Bad(const std::string& where, const std::string& what) {
    throw DecodeError{"member " + where + ": " + what};
}

// Turns graph values into record fields and throws through Bad on a type mismatch. Null is
// accepted for strings, lists, dictionaries and objects, but not for numbers, booleans, dates or
// enumerations. The where argument is the path to the value and serves the error message alone.
class Decoder {
public:
    std::string Str(const Value& v, const std::string& where) {
        if (v.IsNull()) return {};  // a null string reads as empty
        if (!v.IsString()) Bad(where, "expected a string");
        return v.string;
    }
    // The type must match exactly; nothing is widened or converted, so an Int64 is refused where
    // an Int32 is expected. The result refers into v and is valid only as long as v is.
    const Primitive& Prim(const Value& v, PrimitiveType t, const std::string& where) {
        if (!v.IsPrimitive() || v.primitive.type != t) Bad(where, std::string("expected a ") + nrbf::PrimitiveName(t));
        return v.primitive;
    }
    int32_t Int(const Value& v, const std::string& where) { return Prim(v, PrimitiveType::Int32, where).AsInt32(); }
    float Flt(const Value& v, const std::string& where) { return Prim(v, PrimitiveType::Single, where).AsSingle(); }
    bool Bool(const Value& v, const std::string& where) { return Prim(v, PrimitiveType::Boolean, where).AsBool(); }
    platform::DateTime Date(const Value& v, const std::string& where) {
        const Primitive& p = Prim(v, PrimitiveType::DateTime, where);
        return {p.Ticks(), static_cast<platform::DateTimeKind>(p.Kind())};
    }
    // Does not check that the number is a known enumeration value. Unknown numbers are kept as
    // they are, and the JSON view later prints those without a name as digits.
    int32_t Enum(const Value& v, const std::string& where) {
        auto n = nrbf::ReadEnum(v);
        if (!n) Bad(where, "expected an enumeration value");
        return *n;
    }
    // Null and an empty list both come back as an empty vector, so callers need no null test.
    // Anything that ReadList cannot read as a list ends the load, with its reason in the message.
    std::vector<Value> List(const Value& v, const std::string& where) {
        if (v.IsNull()) return {};
        auto items = nrbf::ReadList(v);
        if (!items) Bad(where, items.error());
        return std::move(*items);
    }
    // Pairs come back as stored, duplicates included; it is Put that settles which entry counts.
    std::vector<std::pair<Value, Value>> Dict(const Value& v, const std::string& where) {
        if (v.IsNull()) return {};
        auto entries = nrbf::ReadDictionary(v);
        if (!entries) Bad(where, entries.error());
        return std::move(*entries);
    }
    // A null element becomes an empty string and is not dropped, so the number and order of the
    // items are kept. Error paths end in [] and do not give the index.
    std::vector<std::string> StringList(const Value& v, const std::string& where) {
        std::vector<std::string> out;
        for (const auto& item : List(v, where)) out.push_back(Str(item, where + "[]"));
        return out;
    }
    // The pointer belongs to the graph and must not outlive it. A null return means the stored
    // value was null, which callers handle; a value of another type throws.
    const ClassObject* Class(const Value& v, const std::string& where) {
        if (v.IsNull()) return nullptr;
        if (!v.IsClass()) Bad(where, "expected an object");
        return v.object.get();
    }
    // Members are matched by name, so their order in the stream does not matter. Unknown ones are
    // ignored and absent ones leave the default.
    crafting::CraftItemCombo Combo(const ClassObject& c, const std::string& where) {
        crafting::CraftItemCombo combo;
        for (const auto& m : c.members) {
            if (m.name == "item1Id") combo.item1Id = Str(m.value, where + ".item1Id");
            else if (m.name == "item2Id") combo.item2Id = Str(m.value, where + ".item2Id");
            else if (m.name == "itemResultId") combo.itemResultId = Str(m.value, where + ".itemResultId");
        }
        return combo;
    }
    std::vector<crafting::CraftItemCombo> Combos(const Value& v, const std::string& where) {
        std::vector<crafting::CraftItemCombo> out;
        for (const auto& item : List(v, where)) {
            // A null recipe carries nothing; leaving it out keeps the rest usable.
            if (const ClassObject* c = Class(item, where + "[]")) out.push_back(Combo(*c, where + "[]"));
        }
        return out;
    }
    // Goes through the members that are in the stream and looks up the table row for each. Members
    // without a row are skipped, and rows without a member keep the form's default, so streams
    // with more or fewer members still load.
    template <class T>
    void Fields(const ClassObject& c, T& form, const std::vector<Field<T>>& fields, const std::string& where,
                const std::function<void(const nrbf::Member&, T&)>& special) {
        for (const auto& m : c.members) {
            for (const auto& f : fields) {
                if (m.name != f.name) continue;
                // The path grows with each level, for example
                // customWeapons_Serialized[key].weapon.cooldown, so an error names the exact
                // member.
                std::string at = where + "." + m.name;
                switch (f.kind) {
                    case Field<T>::Str: form.*f.s = Str(m.value, at); break;
                    case Field<T>::I32: form.*f.i = Int(m.value, at); break;
                    case Field<T>::F32: form.*f.f = Flt(m.value, at); break;
                    case Field<T>::Bool: form.*f.b = Bool(m.value, at); break;
                    case Field<T>::StrList: form.*f.l = StringList(m.value, at); break;
                    // The table's setter takes the plain number, because the row does not expose
                    // the enumeration's own type.
                    case Field<T>::Enum: f.setEnum(form, Enum(m.value, at)); break;
                    case Field<T>::Special: special(m, form); break;
                }
                // Ends the search through the table once a row has matched. The break statements
                // above leave just the switch.
                break;
            }
        }
    }

    // A null value gives an empty pointer, which mirrors how the Encoder writes a weapon without
    // artwork.
    std::shared_ptr<SerializeTexture> Texture(const Value& v, const std::string& where) {
        const ClassObject* c = Class(v, where);
        if (!c) return nullptr;
        auto t = std::make_shared<SerializeTexture>();
        for (const auto& m : c->members) {
            if (m.name == "x") t->x = Int(m.value, where + ".x");
            else if (m.name == "y") t->y = Int(m.value, where + ".y");
            else if (m.name == "pivotX") t->pivotX = Flt(m.value, where + ".pivotX");
            else if (m.name == "pivotY") t->pivotY = Flt(m.value, where + ".pivotY");
            else if (m.name == "bytes" && !m.value.IsNull()) {
                // Null bytes were let through by the condition above and leave the vector empty.
                // Anything else must be an array of bytes; the second test is what rules out
                // string or object arrays.
                if (!m.value.IsArray() || !m.value.array->IsByteArray()) Bad(where + ".bytes", "expected a byte array");
                t->bytes = m.value.array->bytes;
            }
        }
        return t;
    }

    // As in the Encoder, whichever Special row turns up is read as the artwork. The inner w is the
    // form being filled and hides the outer pointer of the same name.
    std::shared_ptr<Weapon_SERIALIZEABLE> Weapon(const Value& v, const std::string& where) {
        const ClassObject* c = Class(v, where);
        if (!c) return nullptr;
        auto w = std::make_shared<Weapon_SERIALIZEABLE>();
        Fields<Weapon_SERIALIZEABLE>(*c, *w, WeaponFields(), where, [&](const nrbf::Member& m, Weapon_SERIALIZEABLE& w) {
            w.artwork = Texture(m.value, where + ".artwork");
        });
        return w;
    }

    // Returns an empty pointer for null, and otherwise the one CraftItem that belongs to this
    // graph node.
    std::shared_ptr<crafting::CraftItem> Item(const Value& v, const std::string& where) {
        const ClassObject* c = Class(v, where);
        if (!c) return nullptr;
        // Two weapons that refer to the same node get the same pointer, the counterpart of Shared
        // in the Encoder. Without this lookup each weapon would own a separate copy.
        if (auto it = items_.find(c); it != items_.end()) return it->second;
        auto item = std::make_shared<crafting::CraftItem>();
        for (const auto& m : c->members) {
            std::string at = where + "." + m.name;
            if (m.name == "itemId") item->itemId = Str(m.value, at);
            else if (m.name == "fullName") item->fullName = Str(m.value, at);
            else if (m.name == "shortName") item->shortName = Str(m.value, at);
            else if (m.name == "eleTrait") item->eleTrait = Str(m.value, at);
            else if (m.name == "categoryTrait") item->categoryTrait = Str(m.value, at);
            else if (m.name == "isWeapon") item->isWeapon = Bool(m.value, at);
            else if (m.name == "isCustom") item->isCustom = Bool(m.value, at);
        }
        // Registering after the members are read is enough, since an item holds just strings and
        // booleans and cannot lead back to itself.
        items_.emplace(c, item);
        return item;
    }

    // The result is never an empty pointer: a null list becomes an empty vector, and null elements
    // are left out. A weapon stored with a null list is therefore written with an empty one at the
    // next save.
    std::shared_ptr<std::vector<CustomSpriteData>> SpriteDatas(const Value& v, const std::string& where) {
        auto out = std::make_shared<std::vector<CustomSpriteData>>();
        for (const auto& item : List(v, where)) {
            const ClassObject* c = Class(item, where + "[]");
            if (!c) continue;
            CustomSpriteData d;
            for (const auto& m : c->members) {
                std::string at = where + "[]." + m.name;
                if (m.name == "Scale") d.Scale = Flt(m.value, at);
                else if (m.name == "xPos") d.xPos = Flt(m.value, at);
                else if (m.name == "yPos") d.yPos = Flt(m.value, at);
                else if (m.name == "rotation") d.rotation = Flt(m.value, at);
                else if (m.name == "spriteItemId") d.spriteItemId = Str(m.value, at);
                else if (m.name == "isFlipped") d.isFlipped = Bool(m.value, at);
            }
            out->push_back(std::move(d));
        }
        return out;
    }

    // A null entry gives an empty pointer, so its key stays in the map without a form. Members
    // missing from the stream keep what the default form holds.
    std::shared_ptr<CustomWeapon_SERIALIZEABLE> CustomWeapon(const Value& v, const std::string& where) {
        const ClassObject* c = Class(v, where);
        if (!c) return nullptr;
        auto cw = std::make_shared<CustomWeapon_SERIALIZEABLE>();
        Fields<CustomWeapon_SERIALIZEABLE>(*c, *cw, CustomWeaponFields(), where,
                                           [&](const nrbf::Member& m, CustomWeapon_SERIALIZEABLE& cw) {
                                               // Built once for whichever member has arrived. For
                                               // combos, a null list still gives a vector, an empty
                                               // one, so the pointer is set whenever the member is
                                               // present.
                                               std::string at = where + "." + m.name;
                                               if (m.name == "weapon") cw.weapon = Weapon(m.value, at);
                                               else if (m.name == "craftItem") cw.craftItem = Item(m.value, at);
                                               else if (m.name == "customSpriteDatas") cw.customSpriteDatas = SpriteDatas(m.value, at);
                                               else if (m.name == "combos")
                                                   cw.combos = std::make_shared<std::vector<crafting::CraftItemCombo>>(Combos(m.value, at));
                                           });
        return cw;
    }

    // Every value comes from the field table; a Special row would be read past without effect.
    std::shared_ptr<WeaponEffect_SERIALIZEABLE> Effect(const Value& v, const std::string& where) {
        const ClassObject* c = Class(v, where);
        if (!c) return nullptr;
        auto e = std::make_shared<WeaponEffect_SERIALIZEABLE>();
        Fields<WeaponEffect_SERIALIZEABLE>(*c, *e, EffectFields(), where, [](const nrbf::Member&, WeaponEffect_SERIALIZEABLE&) {});
        return e;
    }

    // Later duplicates of a key are dropped; the first entry wins.
    template <class Map, class K, class V>
    static void Put(Map& map, K key, V value) {
        // The test comes first on purpose: assigning through operator[] would let the last
        // duplicate win instead.
        if (map.find(key) == map.end()) map.emplace(std::move(key), std::move(value));
    }

    // Clears first because the record starts as PlayerData::Blank(), and since Put keeps existing
    // keys, an entry already there would block the stored one. A null dictionary therefore leaves
    // the map empty.
    template <class Map>
    void StringIntMap(const Value& v, Map& map, const std::string& where) {
        map.clear();
        for (const auto& [k, val] : Dict(v, where)) Put(map, Str(k, where + ".key"), Int(val, where + ".value"));
    }

    // decode receives the value and a path that includes the key, such as
    // customWeaponEffects_Serialized[key]. It may return an empty pointer, and the key is then
    // kept with that.
    template <class Map, class Fn>
    void FormMap(const Value& v, Map& map, const std::string& where, Fn decode) {
        map.clear();
        for (const auto& [k, val] : Dict(v, where)) Put(map, Str(k, where + ".key"), decode(val, where + "[" + Str(k, where) + "]"));
    }

    void Root(const ClassObject& c, PlayerData& d) {
        using Handler = void (*)(Decoder&, const Value&, PlayerData&);
        // Built on the first call and shared by later ones. The lambdas capture nothing, which is
        // what allows them to be plain function pointers, so the decoder and the record have to be
        // passed in as arguments.
        static const std::unordered_map<std::string, Handler> handlers = {
            {"categoryVolumes_new", [](Decoder& x, const Value& v, PlayerData& d) {
                 // Same order as in StringIntMap: empty the blank record's defaults, then let the
                 // first entry for each category stand.
                 d.categoryVolumes_new.clear();
                 for (const auto& [k, val] : x.Dict(v, "categoryVolumes_new"))
                     Put(d.categoryVolumes_new, static_cast<AudioCategory>(x.Enum(k, "categoryVolumes_new.key")),
                         x.Flt(val, "categoryVolumes_new.value"));
             }},
            {"version", [](Decoder& x, const Value& v, PlayerData& d) { d.version = x.Str(v, "version"); }},
            {"dateSaved", [](Decoder& x, const Value& v, PlayerData& d) { d.dateSaved = x.Date(v, "dateSaved"); }},
            {"modelName", [](Decoder& x, const Value& v, PlayerData& d) { d.modelName = x.Str(v, "modelName"); }},
            {"discoveredItemIds", [](Decoder& x, const Value& v, PlayerData& d) { d.discoveredItemIds = x.StringList(v, "discoveredItemIds"); }},
            {"discoveredCombos", [](Decoder& x, const Value& v, PlayerData& d) { d.discoveredCombos = x.Combos(v, "discoveredCombos"); }},
            {"itemIdsTimesUsed", [](Decoder& x, const Value& v, PlayerData& d) { x.StringIntMap(v, d.itemIdsTimesUsed, "itemIdsTimesUsed"); }},
            {"starsEarned", [](Decoder& x, const Value& v, PlayerData& d) { d.starsEarned = x.Int(v, "starsEarned"); }},
            {"bestSpeedRun", [](Decoder& x, const Value& v, PlayerData& d) { d.bestSpeedRun = x.Flt(v, "bestSpeedRun"); }},
            {"levelsCompleted", [](Decoder& x, const Value& v, PlayerData& d) { x.StringIntMap(v, d.levelsCompleted, "levelsCompleted"); }},
            {"levelPackIdsCompleted", [](Decoder& x, const Value& v, PlayerData& d) { d.levelPackIdsCompleted = x.StringList(v, "levelPackIdsCompleted"); }},
            {"equipmentIdsPurchased", [](Decoder& x, const Value& v, PlayerData& d) { d.equipmentIdsPurchased = x.StringList(v, "equipmentIdsPurchased"); }},
            {"equipmentIdsEquipped", [](Decoder& x, const Value& v, PlayerData& d) { d.equipmentIdsEquipped = x.StringList(v, "equipmentIdsEquipped"); }},
            {"skinEquipped", [](Decoder& x, const Value& v, PlayerData& d) { d.skinEquipped = x.Str(v, "skinEquipped"); }},
            {"customWeapons_Serialized", [](Decoder& x, const Value& v, PlayerData& d) {
                 // The inner lambda captures the decoder by reference, which is fine because
                 // FormMap calls it before returning. Using the same decoder for all entries is
                 // what lets items_ link craft items across weapons.
                 x.FormMap(v, d.customWeapons_Serialized, "customWeapons_Serialized",
                           [&](const Value& f, const std::string& at) { return x.CustomWeapon(f, at); });
             }},
            {"customWeaponEffects_Serialized", [](Decoder& x, const Value& v, PlayerData& d) {
                 x.FormMap(v, d.customWeaponEffects_Serialized, "customWeaponEffects_Serialized",
                           [&](const Value& f, const std::string& at) { return x.Effect(f, at); });
             }},
            {"customStatusEffects_Serialized", [](Decoder& x, const Value& v, PlayerData& d) {
                 // Whatever a stored status effect holds, it is an empty entry.
                 x.FormMap(v, d.customStatusEffects_Serialized, "customStatusEffects_Serialized",
                           [](const Value&, const std::string&) { return std::shared_ptr<StatusEffect_SERIALIZEABLE>(); });
             }},
            {"customCombos", [](Decoder& x, const Value& v, PlayerData& d) { d.customCombos = x.Combos(v, "customCombos"); }},
            {"currentStoryLevelPackId", [](Decoder& x, const Value& v, PlayerData& d) { d.currentStoryLevelPackId = x.Str(v, "currentStoryLevelPackId"); }},
            {"currentStoryLevelIndex", [](Decoder& x, const Value& v, PlayerData& d) { d.currentStoryLevelIndex = x.Int(v, "currentStoryLevelIndex"); }},
            {"runIsActive", [](Decoder& x, const Value& v, PlayerData& d) { d.runIsActive = x.Bool(v, "runIsActive"); }},
            {"currentRunStartTime", [](Decoder& x, const Value& v, PlayerData& d) { d.currentRunStartTime = x.Date(v, "currentRunStartTime"); }},
            {"currentRunFinishTime", [](Decoder& x, const Value& v, PlayerData& d) { d.currentRunFinishTime = x.Date(v, "currentRunFinishTime"); }},
            {"itemsPickedUp", [](Decoder& x, const Value& v, PlayerData& d) { d.itemsPickedUp = x.StringList(v, "itemsPickedUp"); }},
            {"inventoryItemIds", [](Decoder& x, const Value& v, PlayerData& d) { d.inventoryItemIds = x.StringList(v, "inventoryItemIds"); }},
            {"inventoryElementAmts", [](Decoder& x, const Value& v, PlayerData& d) { x.StringIntMap(v, d.inventoryElementAmts, "inventoryElementAmts"); }},
            {"inventoryPermaItemIds", [](Decoder& x, const Value& v, PlayerData& d) { d.inventoryPermaItemIds = x.StringList(v, "inventoryPermaItemIds"); }},
            {"currentWeaponIds", [](Decoder& x, const Value& v, PlayerData& d) {
                 // All slots are emptied first, so a null array or one that is too short leaves no
                 // ids from the blank record behind. An array holding just "Fire" gives "Fire" and
                 // two empty slots.
                 d.currentWeaponIds = {};
                 if (v.IsNull()) return;
                 if (!v.IsArray()) Bad("currentWeaponIds", "expected an array of strings");
                 // Exactly three slots; extra entries are ignored, missing ones stay empty.
                 const auto& items = v.array->items;
                 for (size_t i = 0; i < items.size() && i < d.currentWeaponIds.size(); ++i)
                     d.currentWeaponIds[i] = x.Str(items[i], "currentWeaponIds[]");
             }},
            {"usedExtraMaterials", [](Decoder& x, const Value& v, PlayerData& d) { d.usedExtraMaterials = x.Bool(v, "usedExtraMaterials"); }},
            {"boolFlags", [](Decoder& x, const Value& v, PlayerData& d) {
                 // Defaults from the blank record are dropped here as well, so after loading the
                 // map holds exactly the flags in the stream.
                 d.boolFlags.clear();
                 for (const auto& [k, val] : x.Dict(v, "boolFlags"))
                     Put(d.boolFlags, static_cast<BoolFlags>(x.Enum(k, "boolFlags.key")), x.Bool(val, "boolFlags.value"));
             }},
            {"skipTutorial", [](Decoder& x, const Value& v, PlayerData& d) { d.skipTutorial = x.Bool(v, "skipTutorial"); }},
            {"displaySpeedrunTimer", [](Decoder& x, const Value& v, PlayerData& d) { d.displaySpeedrunTimer = x.Bool(v, "displaySpeedrunTimer"); }},
        };
        // Driven by the stream: members without a handler are ignored, and handlers whose member
        // is absent do not run, so those fields keep their blank values.
        for (const auto& m : c.members) {
            auto it = handlers.find(m.name);
            if (it != handlers.end()) it->second(*this, m.value, d);
        }
    }

private:
    // Craft items already built, by the graph node they came from. The keys are addresses, so the
    // graph has to live as long as this decoder is in use.
    std::unordered_map<const ClassObject*, std::shared_ptr<crafting::CraftItem>> items_;
};

// ---------------------------------------------------------------------------
// JSON view

nlohmann::ordered_json DateJson(const platform::DateTime& d) { return d.ToIsoString(); }

// Gives [] for an empty vector. The inner lists of pairs become objects because each pair starts
// with a string.
nlohmann::ordered_json CombosJson(const std::vector<crafting::CraftItemCombo>& combos) {
    auto a = nlohmann::ordered_json::array();
    for (const auto& c : combos)
        a.push_back({{"item1Id", c.item1Id}, {"item2Id", c.item2Id}, {"itemResultId", c.itemResultId}});
    return a;
}

// Third user of the field tables, next to Form and Fields. Keys follow the table order, and
// enumerations appear as their numbers and not as names. What special returns is stored as it is,
// so a null there is a visible null and not a missing key.
template <class T>
nlohmann::ordered_json FieldsJson(const T& form, const std::vector<Field<T>>& fields,
                                  const std::function<nlohmann::ordered_json(const char*, const T&)>& special) {
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    for (const auto& f : fields) {
        switch (f.kind) {
            case Field<T>::Str: j[f.name] = form.*f.s; break;
            case Field<T>::I32: j[f.name] = form.*f.i; break;
            case Field<T>::F32: j[f.name] = form.*f.f; break;
            case Field<T>::Bool: j[f.name] = form.*f.b; break;
            case Field<T>::StrList: j[f.name] = form.*f.l; break;
            case Field<T>::Enum: j[f.name] = f.getEnum(form); break;
            case Field<T>::Special: j[f.name] = special(f.name, form); break;
        }
    }
    return j;
}

// Shows the number of artwork bytes instead of the bytes themselves: the six-byte texture from
// MakeFilledRecord appears as 6. A weapon without artwork shows null.
nlohmann::ordered_json WeaponJson(const Weapon_SERIALIZEABLE& w) {
    return FieldsJson<Weapon_SERIALIZEABLE>(w, WeaponFields(), [](const char*, const Weapon_SERIALIZEABLE& w) -> nlohmann::ordered_json {
        if (!w.artwork) return nullptr;
        const auto& t = *w.artwork;
        return {{"x", t.x}, {"y", t.y}, {"bytes", t.bytes.size()}, {"pivotX", t.pivotX}, {"pivotY", t.pivotY}};
    });
}

// The missing parts differ in form: weapon and craftItem become null, while sprite data and
// recipes become []. A null list and an empty list thus look the same here, although the Encoder
// writes them differently.
nlohmann::ordered_json CustomWeaponJson(const CustomWeapon_SERIALIZEABLE& cw) {
    return FieldsJson<CustomWeapon_SERIALIZEABLE>(cw, CustomWeaponFields(), [](const char* n, const CustomWeapon_SERIALIZEABLE& cw) -> nlohmann::ordered_json {
        std::string_view name = n;
        if (name == "weapon") return cw.weapon ? WeaponJson(*cw.weapon) : nlohmann::ordered_json(nullptr);
        if (name == "craftItem") {
            if (!cw.craftItem) return nullptr;
            const auto& i = *cw.craftItem;
            return {{"itemId", i.itemId}, {"fullName", i.fullName}, {"shortName", i.shortName}, {"eleTrait", i.eleTrait},
                    {"categoryTrait", i.categoryTrait}, {"isWeapon", i.isWeapon}, {"isCustom", i.isCustom}};
        }
        if (name == "customSpriteDatas") {
            auto a = nlohmann::ordered_json::array();
            if (cw.customSpriteDatas)
                for (const auto& d : *cw.customSpriteDatas)
                    a.push_back({{"Scale", d.Scale}, {"xPos", d.xPos}, {"yPos", d.yPos}, {"rotation", d.rotation},
                                 {"spriteItemId", d.spriteItemId}, {"isFlipped", d.isFlipped}});
            return a;
        }
        // Reached for each Special name not handled above, which is meant for combos. A new
        // Special row would be shown as the recipes unless it gets its own test before this line.
        return cw.combos ? CombosJson(*cw.combos) : nlohmann::ordered_json::array();
    });
}

// Works for maps whose keys are strings. Starting from object() makes an empty map show as {} and
// not as null.
template <class Map>
nlohmann::ordered_json MapJson(const Map& map) {
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    for (const auto& [k, v] : map) j[k] = v;
    return j;
}

}  // namespace

// Uses a new Encoder for each call, so the addresses it remembers always belong to the record
// being written. A failure in nrbf::Write is handed to the caller as the Result.
platform::Result<std::vector<uint8_t>> SerializePlayerData(const PlayerData& data, const SaveFormatSettings& settings) {
    Encoder e(settings);
    return nrbf::Write(ToGraph(data, e));
}

// Checks from the outside in: readable stream, object at the root, the right class, then the
// members. The first failure ends the load, and a partly filled record is never returned.
platform::Result<PlayerData> DeserializePlayerData(std::span<const uint8_t> bytes) {
    auto graph = nrbf::Read(bytes);
    if (!graph) return platform::Fail(graph.error());
    if (!graph->IsClass()) return platform::Fail("save data: the root is not an object");
    const ClassObject& root = *graph->object;
    // SimpleTypeName reduces the stored name before the comparison, while the message quotes it in
    // full so that an unexpected file can be recognised.
    if (nrbf::SimpleTypeName(root.typeName) != kPlayerData)
        return platform::Fail("save data: the file holds a \"" + root.typeName + "\", not a PlayerData");
    try {
        // The blank record supplies the value of every member that the stream does not have. The
        // graph outlives the decoder in this scope, as its address keys require.
        PlayerData data = PlayerData::Blank();
        Decoder d;
        d.Root(root, data);
        return data;
    } catch (const DecodeError& e) {
        // Turns member errors into a failed Result. Exceptions of other types are not caught here
        // and travel on to the caller.
        return platform::Fail("save data: " + e.message);
    }
}

// Shows the same members as ToGraph in the same order, so the output can be compared with a save.
// Unlike PlayerData::ToJson, it spells out the stored weapon and effect forms and leaves out the
// live maps.
nlohmann::ordered_json StoredMembersToJson(const PlayerData& d) {
    nlohmann::ordered_json j;
    auto volumes = nlohmann::ordered_json::object();
    for (const auto& [k, v] : d.categoryVolumes_new) {
        // Both branches are made std::string so that the name, when there is one, and the number
        // have a common type. Unknown categories show as digits.
        const char* name = AudioCategoryName(k);
        volumes[name ? std::string(name) : std::to_string(static_cast<int32_t>(k))] = v;
    }
    j["categoryVolumes_new"] = volumes;
    j["version"] = d.version;
    j["dateSaved"] = DateJson(d.dateSaved);
    j["modelName"] = d.modelName;
    j["discoveredItemIds"] = d.discoveredItemIds;
    j["discoveredCombos"] = CombosJson(d.discoveredCombos);
    j["itemIdsTimesUsed"] = MapJson(d.itemIdsTimesUsed);
    j["starsEarned"] = d.starsEarned;
    j["bestSpeedRun"] = d.bestSpeedRun;
    j["levelsCompleted"] = MapJson(d.levelsCompleted);
    j["levelPackIdsCompleted"] = d.levelPackIdsCompleted;
    j["equipmentIdsPurchased"] = d.equipmentIdsPurchased;
    j["equipmentIdsEquipped"] = d.equipmentIdsEquipped;
    j["skinEquipped"] = d.skinEquipped;
    auto weapons = nlohmann::ordered_json::object();
    // An entry without a form keeps its key with null. The explicit Json on the right gives both
    // branches of the conditional the same type.
    for (const auto& [k, v] : d.customWeapons_Serialized) weapons[k] = v ? CustomWeaponJson(*v) : nlohmann::ordered_json(nullptr);
    j["customWeapons_Serialized"] = weapons;
    auto effects = nlohmann::ordered_json::object();
    for (const auto& [k, v] : d.customWeaponEffects_Serialized)
        effects[k] = v ? FieldsJson<WeaponEffect_SERIALIZEABLE>(*v, EffectFields(), [](const char*, const WeaponEffect_SERIALIZEABLE&) { return nlohmann::ordered_json(); })
                       : nlohmann::ordered_json(nullptr);
    j["customWeaponEffects_Serialized"] = effects;
    auto statuses = nlohmann::ordered_json::object();
    // Null whatever the entry holds, which agrees with the stream, where status effects are
    // written as nulls too.
    for (const auto& [k, v] : d.customStatusEffects_Serialized) statuses[k] = nullptr;
    j["customStatusEffects_Serialized"] = statuses;
    j["customCombos"] = CombosJson(d.customCombos);
    j["currentStoryLevelPackId"] = d.currentStoryLevelPackId;
    j["currentStoryLevelIndex"] = d.currentStoryLevelIndex;
    j["runIsActive"] = d.runIsActive;
    j["currentRunStartTime"] = DateJson(d.currentRunStartTime);
    j["currentRunFinishTime"] = DateJson(d.currentRunFinishTime);
    j["itemsPickedUp"] = d.itemsPickedUp;
    j["inventoryItemIds"] = d.inventoryItemIds;
    j["inventoryElementAmts"] = MapJson(d.inventoryElementAmts);
    j["inventoryPermaItemIds"] = d.inventoryPermaItemIds;
    j["currentWeaponIds"] = d.currentWeaponIds;
    j["usedExtraMaterials"] = d.usedExtraMaterials;
    // Named flags appear by name and others by number, as for the volumes above.
    auto flags = nlohmann::ordered_json::object();
    for (const auto& [k, v] : d.boolFlags) {
        const char* name = BoolFlagName(k);
        flags[name ? std::string(name) : std::to_string(static_cast<int32_t>(k))] = v;
    }
    j["boolFlags"] = flags;
    j["skipTutorial"] = d.skipTutorial;
    j["displaySpeedrunTimer"] = d.displaySpeedrunTimer;
    return j;
}

// Builds a record with content in the stored members, its three arguments setting how large the
// item, recipe and usage collections become. The result depends on the arguments alone, so two
// calls with equal arguments give equal content.
PlayerData MakeFilledRecord(size_t discovered, size_t recipes, size_t counts) {
    PlayerData d;
    // 75.5 has an exact binary form and 0.1 does not, so the record carries both sorts of float.
    d.categoryVolumes_new[AudioCategory::Music] = 75.5f;
    d.categoryVolumes_new[AudioCategory::SoundEffects] = 0.1f;
    d.version = "0.9.1";
    // UTC here, local for the run's start and the maximum value for its finish, so the dates in
    // the record differ in kind as well as in ticks.
    d.dateSaved = platform::DateTime::FromCivil(2020, 1, 2, 3, 4, 5, platform::DateTimeKind::Utc);
    // Ends in a three-byte UTF-8 sequence, so the length in bytes differs from the length in
    // characters.
    d.modelName = "Test Model \xE2\x9C\x93";
    // Drops ids that a new record may already hold, so that the list ends up with exactly the
    // requested number.
    d.discoveredItemIds.clear();
    // The first six ids come from the element table and later ones are made up: with discovered at
    // 8 the list ends in Item6 and Item7. The limit of 6 must not exceed the length of ElementIds.
    for (size_t i = 0; i < discovered; ++i) d.discoveredItemIds.push_back(i < 6 ? std::string(crafting::GameConfigs::ElementIds[i]) : "Item" + std::to_string(i));
    for (size_t i = 0; i < recipes; ++i)
        d.discoveredCombos.emplace_back("Fire", "Item" + std::to_string(i), "Result" + std::to_string(i));
    // Counts differ from key to key: three entries give 1, 8 and 15 for Item0, Item1 and Item2.
    for (size_t i = 0; i < counts; ++i) d.itemIdsTimesUsed["Item" + std::to_string(i)] = static_cast<int32_t>(i * 7 + 1);
    d.starsEarned = 1234;
    d.bestSpeedRun = 321.25f;
    d.levelsCompleted["Chapter1"] = 4;
    // A level pack with zero levels completed is still an entry, and has to stay different from a
    // pack that is not listed.
    d.levelsCompleted["Chapter2"] = 0;
    d.levelPackIdsCompleted = {"Chapter1"};
    d.equipmentIdsPurchased = {"Magnet", "Courier Wexo"};
    d.equipmentIdsEquipped = {"Magnet"};
    d.skinEquipped = "Courier Wexo";

    // One id ties the parts together: it is the key in the map, the weapon's name, the GUID, the
    // item id, a multiweapon entry and the result of the recipe.
    const std::string guid = "0f8fad5b-d9cb-469f-a165-70867728950e";
    auto cw = std::make_shared<CustomWeapon_SERIALIZEABLE>();
    cw->name = "Custom Sword";
    cw->hideFlags = 0;
    cw->IsActivated = true;
    cw->weapon = std::make_shared<Weapon_SERIALIZEABLE>();
    cw->weapon->name = guid;
    cw->weapon->weaponType = combat::WeaponType::Projectile;
    cw->weapon->description = "Sharp";
    // The bytes include a zero and values above 127, so they survive only if handled by length and
    // as raw bytes, not as text.
    cw->weapon->artwork = std::make_shared<SerializeTexture>(SerializeTexture{2, 3, {0x89, 'P', 'N', 'G', 0, 255}, 0.5f, 0.25f});
    cw->weapon->enemyDamage = 12;
    cw->weapon->cooldown = 0.75f;
    cw->weapon->prefab = "Projectile";
    // Refers to the effect added further down, whose GUID and map key are this same id. Change
    // them together.
    cw->weapon->weaponEffects = {"7c9e6679-7425-40de-944b-e07fc1f90ae7"};
    cw->weapon->sfxOnHit = "event:/Hit";
    cw->weapon->slashType = combat::SlashType::CCW;
    cw->weapon->multiweapons = {"Fire", guid};
    cw->weapon->multiweaponType = combat::MultiweaponType::AllAtOnce;
    cw->craftItem = std::make_shared<crafting::CraftItem>();
    cw->craftItem->itemId = guid;
    cw->craftItem->fullName = "Custom Sword";
    cw->craftItem->shortName = "Sword";
    cw->craftItem->isCustom = true;
    // The list is used without being created first, so this relies on a new
    // CustomWeapon_SERIALIZEABLE already having one. The same holds for combos below.
    cw->customSpriteDatas->push_back(CustomSpriteData{1.5f, -0.5f, 0.25f, 90, "Stone", true});
    // A second entry with nothing but defaults, next to one where every field is given.
    cw->customSpriteDatas->push_back(CustomSpriteData{});
    cw->GUID = guid;
    cw->powerBudget = 250;
    cw->Name = "Custom Sword";
    cw->combos->emplace_back("Stone", "[Metal]", guid);
    d.customWeapons_Serialized[guid] = cw;

    auto effect = std::make_shared<WeaponEffect_SERIALIZEABLE>();
    effect->effectName = "Sparks";
    effect->GUID = "7c9e6679-7425-40de-944b-e07fc1f90ae7";
    effect->name = "Sparks";
    effect->spawnType = 1;
    effect->effectType = 2;
    effect->randomWeaponEffects = {"a", "b"};
    effect->spawnWeapon = "Electricity";
    effect->numberSpawned = 3;
    effect->onHitSpawnType = 1;
    effect->triggerOnEnemy = true;
    // The key is taken from the form itself, so the two cannot differ.
    d.customWeaponEffects_Serialized[effect->GUID] = effect;
    // An empty entry, the one state in which a status effect comes back from a save, so this entry
    // is the same before and after a round trip.
    d.customStatusEffects_Serialized["Burn"] = nullptr;

    d.customCombos.emplace_back("Water", "Air", "Cloud");
    d.currentStoryLevelPackId = "Chapter2";
    d.currentStoryLevelIndex = 2;
    d.runIsActive = true;
    d.currentRunStartTime = platform::DateTime::FromCivil(2021, 6, 7, 8, 9, 10, platform::DateTimeKind::Local);
    // The run is active and has no finish time yet; the maximum date is one of the two values that
    // stand for that.
    d.currentRunFinishTime = PlayerData::kMaxDateTime;
    // "Wood" is there twice because this is a list and not a set: repeats and their order have to
    // be kept.
    d.itemsPickedUp = {"Wood", "Wood", "Steam"};
    d.inventoryItemIds = {"Steam", "H\xC3\xA9ro\xE2\x9C\x93"};
    d.inventoryElementAmts["Fire"] = 5;
    d.inventoryPermaItemIds = {"Forge"};
    // The empty last slot must come back as an empty string in the same place.
    d.currentWeaponIds = {"Fire", "Steam", ""};
    d.usedExtraMaterials = true;
    d.boolFlags[BoolFlags::TutFlagCrafting] = true;
    // Stored as false on purpose, as an entry with false is not the same as no entry.
    d.boolFlags[BoolFlags::MmCheckShop] = false;
    d.boolFlags[BoolFlags::MiscUnlockCourierWexo] = true;
    d.skipTutorial = true;
    d.displaySpeedrunTimer = true;
    return d;
}

}  // namespace wexo::progress
