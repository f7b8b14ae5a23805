#pragma once
// The one progress record: discoveries, statistics, the current run, options, custom items.
// The scene controller holds the active record; everything else reads and changes it in place.
#include <array>
#include <cfloat>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "crafting/craft_item_combo.h"
#include "platform/services/clock.h"

namespace wexo::crafting {
struct CraftItem;
}
namespace wexo::combat {
struct WeaponEffect;
struct StatusEffect;
}
namespace wexo::itemcreator {
struct CustomWeapon;
struct CustomWeapon_SERIALIZEABLE;
struct WeaponEffect_SERIALIZEABLE;
struct StatusEffect_SERIALIZEABLE;
}

namespace wexo::progress {

// Maps that enumerate in insertion order, as the save file's dictionaries do.
template <class K, class V>
using OrderedMap = nlohmann::ordered_map<K, V>;

// Stored by their numbers.
enum class AudioCategory : int32_t { Music = 0, SoundEffects = 1 };

enum class BoolFlags : int32_t {
    TutFlagCrafting = 0,
    TutFlagNotEnoughEquipped = 1,
    TutFlagInvalidCombo = 2,
    TutFlagDuplicateCraft = 3,
    TutFlagPermaItem = 4,
    FtFlagDiscoveredAllItems = 101,
    MmDisableTutorial = 200,
    MmCheckShop = 201,
    MiscUnlockCourierWexo = 300,
};

const char* AudioCategoryName(AudioCategory c);  // "Music", "SoundEffects", or the number as text
const char* BoolFlagName(BoolFlags f);          // the enumeration name, or nullptr for an unknown value

class PlayerData {
public:
    static constexpr const char* kDefaultSkin = "Classic Wexo";
    // DateTime.MinValue / MaxValue of the save file's clock.
    static constexpr platform::DateTime kMinDateTime{0, platform::DateTimeKind::Unspecified};
    static constexpr platform::DateTime kMaxDateTime{3155378975999999999LL, platform::DateTimeKind::Unspecified};

    // --- fields, in declaration (and save file) order ---------------------------------------------
    OrderedMap<AudioCategory, float> categoryVolumes_new;                        // 1
    std::string version;                                                         // 2
    platform::DateTime dateSaved;                                                // 3 (UTC)
    std::string modelName;                                                       // 4
    std::vector<std::string> discoveredItemIds;                                  // 5
    std::vector<crafting::CraftItemCombo> discoveredCombos;                      // 6
    OrderedMap<std::string, int32_t> itemIdsTimesUsed;                           // 7
    int32_t starsEarned = 0;                                                     // 8
    float bestSpeedRun = FLT_MAX;                                                // 9
    OrderedMap<std::string, int32_t> levelsCompleted;                            // 10
    std::vector<std::string> levelPackIdsCompleted;                              // 11
    std::vector<std::string> equipmentIdsPurchased;                              // 12
    std::vector<std::string> equipmentIdsEquipped;                               // 13
    std::string skinEquipped = kDefaultSkin;                                     // 14
    // In memory only; rebuilt from the serialized maps after a load.
    OrderedMap<std::string, std::shared_ptr<itemcreator::CustomWeapon>> customWeapons;        // 15
    OrderedMap<std::string, std::shared_ptr<combat::WeaponEffect>> customWeaponEffects;       // 16
    OrderedMap<std::string, std::shared_ptr<combat::StatusEffect>> customStatusEffects;       // 17
    // Stored forms of the custom items.
    OrderedMap<std::string, std::shared_ptr<itemcreator::CustomWeapon_SERIALIZEABLE>> customWeapons_Serialized;   // 18
    OrderedMap<std::string, std::shared_ptr<itemcreator::WeaponEffect_SERIALIZEABLE>> customWeaponEffects_Serialized;  // 19
    OrderedMap<std::string, std::shared_ptr<itemcreator::StatusEffect_SERIALIZEABLE>> customStatusEffects_Serialized;  // 20
    std::vector<crafting::CraftItemCombo> customCombos;                          // 21 (stored, never read)
    std::string currentStoryLevelPackId;                                         // 22
    int32_t currentStoryLevelIndex = -1;                                         // 23
    bool runIsActive = false;                                                    // 24
    platform::DateTime currentRunStartTime = kMinDateTime;                       // 25 (local)
    platform::DateTime currentRunFinishTime = kMaxDateTime;                      // 26 (local)
    std::vector<std::string> itemsPickedUp;                                      // 27
    std::vector<std::string> inventoryItemIds;                                   // 28
    OrderedMap<std::string, int32_t> inventoryElementAmts;                       // 29
    std::vector<std::string> inventoryPermaItemIds;                              // 30
    std::array<std::string, 3> currentWeaponIds;                                 // 31 ("" = empty slot)
    bool usedExtraMaterials = false;                                             // 32
    OrderedMap<BoolFlags, bool> boolFlags;                                       // 33 (absent = false)
    bool skipTutorial = false;                                                   // 34
    bool displaySpeedrunTimer = false;                                           // 35

    // A new record: the initial values above, then the run reset.
    PlayerData();
    // What a decoder starts from before it fills members: every field zero or empty, no run reset
    // (members missing from an older file stay that way until UpdateData).
    static PlayerData Blank();

    // --- the active record ----------------------------------------------------------------------------
    // The scene controller's record, or null when none exists (a scene started on its own).
    static PlayerData* ActiveData();
    // The scene controller registers how to reach its record; tests may set a record directly.
    static void SetActiveDataSource(std::function<PlayerData*()> source);
    static void SetActiveRecord(PlayerData* record);  // shorthand: a source answering this record
    static void ClearActiveDataSource();

    // --- completion and repair after a load ------------------------------------------------------------
    // Creates absent collections and stamps the running version.
    static void UpdateData(PlayerData& data);
    // Drops usage counts, inventory entries and weapon slots that name items that no longer exist.
    void ValidateData();

    // --- custom items (the item creator's; defined in itemcreator/custom_item_storage.cpp) ----------------
    // Stores under the item's GUID (an effect's GUID, a status effect's name), replacing an entry of that key;
    // with `serialize` also its stored form.
    void SaveCustomWeapon(const std::shared_ptr<itemcreator::CustomWeapon>& customWeapon, bool serialize);
    void SaveCustomWeaponEffect(const std::shared_ptr<combat::WeaponEffect>& customWeaponEffect, bool serialize);
    void SaveCustomStatusEffect(const std::shared_ptr<combat::StatusEffect>& customStatusEffect, bool serialize);
    // Removes the live and the stored entry (a missing key is no error); references elsewhere stay.
    void DeleteCustomWeapon(const itemcreator::CustomWeapon& customWeapon);
    void DeleteCustomWeaponEffect(const combat::WeaponEffect& customWeaponEffect);
    void DeleteCustomStatusEffect(const combat::StatusEffect& customStatusEffect);
    // Rebuilds the three live maps from the stored ones, then hooks up their references. The save file's
    // loader runs it after completing the record and installing it as the active record, before validating.
    void LoadSerializedCustomWeaponData();

    // --- discoveries ---------------------------------------------------------------------------------------
    void AddDiscoveredItem(const crafting::CraftItem& item);
    void AddDiscoveredItem(const std::string& itemId);
    static bool IsItemDiscovered(const crafting::CraftItem& craftItem);
    void AddDiscoveredCombo(const crafting::CraftItemCombo& combo);
    static bool IsComboDiscovered(const crafting::CraftItemCombo& combo);

    // Appends a dropped item's id to itemsPickedUp (duplicates allowed).
    void AddPickedUpItem(const std::string& itemDropId);

    // The favourite item: strictly most used, ties to the earlier entry, "" when nothing was used.
    std::string GetMostUsedItemId() const;

    // --- options -------------------------------------------------------------------------------------------
    static void SetVolume(AudioCategory category, float volume);
    static float GetVolume(AudioCategory category);
    static void SetFlag(BoolFlags boolFlag, bool status);
    static bool CheckFlag(BoolFlags boolFlag);
    // Whether the flag's key is present at all (some screens ask only this).
    static bool HasFlagKey(BoolFlags boolFlag);
    static void ResetMiniTutorialFlags();

    // Records a purchase by the store item's unique id (once).
    void AddNewStoreItem(const std::string& storeItemUniqueId);

    // Clears the run, not the progress: inventory back to two of each element, empty weapon slots.
    void ResetPlaythrough();

    // Amount of an element in the inventory (absent = 0).
    int32_t ElementAmount(const std::string& elementId) const;

    // --- JSON view --------------------------------------------------------------------------------------
    // Every field by its name, in declaration order; dates as ISO text, enumeration keys by name.
    nlohmann::ordered_json ToJson() const;
    // The inverse for the plain fields (custom-item maps are left empty), for tests and tools. Throws
    // (a std::exception) on malformed input.
    static PlayerData FromJson(const nlohmann::ordered_json& j);
};

// Sets a bus volume in the audio middleware (0..1 gain); a single seam so the audio wiring is one line.
void SetAudioBusVolume(const std::string& busPath, float gain);

}  // namespace wexo::progress
