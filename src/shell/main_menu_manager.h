#pragma once
// The main menu: the player's standing (discoveries, favourite item, chapter progress or best time,
// stars, version), a new or continued story run, the item creator, two options and two one-time messages.
// Everything shown is read from the active record when the menu starts.
#include <functional>
#include <memory>
#include <string>

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace wexo::platform {
class GameObject;
}
namespace wexo::platform::ui {
class Image;
class Label;
class Toggle;
}
namespace wexo::progress {
struct StoryLevelPack;
class PlayerData;
}

namespace wexo::shell {

class MainMenuManager : public platform::Behaviour {
public:
    static MainMenuManager* instance;
    static constexpr const char* starIconString = "<sprite=\"Star\" index=0>";

    platform::Ref<platform::ui::Image> favItemImage;
    platform::Ref<platform::ui::Label> discoveredItemsText;
    platform::Ref<platform::ui::Label> highScoreLevelText;
    platform::Ref<platform::GameObject> highScoreWindow;
    platform::Ref<platform::ui::Label> bestTimeText;
    platform::Ref<platform::GameObject> bestTimeWindow;
    platform::Ref<platform::ui::Label> starsEarnedText;
    platform::Ref<platform::ui::Label> versionText;
    platform::Ref<platform::GameObject> aboutUsPopUp;
    platform::Ref<platform::GameObject> playButton;
    platform::Ref<platform::GameObject> continueButton;
    platform::Ref<platform::GameObject> introCgWindow;
    platform::Ref<platform::ui::Toggle> tutorialSkipButton;
    platform::Ref<platform::ui::Toggle> speedrunTimerToggle;
    platform::Ref<platform::GameObject> skipTutorialMessageWindow;
    platform::Ref<platform::GameObject> checkShopMessageWindow;
    platform::Ref<platform::ui::Label> checkShopMessageText;  // says how many stars there are to spend

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Control actions.
    void ContinueRun();
    void StartNewRun(const progress::StoryLevelPack* levelPack);
    bool CheckMessages();
    void OpenPopUp(platform::GameObject* popUp);
    void ClosePopUp(platform::GameObject* popUp);
    void ToggleTutorial(bool enabled);
    void ToggleSpeedrunTimer(bool enabled);
    void MoveToItemCreatorScene();
    void OpenURL(const std::string& url);

    // Shows the record's standing again (after the store spent stars), when there is a record.
    void ShowStanding();

    // The best run time: "{0:D2}D:{1:D2}H:{2:D2}M" with a whole day, "{0:D2}H:{1:D2}M:{2:D2}S" with a whole
    // hour, else "{0:D2}M:{1:D2}.{2:D2}S" with milliseconds. "--" for a time no run could have taken.
    static std::string FormatBestTime(float seconds);

private:
    void ShowStanding(progress::PlayerData& data);
};

}  // namespace wexo::shell
