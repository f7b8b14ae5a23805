#pragma once
// The seam between the compendium page and the test-firing stage: the one place that puts the stage's
// picture into the page's preview frame and tells the stage which weapon to fire.
#include <memory>

#include "platform/core/component.h"

namespace wexo::combat {
struct Weapon;
}
namespace wexo::platform {
class GameObject;
}
namespace wexo::platform::ui {
class Image;
}

namespace wexo::compendium {

class LookupPreview : public platform::Behaviour {
public:
    platform::ui::Image* picture = nullptr;  // where the stage's picture shows
    platform::GameObject* frame = nullptr;   // the preview's frame on the page

    // Loads the weapon on the stage (none: the stage stands idle). Without a stage in this build the
    // frame stays hidden rather than showing a picture that does not move.
    void ShowWeapon(std::shared_ptr<combat::Weapon> weapon);
    bool hasStage() const;
};

}  // namespace wexo::compendium
