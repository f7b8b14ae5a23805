#pragma once
// Typing while a long dropdown is open picks the first option whose text starts with what was typed
// (letters typed within a second add up, case does not matter) and closes the list.
#include <string>

#include "platform/core/component.h"

namespace wexo::platform::ui {

class Dropdown;

class DropdownTypeAhead : public Behaviour {
public:
    Dropdown* dropdown = nullptr;  // the one on the same object when not set
    float resetSeconds = 1;

    void Awake() override;
    void Update() override;
    // The first option starting with `prefix` (case-insensitive), or -1.
    int Find(const std::string& prefix) const;

private:
    std::string typed_;
    double lastTyped_ = -1e9;
};

}  // namespace wexo::platform::ui
