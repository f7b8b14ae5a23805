#pragma once
// One status effect's little box under an enemy's health bar: the effect's picture, and behind it a timer
// image whose fill shows the time left. Spawned from the template "StatusEffectBox".
#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace wexo::platform {
class GameObject;
}
namespace wexo::platform::ui {
class Image;
}

namespace wexo::combat {

inline constexpr const char* kStatusEffectBoxTemplate = "StatusEffectBox";

class StatusEffectBoxManager : public platform::Behaviour {
public:
    platform::Ref<platform::GameObject> statusEffectBox;
    platform::Ref<platform::ui::Image> statusEffectBoxImg;        // filled by the time left
    platform::Ref<platform::ui::Image> statusEffectIndicatorImg;  // the effect's picture

    // The box and its picture at unit scale (a copy placed under a mirrored enemy keeps its own size).
    void SetLocalScale();
};

// Registers the "StatusEffectBox" template with the current engine (again only if missing).
void RegisterStatusEffectBoxTemplate();

}  // namespace wexo::combat
