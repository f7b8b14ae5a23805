#pragma once
// The stars window's bonus video: starts the rewarded-video service when the fight scene starts, shows
// the bonus-stars video on request and, when it ends watched or skipped, asks the stars window for the
// bonus. Which service plays the video is platform/services/rewarded_video.h's business.
#include <string>

#include "platform/core/component.h"
#include "platform/services/rewarded_video.h"

namespace wexo::online {

class AdController : public platform::Behaviour, public platform::RewardedVideoListener {
public:
    std::string store_id_android;  // the service's game id everywhere but on iPhone-class devices (a setting)
    std::string store_id_ios;      // the id on iPhone-class devices (a setting)
    std::string store_id_to_use;   // chosen at start
    std::string bonusStarsVideo = "BonusStarsVideo";
    bool testMode = false;

    // The stars window's bonus action.
    void PlayBonusStarsAd();

    void Start() override;
    void OnDestroy() override;
    void OnVideoFinish(const std::string& placementId, platform::RewardedVideoResult result) override;

    // The ids and test mode from Online/RewardedVideo.json (kept as they are when it is missing).
    void LoadSettings();

private:
    platform::RewardedVideoService* service_ = nullptr;  // the one it registered with
};

}  // namespace wexo::online
