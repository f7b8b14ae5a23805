/*
 * Connects the stars window to whichever rewarded-video service is installed. Start picks the
 * store id, makes sure a service exists, then registers and initializes it; results come back
 * through OnVideoFinish, which passes the bonus on to StarsEarnedManager. LoadSettings has to run
 * before Start to have an effect, because Start copies the id and test mode onward.
 */
#include "online/ad_controller.h"

#include "combat/stars_earned_manager.h"
#include "online/bonus_card.h"
#include "platform/assets/asset_store.h"
#include "platform/services/log.h"
#include "platform/services/services.h"

namespace wexo::online {

using namespace wexo::platform;

void AdController::LoadSettings() {
    auto json = AssetStore::Get().LoadJson("Online/RewardedVideo");
    if (!json || !json->is_object()) {
        LogWarning("Online/RewardedVideo.json is missing: the bonus video keeps its scene's ids");
        return;
    }
    store_id_android = json->value("store_id_android", store_id_android);
    store_id_ios = json->value("store_id_ios", store_id_ios);
    testMode = json->value("testMode", testMode);
}

void AdController::Start() {
    store_id_to_use = CurrentPlatform() == PlatformKind::IPhonePlayer ? store_id_ios : store_id_android;
    EnsureRewardedVideoService();
    service_ = InstalledRewardedVideoService();
    if (!service_) return;
    service_->AddListener(this);
    service_->Initialize(store_id_to_use, testMode);
}

void AdController::OnDestroy() {
    // The service outlives scenes; it must not call a controller that is gone.
    if (service_ && service_ == InstalledRewardedVideoService()) service_->RemoveListener(this);
    service_ = nullptr;
}

void AdController::PlayBonusStarsAd() {
    if (CurrentPlatform() == PlatformKind::WebGLPlayer) return;
    // The pointer is compared with the installed service before it is used, so one that has since
    // been replaced is never dereferenced.
    if (service_ && service_ == InstalledRewardedVideoService() && service_->IsReady(bonusStarsVideo)) {
        service_->Show(bonusStarsVideo);
        return;
    }
    LogInfo("Rewarded video is not ready at the moment! Please try again later!");
}

void AdController::OnVideoFinish(const std::string& placementId, RewardedVideoResult result) {
    switch (result) {
        case RewardedVideoResult::Skipped:
        case RewardedVideoResult::Finished:
            // A skipped video earns the same stars as a finished one. The instance is checked
            // because the video can end when no stars window exists.
            if (combat::StarsEarnedManager::instance) combat::StarsEarnedManager::instance->EarnAdStars();
            break;
        case RewardedVideoResult::Failed: LogWarning("The ad did not finish due to an error."); break;
    }
}

}  // namespace wexo::online
