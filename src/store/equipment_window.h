#pragma once
// A small panel outside the store (the craft scene) with the icons of the equipment Wexo wears and,
// when it has a picture for him, Wexo in his worn skin.
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace wexo::platform::ui {
class Image;
}

namespace wexo::store {

class EquipmentWindow : public platform::Behaviour {
public:
    std::vector<platform::Ref<platform::ui::Image>> equipSlots;
    // Optional: shows the worn skin facing the player.
    platform::Ref<platform::ui::Image> wexoImage;

    void Start() override;
    // Slot i shows the icon of equipment ids[i]; slots without an id, or whose id names no equipment, are hidden.
    void LoadNewEquipment(const std::vector<std::string>& eIds);
};

}  // namespace wexo::store
