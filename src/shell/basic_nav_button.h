#pragma once
// A control's action that switches scenes with the scene controller's fade.
#include <string>

#include "platform/core/component.h"

namespace wexo::shell {

class BasicNavButton : public platform::Behaviour {
public:
    void GoToScene(const std::string& sceneName);
};

}  // namespace wexo::shell
