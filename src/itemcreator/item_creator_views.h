#pragma once
// The builders of the item creator's screens (the scene "ItemCreationScene" wires them together): the
// atelier, the editing view with its tab bar and side column, the tab windows, the effect windows, and the
// templates the tabs copy. Each returns the behaviour that runs its part.
#include <string>

#include "platform/core/game_object.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"

namespace wexo::platform {
class Rigidbody2D;
}
namespace wexo::combat {
struct WeaponLab;
}

namespace wexo::itemcreator {

class ItemCreatorAtelierManager;
class ItemCreatorUIManager;
class ItemCreatorArtManager;
class ItemCreatorRecipeManager;
class CustomWeaponEffectManager;
class CustomItemMultiweaponManager;

// Template names of the rows the tabs copy.
inline constexpr const char* kPaletteItemTemplate = "ItemCreator/PaletteItem";
inline constexpr const char* kRecipeRowTemplate = "ItemCreator/RecipeRow";
inline constexpr const char* kEffectSlotTemplate = "ItemCreator/EffectSlot";
inline constexpr const char* kEffectListRowTemplate = "ItemCreator/EffectListRow";
inline constexpr const char* kMemberFieldTemplate = "ItemCreator/MemberField";
inline constexpr const char* kPackageRowTemplate = "ItemCreator/PackageRow";

void RegisterItemCreatorTemplates();
void RegisterArtTemplates();  // the palette row, beside the art tab that uses it

// The atelier view ("AtelierMainMenu").
ItemCreatorAtelierManager* BuildAtelierView(platform::GameObject* canvas, ItemCreatorUIManager* ui);
// The package preview, the failure and the delete windows of the atelier (above every view).
void BuildAtelierWindows(platform::GameObject* canvas, ItemCreatorAtelierManager* atelier);

// The editing view's frame: title, tab bar, side column with the picture, the power and the test-firing
// stage, and the bottom bar. Returns the area the tab windows go into.
platform::GameObject* BuildEditingView(platform::GameObject* canvas, ItemCreatorUIManager* ui, const combat::WeaponLab& lab);

// A tab window of fields from a field set ("ItemCreator/Fields/<fieldSet>"), with rows "Field_<property>".
platform::GameObject* BuildFieldWindow(platform::GameObject* windowsArea, const std::string& windowName,
                                       const std::string& fieldSet, platform::Rigidbody2D* previewBody);
// The fields of a field set as rows of `content` of `cell` size (the effect editor has its own frame).
void BuildFieldRows(platform::GameObject* content, const std::string& fieldSet, platform::Rigidbody2D* previewBody,
                    platform::Vec2 cell);

// The tabs' managers live on `managers`, an object that is always active (the windows are hidden most of the
// time, and a behaviour wakes only once its object is active).
ItemCreatorArtManager* BuildArtTab(platform::GameObject* windowsArea, platform::GameObject* managers);
ItemCreatorRecipeManager* BuildRecipeTab(platform::GameObject* windowsArea, platform::GameObject* canvas,
                                         platform::GameObject* managers);
// The tab, plus the effect editor and the list of saved effects as windows of the canvas.
CustomWeaponEffectManager* BuildEffectsTab(platform::GameObject* windowsArea, platform::GameObject* canvas,
                                           platform::GameObject* managers);
CustomItemMultiweaponManager* BuildMultiweaponTab(platform::GameObject* windowsArea, platform::GameObject* managers);

}  // namespace wexo::itemcreator
