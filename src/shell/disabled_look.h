#pragma once
// Makes a button that cannot be pressed look it: its caption fades and its card turns a flat grey, and both
// come back when it can be pressed again. Follows the button's interactable state every frame.
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"

namespace wexo::platform::ui {
class Button;
class Image;
class Label;
}

namespace wexo::shell {

class DisabledLook : public platform::Behaviour {
public:
    platform::Ref<platform::ui::Button> button;
    platform::Ref<platform::ui::Label> caption;
    platform::Ref<platform::ui::Image> card;

    void Start() override;
    void LateUpdate() override;
    bool showsDisabled() const { return shownDisabled_; }

private:
    void Show(bool disabled);
    bool shownDisabled_ = false;
    bool started_ = false;
    platform::Color captionColor_, cardColor_;
};

}  // namespace wexo::shell
