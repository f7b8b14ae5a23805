#pragma once
// The stars window at the end of a level: it adds the level's stars to the record at once, shows a row
// per reason, flies one star per star from each row to the running total, and offers the bonus stars of
// the rewarded video. Closing it ends the level.
#include <string>
#include <vector>

#include "combat/stars_earned_info.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/routine.h"

namespace wexo::platform::ui {
class Button;
class Label;
}
namespace wexo::online {
class AdController;
}

namespace wexo::combat {

class StarsEarnedManager : public platform::Behaviour {
public:
    static StarsEarnedManager* instance;

    std::string starsEarnedRowTemplate;  // template names (Instantiate)
    std::string flyingStarTemplate;
    platform::Ref<platform::GameObject> starsEarnedWindow;
    platform::Ref<platform::GameObject> starsEarnedRowParent;
    platform::Ref<platform::ui::Label> totalStarsText;
    platform::Ref<platform::ui::Label> watchAdText;
    platform::Ref<online::AdController> adController;
    bool hasEarnedAdStars = false;
    int adStarsAmount = 0;
    int totalStarsEarned = 0;
    // The window's bonus button: it stops offering the bonus once the bonus has been granted.
    platform::Ref<platform::ui::Button> watchAdButton;

    // Timing of the flying stars.
    static constexpr float kRowDelayStep = 0.5f;      // each row's stars start this much after the previous row's
    static constexpr float kStarInterval = 0.22f;     // between two stars of one row
    static constexpr float kAdStarsDelay = 0.25f;
    static constexpr float kStarStep = 3.5f;          // canvas units a star flies per physics step
    static constexpr float kStarArrival = 10;         // a star this close to the total has arrived

    void EarnStarsAndOpenWindow(const std::vector<StarsEarnedInfo>& starsEarnedRowInfoList);
    void EarnAdStars();
    void StartBonusStarsAd();
    void CloseWindow();
    void CloseWindowAndWinLevel();
    void AddStarsToTotal(int nStars);
    platform::Routine SendStarsToTotal(platform::Ref<platform::GameObject> startPoint, int nStars, float startDelay);
    platform::Routine SendStarToTotal(platform::Ref<platform::GameObject> star);

    // The bonus offered for a window's rows: max(2, truncate((1 + sum of the rows) * 0.67)).
    static int AdStarsFor(const std::vector<StarsEarnedInfo>& rows);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void ShowTotal();
};

}  // namespace wexo::combat
