#pragma once
// One row of the stars window: how many stars, and why.
#include "combat/stars_earned_info.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace wexo::platform::ui {
class Label;
}

namespace wexo::combat {

class StarsEarnedRowManager : public platform::Behaviour {
public:
    platform::Ref<platform::ui::Label> starAmountText;
    platform::Ref<platform::ui::Label> starEarnedReasonText;

    void UpdateRowInfo(const StarsEarnedInfo& info);
};

}  // namespace wexo::combat
