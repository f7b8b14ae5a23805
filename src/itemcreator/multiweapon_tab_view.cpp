// The multiweapon tab: the member fields (an item slot each) and the add button.
#include "itemcreator/creator_widgets.h"
#include "itemcreator/custom_item_multiweapon_manager.h"
#include "itemcreator/item_creator_views.h"
#include "platform/core/engine.h"
#include "platform/ui/label.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/theme.h"

namespace wexo::itemcreator {

using namespace wexo::platform;
namespace theme = platform::ui::theme;
namespace widgets = shell::widgets;
using ui::TextAnchor;

CustomItemMultiweaponManager* BuildMultiweaponTab(GameObject* windowsArea, GameObject* managers) {
    Engine::BuildScope build;
    // SwitchToTab shows a window by its object name, so this name has to equal the name of the
    // tab's toggle.
    auto* window = widgets::Fill(windowsArea, "Multiweapon");
    auto* members = managers->AddComponent<CustomItemMultiweaponManager>();
    members->multiweaponFieldTemplate = kMemberFieldTemplate;
    auto* card = creator::Section(window, "MembersCard", "Members", {0.5f, 0.5f}, {1260, 764});
    auto* note = creator::Caption(card, "Note", "Fired when the type is Multiweapon (Basic tab).", {1, 1}, {560, 56}, {-268, -18});
    note->italic = true;
    note->alignment = TextAnchor::MiddleRight;
    creator::SmallButton(card, "AddMemberButton", "Add member", theme::kPrimary, {1, 1}, {220, 64}, {-24, -14},
                         [] {
                             // Looks the manager up at each press instead of keeping a pointer, so
                             // a press while there is no manager does nothing.
                             if (auto* m = CustomItemMultiweaponManager::instance) m->CreateNewMultiweaponFieldWithoutReturn();
                         }, "Adds a member: press its slot to pick the weapon.");
    auto* area = widgets::Box(card, "MembersArea", {0.5f, 0}, {1220, 660}, {0, 20});
    // The pivot at the bottom centre makes the area grow upwards from its offset of 20: it ends at
    // 20 + 660 = 680 of the card's 764 units and leaves 84 at the top for the note and the 64 high
    // button.
    widgets::RectOf(area)->pivot = {0.5f, 0};
    members->multiweaponLayoutGroupParent = creator::ScrollList(area, "MemberList", 0, 5, {224, 260}, 14);
    auto* empty = widgets::Text(area, "EmptyMembersText", "No members: press \"Add member\" and pick a weapon for it.",
                                theme::kTextBody - 4, theme::kTextMuted, TextAnchor::MiddleCenter, {0.5f, 0.5f}, {1100, 120});
    empty->italic = true;
    members->emptyListText = empty->gameObject();
    // Hidden once everything is built; SwitchToTab activates it when its tab is chosen.
    window->SetActive(false);
    return members;
}

}  // namespace wexo::itemcreator
