#pragma once
// The outside rewarded-video service: a short video a player may watch for a reward. The game talks to
// this interface only. The desktop provider is the game's own bonus card (online/bonus_card.h); the
// test double below is never ready. Nothing here waits: Show returns at once, and the result reaches
// the listeners when the video ends.
#include <memory>
#include <string>
#include <vector>

namespace wexo::platform {

// How a shown video ended, as the service reports it.
enum class RewardedVideoResult { Failed = 0, Skipped = 1, Finished = 2 };
const char* RewardedVideoResultName(RewardedVideoResult result);

class RewardedVideoListener {
public:
    virtual ~RewardedVideoListener() = default;
    virtual void OnVideoReady(const std::string& placementId) {}
    virtual void OnVideoError(const std::string& message) {}
    virtual void OnVideoStart(const std::string& placementId) {}
    virtual void OnVideoFinish(const std::string& placementId, RewardedVideoResult result) = 0;
};

class RewardedVideoService {
public:
    virtual ~RewardedVideoService() = default;
    virtual void Initialize(const std::string& gameId, bool testMode) = 0;
    virtual bool IsReady(const std::string& placementId) const = 0;
    virtual void Show(const std::string& placementId) = 0;

    void AddListener(RewardedVideoListener* listener);
    void RemoveListener(RewardedVideoListener* listener);

protected:
    // Tells every listener, on a copy of the list: a listener may remove itself while being told.
    void NotifyFinish(const std::string& placementId, RewardedVideoResult result);
    void NotifyStart(const std::string& placementId);
    void NotifyError(const std::string& message);

private:
    std::vector<RewardedVideoListener*> listeners_;
};

// A service that has no videos: never ready, and a video shown anyway fails at once.
class UnavailableRewardedVideoService : public RewardedVideoService {
public:
    void Initialize(const std::string& gameId, bool testMode) override { initialized = true; }
    bool IsReady(const std::string&) const override { return false; }
    void Show(const std::string& placementId) override;
    bool initialized = false;
    int shows = 0;
};

// The service the game uses; null until installed.
RewardedVideoService* InstalledRewardedVideoService();
void InstallRewardedVideoService(std::unique_ptr<RewardedVideoService> service);
void UninstallRewardedVideoService();

}  // namespace wexo::platform
