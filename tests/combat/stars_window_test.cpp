// The stars window and its bonus: the offer, the flying stars counting up, the bonus granted once
// however often it is reported, and the bonus video's controller on every kind of service.
#include <gtest/gtest.h>

#include "combat/fight_manager.h"
#include "combat/stars_earned_manager.h"
#include "crafting/game_configs.h"
#include "online/ad_controller.h"
#include "platform/services/rewarded_video.h"
#include "platform/services/services.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "progress/story_level_pack.h"
#include "../shell/main_menu_test_support.h"

using namespace wexo;
using combat::StarsEarnedInfo;
using combat::StarsEarnedManager;
using platform::RewardedVideoResult;

namespace {

// Copied into a std::string so that the expected label texts can be joined with +, as in "13" +
// Star().
std::string Star() { return std::string(crafting::GameConfigs::StarIconString); }

// A service whose videos are always ready and end as the test says.
class ScriptedVideos : public platform::RewardedVideoService {
public:
    // The arguments are only kept, so a test can read which id and mode the game passed while it
    // booted.
    void Initialize(const std::string& id, bool test) override { gameId = id, testMode = test; }
    bool IsReady(const std::string&) const override { return true; }
    void Show(const std::string& placement) override { shown.push_back(placement); }
    // Reports for the placement shown last, or for an empty one when nothing was shown. It leaves
    // the list alone, so one video can be made to end several times.
    void End(RewardedVideoResult r) { NotifyFinish(shown.empty() ? "" : shown.back(), r); }
    std::vector<std::string> shown;
    std::string gameId;
    bool testMode = true;
};

// The scripted service is installed before any scene boots, because the fight's controller
// initializes the service during the boot. Tests that need another platform or service therefore
// make the change before BootFight.
class StarsWindowTest : public menutest::BootedGame {
protected:
    void SetUp() override {
        BootedGame::SetUp();
        auto videos = std::make_unique<ScriptedVideos>();
        // Taken before the move, which leaves the unique_ptr null. The pointer does not own the
        // service, so it must not be used once that service is uninstalled.
        videos_ = videos.get();
        platform::InstallRewardedVideoService(std::move(videos));
    }
    // The game is torn down while its service is still installed. The service and the platform
    // override are reset afterwards, so neither reaches the next test.
    void TearDown() override {
        BootedGame::TearDown();
        platform::UninstallRewardedVideoService();
        platform::ClearPlatformOverride();
    }
    // Starts at 10 stars, the base of the totals expected below: one row of 1 star makes 11, and
    // its bonus of 2 makes 13.
    void BootFight() {
        progress::PlayerData data;
        data.runIsActive = true;
        data.currentStoryLevelPackId = std::string(progress::StoryLevelPack::Chapter1Id);
        data.currentStoryLevelIndex = 0;
        data.starsEarned = 10;
        Boot(data, "FightScene");
        ASSERT_NE(StarsEarnedManager::instance, nullptr);
    }
    StarsEarnedManager& stars() { return *StarsEarnedManager::instance; }
    // A missing label yields a text such as "(no WatchAdText)", so the comparison fails with the
    // name in its message instead of dereferencing null.
    std::string TextOf(const std::string& name) const {
        auto* label = FindComponent<platform::ui::Label>(name);
        return label ? label->text : "(no " + name + ")";
    }
    ScriptedVideos* videos_ = nullptr;
};

}  // namespace

// The expected offers match two thirds of the summed stars, rounded up: 4 stars give 2.67 and so
// 3, 5 give 3.33 and so 4, and 18 give exactly 12. A single star would come to 1 and is raised to
// the minimum of 2.
TEST_F(StarsWindowTest, TheOfferIsTwoThirdsOfTheRowsPlusOneAndAtLeastTwo) {
    struct Case {
        std::vector<int> rows;
        int offer;
    };
    for (const Case& c : {Case{{3, 1}, 3}, Case{{1}, 2}, Case{{2, 1, 1, 1}, 4}, Case{{10, 4, 2, 2}, 12}}) {
        std::vector<StarsEarnedInfo> rows;
        for (int n : c.rows) rows.push_back({n, "a reason"});
        EXPECT_EQ(StarsEarnedManager::AdStarsFor(rows), c.offer);
    }
    BootFight();
    stars().EarnStarsAndOpenWindow({{3, "Finished the level!"}, {1, "Never got hit!"}});
    EXPECT_EQ(stars().adStarsAmount, 3);
    EXPECT_EQ(TextOf("WatchAdText"), "Watch Ad! (+3" + Star() + "!)");
    // The record is credited as soon as the window opens, before any star has flown: 10 + 3 + 1 =
    // 14. The offered 3 are not part of it.
    EXPECT_EQ(record().starsEarned, 14);
}

// The manager's totalStarsEarned is the displayed count and lags behind the record. It stays at 10
// when the window opens and reaches 10 + 2 + 1 = 13 only through arriving stars.
TEST_F(StarsWindowTest, RowsShowTheirStarsAndTheTotalCountsUpAsTheStarsArrive) {
    BootFight();
    EXPECT_EQ(TextOf("TotalStarsText"), "10" + Star());
    stars().EarnStarsAndOpenWindow({{2, "Beat \"X\" for the first time!"}, {1, "Finished the level!"}});
    auto* rows = Find("StarsEarnedRows");
    ASSERT_NE(rows, nullptr);
    ASSERT_EQ(rows->childCount(), 2);
    EXPECT_EQ(rows->GetChild(0)->Find("StarAmountText")->GetComponent<platform::ui::Label>()->text, "2" + Star());
    EXPECT_EQ(rows->GetChild(1)->Find("StarEarnedReasonText")->GetComponent<platform::ui::Label>()->text,
              "Finished the level!");
    // Nothing flies before half a second; then the first row's stars, then the second's.
    Tick(25);
    EXPECT_EQ(stars().totalStarsEarned, 10);
    int seen = 10;
    // The limit of 400 ticks turns a count that gets stuck into a failed check below instead of an
    // endless loop.
    for (int i = 0; i < 400 && stars().totalStarsEarned < 13; ++i) {
        Tick();
        // Compared with the value after the previous tick, so two stars landing in the same tick
        // would fail here.
        EXPECT_LE(stars().totalStarsEarned, seen + 1) << "one star at a time";
        seen = stars().totalStarsEarned;
    }
    EXPECT_EQ(stars().totalStarsEarned, 13);
    EXPECT_EQ(TextOf("TotalStarsText"), "13" + Star());
    EXPECT_EQ(Find("FlyingStar"), nullptr) << "every star that arrived is gone";

    // A second window replaces the rows of the first.
    stars().EarnStarsAndOpenWindow({{1, "Finished the level!"}});
    // The rows are counted a tick after the call, which gives the removal of the old ones time to
    // take effect.
    Tick();
    EXPECT_EQ(rows->childCount(), 1);
}

// The record goes from 10 to 11 with the row and to 13 with the bonus. Two more attempts must
// leave it at 13.
TEST_F(StarsWindowTest, TheBonusIsGrantedOnceHoweverOftenTheVideoEnds) {
    BootFight();
    stars().EarnStarsAndOpenWindow({{1, "Finished the level!"}});  // offer 2
    EXPECT_EQ(record().starsEarned, 11);
    auto* watch = FindComponent<platform::ui::Button>("WatchAdButton");
    ASSERT_NE(watch, nullptr);
    watch->Press();
    ASSERT_EQ(videos_->shown, (std::vector<std::string>{"BonusStarsVideo"}));
    videos_->End(RewardedVideoResult::Skipped);  // a skipped video pays like a finished one
    EXPECT_EQ(record().starsEarned, 13);
    EXPECT_FALSE(watch->interactable) << "the offer is used up";
    // The same placement ends a second time with another result. The direct call after it bypasses
    // the video service, so the manager's own once-only rule is tested as well.
    videos_->End(RewardedVideoResult::Finished);
    stars().EarnAdStars();
    EXPECT_EQ(record().starsEarned, 13);
    // Long enough for the row's star and both bonus stars to land, after which the displayed total
    // has caught up with the record.
    Tick(600);
    EXPECT_EQ(stars().totalStarsEarned, 13) << "the bonus stars fly to the total too";
}

// Only the row's star counts, 10 + 1 = 11. The earned flag stays false, so a failure does not use
// up the offer.
TEST_F(StarsWindowTest, AFailedVideoGrantsNothing) {
    BootFight();
    stars().EarnStarsAndOpenWindow({{1, "Finished the level!"}});
    stars().StartBonusStarsAd();
    videos_->End(RewardedVideoResult::Failed);
    EXPECT_EQ(record().starsEarned, 11);
    EXPECT_FALSE(stars().hasEarnedAdStars);
    EXPECT_NE(platform::LogHistory().find("The ad did not finish due to an error."), std::string::npos);
}

TEST_F(StarsWindowTest, TheControllerStartsTheServiceWithThePlatformsId) {
    // Must come before the boot, since the controller has already chosen its id and initialized
    // the service when BootFight returns.
    platform::SetPlatformOverride(platform::PlatformKind::IPhonePlayer);
    BootFight();
    auto* ads = stars().adController.get();
    ASSERT_NE(ads, nullptr);
    EXPECT_EQ(ads->store_id_to_use, ads->store_id_ios);
    EXPECT_EQ(videos_->gameId, ads->store_id_ios);
    // The fake starts with testMode true, so false here can only come from the Initialize call.
    EXPECT_FALSE(videos_->testMode);
}

// The scripted service reports itself ready even here, so the empty list shows that the game
// itself declines to ask for a video.
TEST_F(StarsWindowTest, InTheBrowserTheBonusControlDoesNothing) {
    platform::SetPlatformOverride(platform::PlatformKind::WebGLPlayer);
    BootFight();
    stars().EarnStarsAndOpenWindow({{1, "Finished the level!"}});
    stars().StartBonusStarsAd();
    EXPECT_TRUE(videos_->shown.empty());
    EXPECT_EQ(record().starsEarned, 11);
}

TEST_F(StarsWindowTest, AServiceWithoutVideosOnlyLogs) {
    // The service from SetUp is replaced before the boot, so the controller initializes the
    // unavailable one. From here on videos_ is not used.
    platform::UninstallRewardedVideoService();
    auto none = std::make_unique<platform::UnavailableRewardedVideoService>();
    auto* unavailable = none.get();
    platform::InstallRewardedVideoService(std::move(none));
    BootFight();
    EXPECT_TRUE(unavailable->initialized);
    stars().EarnStarsAndOpenWindow({{1, "Finished the level!"}});
    stars().StartBonusStarsAd();
    // No call to Show at all: readiness is asked first, and a negative answer ends in the log line
    // checked next.
    EXPECT_EQ(unavailable->shows, 0);
    EXPECT_NE(platform::LogHistory().find("Rewarded video is not ready at the moment! Please try again later!"),
              std::string::npos);
    EXPECT_EQ(record().starsEarned, 11);
}

// With no rows the same call moves the fight on to EndingLevel, without waiting for a window to be
// closed. The craft scene then follows by itself.
TEST_F(StarsWindowTest, AnEmptyListEndsTheLevelWithoutAWindow) {
    BootFight();
    stars().EarnStarsAndOpenWindow({});
    EXPECT_FALSE(Find("StarsEarnedWindow")->activeSelf());
    EXPECT_EQ(combat::FightManager::instance->fightState, combat::FightState::EndingLevel);
    ASSERT_TRUE(RunUntilScene("CraftScene"));
}
