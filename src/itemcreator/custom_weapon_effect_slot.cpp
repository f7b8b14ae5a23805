/*
 * Draws effect slots and saved-list rows and turns their buttons into calls on the effect manager.
 * A slot passes the manager a callback and gets the saved or chosen effect through
 * SetWeaponEffect, which redraws it; a list row hands its own effect back instead. Without a
 * manager the buttons do nothing.
 */
#include "itemcreator/custom_weapon_effect_slot.h"

#include "combat/weapon.h"
#include "itemcreator/custom_weapon_effect_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/ui/graphic.h"
#include "platform/ui/label.h"

namespace wexo::itemcreator {

using EffectPtr = std::shared_ptr<combat::WeaponEffect>;

void ShowWeaponEffect(const combat::WeaponEffect* effect, platform::ui::Image* image, platform::ui::Label* name,
                      platform::ui::Label* type) {
    if (image) {
        platform::SpritePtr art = effect && effect->spawnWeapon ? effect->spawnWeapon->artwork : nullptr;
        image->sprite = art;
        // With no effect, or one that spawns no weapon, art is null and the image is switched off
        // rather than drawn without a sprite.
        image->SetEnabled(art != nullptr);
    }
    if (name) name->SetText(effect ? effect->effectName : "...");
    if (type) type->SetText(effect ? std::string(combat::EnumName(combat::EffectTypeNames(), effect->effectType)) : "");
}

void CustomWeaponEffectSlot::SetWeaponEffect(EffectPtr newWeaponEffect) {
    weaponEffect = std::move(newWeaponEffect);
    Refresh();
}

void CustomWeaponEffectSlot::Refresh() { ShowWeaponEffect(weaponEffect.get(), effectImage, effectName, effectType); }

void CustomWeaponEffectSlot::OpenWeaponEffectEditorWindow() {
    auto* m = CustomWeaponEffectManager::instance;
    if (!m) return;
    // The slot may be removed while the editor is open, so the callback holds a Ref and checks it
    // instead of capturing this. An empty slot passes null, which makes the manager start a new
    // effect.
    platform::Ref<CustomWeaponEffectSlot> self(this);
    m->OpenWindowAndEditEffect(weaponEffect, [self](EffectPtr e) {
        if (auto* s = self.get()) s->SetWeaponEffect(std::move(e));
    });
}

void CustomWeaponEffectSlot::OpenWeaponEffectListAndSubscribeToResult() {
    auto* m = CustomWeaponEffectManager::instance;
    if (!m) return;
    platform::Ref<CustomWeaponEffectSlot> self(this);
    m->OpenWeaponEffectListAndSubscribe([self](EffectPtr e) {
        if (auto* s = self.get(); s && e) s->SetWeaponEffect(std::move(e));
    });
}

void CustomWeaponEffectSlot::RemoveFromCurrentWeapon() {
    if (auto* m = CustomWeaponEffectManager::instance) m->RemoveWeaponEffect(this);
}

void CustomWeaponEffectListItem::Initialize(EffectPtr effect) { weaponEffect = std::move(effect); }

void CustomWeaponEffectListItem::Refresh() { ShowWeaponEffect(weaponEffect.get(), weaponEffectImage, weaponEffectName, weaponEffectType); }

void CustomWeaponEffectListItem::ReturnListResult() {
    // The row's effect goes to whoever opened the list; a row without one just closes it.
    if (auto* m = CustomWeaponEffectManager::instance) m->CloseWeaponEffectListAndReturnResult(weaponEffect);
}

void CustomWeaponEffectListItem::TryDeleteWeaponEffect() {
    if (auto* m = CustomWeaponEffectManager::instance) m->OpenWeaponEffectDeleteWindow(this);
}

}  // namespace wexo::itemcreator
