#pragma once
// The seam between the compendium page and the test-firing stage: the one place that puts the stage's
// picture into the page's preview frame and tells the stage which weapon to fire. The stage runs only
// while the frame is on screen.
#include <memory>

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace wexo::combat {
class MiniFightManager;
struct Weapon;
}
namespace wexo::platform {
class GameObject;
}

namespace wexo::compendium {

class LookupPreview : public platform::Behaviour {
public:
    platform::Ref<combat::MiniFightManager> stage;  // the stage's manager
    platform::Ref<platform::GameObject> stageRoot;  // the stage itself, away from the screen

    // Builds a test-firing stage in the scene being built and shows its picture filling `pictureArea`;
    // the behaviour goes on `frame`, whose being on screen switches the stage on and off.
    static LookupPreview* AddTo(platform::GameObject* frame, platform::GameObject* pictureArea);

    // The stage fires this weapon to the right; none (an item that is no weapon) leaves it idle.
    void ShowWeapon(std::shared_ptr<combat::Weapon> weapon);

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace wexo::compendium
