#pragma once
// The final win screen's line about how long the chapter's run took.
#include <string>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/services/clock.h"

namespace wexo::platform::ui {
class Label;
}

namespace wexo::combat {

class WinLevelTimeControl : public platform::Behaviour {
public:
    platform::Ref<platform::ui::Label> winTimeText;

    void Start() override;

    // "It took 0 days, 0 hours, 2 minutes, and 5.007 seconds." for a run of that length, rounded to whole
    // milliseconds. Milliseconds keep their three digits (5.007 is not 5.7); a negative span (a clock
    // set back during the run) reads as no time at all.
    static std::string RunTimeText(platform::TimeSpan runTime);
};

}  // namespace wexo::combat
