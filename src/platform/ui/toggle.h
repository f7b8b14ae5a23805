#pragma once
// An on/off switch: clicking flips isOn; its graphic (the check mark) shows while on. Toggles in one
// ToggleGroup act as radio buttons.
#include <vector>

#include "platform/core/multicast.h"
#include "platform/ui/selectable.h"

namespace wexo::platform::ui {

class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler {
public:
    Ref<Graphic> graphic;
    Ref<ToggleGroup> group;
    Multicast<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    void SetIsOn(bool value);
    void SetIsOnWithoutNotify(bool value);
    void OnPointerClick(PointerEventData&) override;
    void OnEnable() override;

private:
    void Set(bool value, bool notify);
    void ShowGraphic();
    bool isOn_ = false;
};

class ToggleGroup : public Component {
public:
    bool allowSwitchOff = false;
    std::vector<Toggle*> ActiveToggles() const;
};

}  // namespace wexo::platform::ui
