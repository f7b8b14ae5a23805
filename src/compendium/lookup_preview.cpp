/*
 * Connects the page to a weapon lab: AddTo builds the lab, puts its picture in the given area and
 * keeps references to the lab's manager and root. ShowWeapon then goes through the manager, while
 * OnEnable and OnDisable pass the frame's state on to the root.
 */
#include "compendium/lookup_preview.h"

#include "combat/mini_fight_manager.h"
#include "combat/weapon.h"
#include "combat/weapon_lab.h"
#include "platform/core/game_object.h"
#include "platform/ui/camera_image.h"

namespace wexo::compendium {

using namespace wexo::platform;

namespace {
// The picture's pixels: the frame's inner area at full resolution.
constexpr int kPictureWidth = 640, kPictureHeight = 376;
}  // namespace

LookupPreview* LookupPreview::AddTo(GameObject* frame, GameObject* pictureArea) {
    combat::WeaponLab lab = combat::WeaponLab::Build({.pictureWidth = kPictureWidth, .pictureHeight = kPictureHeight});
    lab.ShowIn(pictureArea);
    auto* preview = frame->AddComponent<LookupPreview>();
    preview->stage = lab.manager;
    preview->stageRoot = lab.root;
    return preview;
}

void LookupPreview::ShowWeapon(std::shared_ptr<combat::Weapon> weapon) {
    auto* manager = stage.get();
    if (!manager) return;
    // Null is passed on to LoadNewWeapon as well, so the manager hears of it before firing is
    // switched off.
    bool fires = weapon != nullptr;
    manager->LoadNewWeapon(weapon);
    manager->ToggleFire(fires);
}

void LookupPreview::OnEnable() {
    if (auto* root = stageRoot.get()) root->SetActive(true);
}

void LookupPreview::OnDisable() {
    if (auto* root = stageRoot.get()) root->SetActive(false);
}

}  // namespace wexo::compendium
