#pragma once
// The members of the stored forms by name, in their stored order: one table per form, shared by the save
// file's encoder, the item package's JSON and the conversions from and to the live records (which copy
// every plain member by its name).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "itemcreator/serialized_forms.h"

namespace wexo::itemcreator {

template <class T>
struct FormMember {
    // Special members are records or lists of records; each codec handles them by name.
    enum Kind { Str, I32, F32, Bool, StrList, Enum, Special };
    Kind kind;
    const char* name;
    std::string T::*s = nullptr;
    int32_t T::*i = nullptr;
    float T::*f = nullptr;
    bool T::*b = nullptr;
    std::vector<std::string> T::*l = nullptr;
    // Enumerations: the class the save file names ("Weapon+WeaponType"), the stored number, and which
    // numbers are values at all.
    const char* enumClass = nullptr;
    int32_t (*getEnum)(const T&) = nullptr;
    void (*setEnum)(T&, int32_t) = nullptr;
    bool (*validEnum)(int32_t) = nullptr;
};

const std::vector<FormMember<CustomWeapon_SERIALIZEABLE>>& CustomWeaponFormMembers();
const std::vector<FormMember<Weapon_SERIALIZEABLE>>& WeaponFormMembers();
const std::vector<FormMember<WeaponEffect_SERIALIZEABLE>>& WeaponEffectFormMembers();

// The member of that name, or null.
template <class T>
const FormMember<T>* FindFormMember(const std::vector<FormMember<T>>& members, std::string_view name) {
    for (const auto& m : members)
        if (name == m.name) return &m;
    return nullptr;
}

// Class names of the nested records in the save file (nested types are written Outer+Inner).
inline constexpr const char* kSerializeTextureClass = "Weapon_SERIALIZEABLE+SerializeTexture";
inline constexpr const char* kCustomSpriteDataClass = "CustomItemPaletteItem+CustomSpriteData";

}  // namespace wexo::itemcreator
