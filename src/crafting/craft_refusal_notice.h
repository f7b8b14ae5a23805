#pragma once
// Shows each refusal of the craft screen as a short line on a pill next to the pointer, with a soft
// "no" sound; it fades after a moment.
#include <cstdint>

#include "crafting/craft_refusal.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace wexo::platform {
class GameObject;
}
namespace wexo::platform::ui {
class CanvasGroup;
class Label;
}

namespace wexo::crafting {

class CraftRefusalNotice : public platform::Behaviour {
public:
    platform::Ref<platform::GameObject> notice;  // the pill, hidden between refusals
    platform::Ref<platform::ui::Label> text;
    platform::Ref<platform::ui::CanvasGroup> fade;
    float showSeconds = 2.4f;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void Show(CraftRefusal refusal, const CraftItem* item, const CraftItem* other);

private:
    uint64_t token_ = 0;
    float left_ = 0;
};

}  // namespace wexo::crafting
