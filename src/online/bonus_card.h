#pragma once
// The desktop provider of rewarded videos: instead of an advertisement, the game's own short bonus card
// (a thank-you with a tip, a few seconds long, with a skip control after two seconds). It reports
// Finished when it runs to its end and Skipped when the player skips; a card torn down by a scene change
// reports Failed. The card's timing is real time, so a paused game does not hold it.
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/services/rewarded_video.h"

namespace wexo::platform::ui {
class Image;
class Label;
}

namespace wexo::online {

class BonusCard;

// The card's authored values (Online/BonusCard.json).
struct BonusCardSettings {
    float seconds = 5;
    float skipAfterSeconds = 2;
    std::string title = "Bonus stars!";
    std::vector<std::string> tips;
    static BonusCardSettings Load();
};

class BonusCardService : public platform::RewardedVideoService {
public:
    BonusCardService();
    ~BonusCardService() override;
    void Initialize(const std::string& gameId, bool testMode) override;
    bool IsReady(const std::string& placementId) const override;
    // Opens the card over everything in the active scene.
    void Show(const std::string& placementId) override;

    BonusCard* card() const { return card_.get(); }

private:
    friend class BonusCard;
    void CardEnded(BonusCard* card, platform::RewardedVideoResult result);
    BonusCardSettings settings_;
    bool initialized_ = false;
    platform::Ref<BonusCard> card_;
};

class BonusCard : public platform::Behaviour {
public:
    // Set by the service when it builds the card.
    platform::Ref<platform::GameObject> skipButton;
    platform::Ref<platform::ui::Image> progressFill;
    platform::Ref<platform::ui::Label> countdownText;
    float seconds = 5, skipAfterSeconds = 2;
    std::string placementId;

    void Update() override;
    void OnDestroy() override;
    void Skip();
    float elapsed() const { return elapsed_; }

private:
    friend class BonusCardService;
    void End(platform::RewardedVideoResult result);
    BonusCardService* service_ = nullptr;
    float elapsed_ = 0;
    bool ended_ = false;
};

// Installs the bonus card as the game's rewarded-video service unless one is installed (tests install
// their own first).
void EnsureRewardedVideoService();

}  // namespace wexo::online
