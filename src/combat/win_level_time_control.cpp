/*
 * Fills the win screen's label once, at start, with the active player's run time, and leaves the
 * label as it is when the scene controller, the player data or the label is absent.
 */
#include "combat/win_level_time_control.h"

#include <fmt/format.h>

#include "platform/ui/label.h"
#include "progress/player_data.h"
#include "shell/scene_controller.h"

namespace wexo::combat {

using namespace wexo::platform;

std::string WinLevelTimeControl::RunTimeText(TimeSpan d) {
    // Half a millisecond is added before the integer division, so 1.6 ms becomes 2. Rounding
    // before the split into units lets the carry travel: 59.9996 seconds reads as 1 minute and
    // 0.000 seconds.
    int64_t ms = d.ticks <= 0 ? 0 : (d.ticks + TimeSpan::kTicksPerMillisecond / 2) / TimeSpan::kTicksPerMillisecond;
    TimeSpan rounded{ms * TimeSpan::kTicksPerMillisecond};
    int days = rounded.Days(), hours = rounded.Hours(), minutes = rounded.Minutes();
    return fmt::format("It took {}{}{}{}{}{}{}.{:03} seconds.", days, days == 1 ? " day, " : " days, ", hours,
                       hours == 1 ? " hour, " : " hours, ", minutes, minutes == 1 ? " minute, and " : " minutes, and ",
                       rounded.Seconds(), rounded.Milliseconds());
}

void WinLevelTimeControl::Start() {
    if (!shell::SceneController::instance) return;
    progress::PlayerData* data = progress::PlayerData::ActiveData();
    if (!data || !winTimeText) return;
    winTimeText->SetText(RunTimeText(data->currentRunFinishTime - data->currentRunStartTime));
}

}  // namespace wexo::combat
