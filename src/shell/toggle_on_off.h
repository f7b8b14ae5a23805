#pragma once
// Shows its object only on the platforms whose flag is set (e.g. a quit button on desktops only).
#include "platform/core/component.h"
#include "platform/services/services.h"

namespace wexo::shell {

class ToggleOnOff : public platform::Behaviour {
public:
    bool android = false;
    bool ios = false;
    bool webgl = false;
    bool editor = false;
    bool standalone = false;

    void Start() override;
    bool ShownOn(platform::PlatformKind kind) const;
};

}  // namespace wexo::shell
