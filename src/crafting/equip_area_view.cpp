#include "crafting/equip_area_view.h"

#include <cmath>

#include "crafting/equip_area.h"
#include "platform/core/engine.h"
#include "platform/ui/graphic.h"
#include "platform/ui/theme.h"

namespace wexo::crafting {

using namespace wexo::platform;

namespace {
constexpr float kFlashTime = 1.6f;
}

void EquipAreaView::Start() {
    if (slotWells[0]) wellColor_ = slotWells[0]->color;
    if (equipArea) equipArea->onMissingWeapons = [this] { Flash(); };
}

void EquipAreaView::Flash() {
    if (!equipArea) return;
    flashLeft_ = kFlashTime;
    for (int i = 0; i < GameConfigs::MaxWeapons; ++i) flashing_[i] = equipArea->GetEquipItemId(i).empty();
}

void EquipAreaView::Update() {
    if (flashLeft_ <= 0) return;
    flashLeft_ = std::max(0.0f, flashLeft_ - Engine::Get().time.deltaTime);
    float pulse = 0.5f + 0.5f * std::sin((kFlashTime - flashLeft_) * 12.0f);
    for (int i = 0; i < GameConfigs::MaxWeapons; ++i) {
        if (!slotWells[i]) continue;
        bool on = flashing_[i] && flashLeft_ > 0;
        slotWells[i]->color = on ? Color::Lerp(wellColor_, ui::theme::kDanger, pulse * 0.7f) : wellColor_;
    }
}

}  // namespace wexo::crafting
