#pragma once
// On the store window: tells the store when the window is shown (a fresh visit) and hidden (after a
// purchase the save is uploaded then).
#include "platform/core/component.h"
#include "platform/core/multicast.h"

namespace wexo::store {

class StoreEnableDisable : public platform::Behaviour {
public:
    // After the window is hidden (the screen behind it shows what the store changed, such as the stars).
    platform::Multicast<> onHidden;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace wexo::store
