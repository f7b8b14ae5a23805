/*
 * Fills a row's two labels from a StarsEarnedInfo, the amount followed by the star icon string; a
 * label that is not set is skipped.
 */
#include "combat/stars_earned_row_manager.h"

#include <string>

#include "crafting/game_configs.h"
#include "platform/ui/label.h"

namespace wexo::combat {

void StarsEarnedRowManager::UpdateRowInfo(const StarsEarnedInfo& info) {
    if (starAmountText) starAmountText->SetText(std::to_string(info.starsEarned) + std::string(crafting::GameConfigs::StarIconString));
    if (starEarnedReasonText) starEarnedReasonText->SetText(info.reason);
}

}  // namespace wexo::combat
