/*
 * Holds an on/off flag that shows or hides a graphic, with radio-button behaviour for toggles
 * sharing a group. Clicks and both setters end in Set, which checks the group rule, stores the
 * flag, switches the others off and notifies last.
 */
#include "platform/ui/toggle.h"

#include "platform/core/engine.h"
#include "platform/core/game_object.h"

namespace wexo::platform::ui {

void Toggle::OnEnable() {
    Selectable::OnEnable();
    ShowGraphic();
}

void Toggle::ShowGraphic() {
    if (Graphic* g = graphic.get()) g->SetEnabled(isOn_);
}

void Toggle::SetIsOn(bool v) { Set(v, true); }
void Toggle::SetIsOnWithoutNotify(bool v) { Set(v, false); }

void Toggle::Set(bool value, bool notify) {
    // Silent changes skip this rule, so SetIsOnWithoutNotify(false) can leave the group with
    // nothing on.
    if (ToggleGroup* g = group.get(); g && !value && isOn_ && !g->allowSwitchOff && notify) {
        // The last toggle of a radio group stays on.
        bool otherOn = false;
        for (Toggle* t : g->ActiveToggles())
            if (t != this && t->isOn_) otherOn = true;
        if (!otherOn) return;
    }
    if (value == isOn_) return;
    // Stored before the others are switched off: their own Set calls look for another toggle that
    // is on and would refuse otherwise.
    isOn_ = value;
    ShowGraphic();
    if (value)
        if (ToggleGroup* g = group.get())
            for (Toggle* t : g->ActiveToggles())
                if (t != this && t->isOn_) t->Set(false, notify);
    if (notify) onValueChanged.Invoke(isOn_);
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    SetIsOn(!isOn_);
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    // Members are the toggles that name this group, found among the group object's descendants.
    for (Toggle* t : gameObject()->GetComponentsInChildren<Toggle>(true))
        if (t->group.get() == this) out.push_back(t);
    return out;
}

}  // namespace wexo::platform::ui
