/*
 * Holds the listener list and the one installed service for rewarded videos. A provider derived
 * from RewardedVideoService reports through the Notify methods, which pass the event to the
 * listeners in the order they were added.
 */
#include "platform/services/rewarded_video.h"

#include <algorithm>

namespace wexo::platform {

namespace {
std::unique_ptr<RewardedVideoService>& Installed() {
    static std::unique_ptr<RewardedVideoService> service;
    return service;
}
}  // namespace

const char* RewardedVideoResultName(RewardedVideoResult result) {
    switch (result) {
        case RewardedVideoResult::Failed: return "Failed";
        case RewardedVideoResult::Skipped: return "Skipped";
        case RewardedVideoResult::Finished: return "Finished";
    }
    return "Unknown";
}

void RewardedVideoService::AddListener(RewardedVideoListener* listener) {
    // Null and duplicates are ignored, so a listener added twice still gets one call per event.
    // The pointers are not owned; a listener must be removed before it is destroyed.
    if (listener && std::find(listeners_.begin(), listeners_.end(), listener) == listeners_.end())
        listeners_.push_back(listener);
}

void RewardedVideoService::RemoveListener(RewardedVideoListener* listener) { std::erase(listeners_, listener); }

void RewardedVideoService::NotifyFinish(const std::string& placementId, RewardedVideoResult result) {
    // The second search skips a listener that an earlier one removed during this round and that
    // may already be destroyed; one added meanwhile is not told of this event.
    for (RewardedVideoListener* l : std::vector(listeners_))
        if (std::find(listeners_.begin(), listeners_.end(), l) != listeners_.end()) l->OnVideoFinish(placementId, result);
}

void RewardedVideoService::NotifyStart(const std::string& placementId) {
    for (RewardedVideoListener* l : std::vector(listeners_))
        if (std::find(listeners_.begin(), listeners_.end(), l) != listeners_.end()) l->OnVideoStart(placementId);
}

void RewardedVideoService::NotifyError(const std::string& message) {
    for (RewardedVideoListener* l : std::vector(listeners_))
        if (std::find(listeners_.begin(), listeners_.end(), l) != listeners_.end()) l->OnVideoError(message);
}

void UnavailableRewardedVideoService::Show(const std::string& placementId) {
    ++shows;
    // Both calls happen before Show returns, the error first, so a listener waiting for the finish
    // still gets one.
    NotifyError("No rewarded videos on this device");
    NotifyFinish(placementId, RewardedVideoResult::Failed);
}

RewardedVideoService* InstalledRewardedVideoService() { return Installed().get(); }
// Replacing a service destroys the old one with its listener list, so listeners must be added
// again and older pointers dropped.
void InstallRewardedVideoService(std::unique_ptr<RewardedVideoService> service) { Installed() = std::move(service); }
void UninstallRewardedVideoService() { Installed().reset(); }

}  // namespace wexo::platform
