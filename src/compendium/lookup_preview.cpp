#include "compendium/lookup_preview.h"

#include "combat/weapon.h"
#include "platform/core/game_object.h"
#include "platform/services/log.h"
#include "platform/ui/graphic.h"

namespace wexo::compendium {

bool LookupPreview::hasStage() const { return false; }

void LookupPreview::ShowWeapon(std::shared_ptr<combat::Weapon> weapon) {
    if (!hasStage()) {
        static bool logged = false;
        if (!logged) platform::LogInfo("Compendium preview: no test-firing stage in this build; the preview is hidden");
        logged = true;
        if (frame) frame->SetActive(false);
        return;
    }
    (void)weapon;
}

}  // namespace wexo::compendium
