// The desktop's rewarded video is the game's own bonus card: a few seconds long, skippable after two,
// timed in real time, and reporting how it ended exactly once.
#include <gtest/gtest.h>

#include <filesystem>

#include "online/bonus_card.h"
#include "platform/assets/asset_store.h"
#include "platform/core/engine.h"
#include "platform/services/log.h"
#include "platform/ui/button.h"

using namespace wexo;
using namespace wexo::platform;

namespace {

// Runs the bonus card in a bare engine, advancing it by fixed steps of 1/60 second, and records
// what it reports to a listener. Show puts up the card, ticks move it on, and the end arrives as
// one result: finished, skipped or failed. Starts are counted and results kept in a list, so a
// repeated report is noticed as well as a wrong one.
struct Results : RewardedVideoListener {
    std::vector<RewardedVideoResult> finished;
    int started = 0;
    void OnVideoStart(const std::string&) override { ++started; }
    void OnVideoFinish(const std::string&, RewardedVideoResult r) override { finished.push_back(r); }
};

// TearDown destroys the scene before the service, because a card torn down while running still
// reports through it. The service is then released while results, its listener, exists.
class BonusCardTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetLogQuiet(true);
        AssetStore::Get().SetRoots({std::filesystem::path(WEXO_BUILD_DIR) / "assets"});
        engine.scenes.LoadPersistentScene("Card", [](Scene&) {});
        service = std::make_unique<online::BonusCardService>();
        service->AddListener(&results);
        service->Initialize("wexo-bonus-card", false);
    }
    void TearDown() override {
        engine.DestroyAll();
        service.reset();
    }
    // Runs s x 60 ticks, with the fraction cut off: 0.5 s is 30 ticks. The time scale is set anew
    // on each call and returns to 1 by default.
    void Seconds(float s, float timeScale = 1) {
        engine.time.timeScale = timeScale;
        for (int i = 0; i < static_cast<int>(s * 60); ++i) engine.Tick(1.0f / 60);
    }
    // Null when no card is up. During a card the button exists from the start but is inactive
    // until it may be used.
    GameObject* SkipButton() const { return service->card() ? service->card()->skipButton.get() : nullptr; }
    Engine engine;
    std::unique_ptr<online::BonusCardService> service;
    Results results;
};

}  // namespace

TEST_F(BonusCardTest, RunsToItsEndAndReportsFinished) {
    ASSERT_TRUE(service->IsReady("BonusStarsVideo"));
    service->Show("BonusStarsVideo");
    EXPECT_EQ(results.started, 1);
    EXPECT_FALSE(service->IsReady("BonusStarsVideo")) << "one card at a time";
    ASSERT_NE(SkipButton(), nullptr);
    EXPECT_FALSE(SkipButton()->activeSelf());
    Seconds(1.9f, 0);  // a paused game does not hold the card
    EXPECT_FALSE(SkipButton()->activeSelf());
    // 1.9 s at time scale 0 plus 0.2 s make 2.1 s, past the two-second mark only if the paused
    // part counted.
    Seconds(0.2f);
    EXPECT_TRUE(SkipButton()->activeSelf()) << "the skip control comes after two seconds";
    EXPECT_TRUE(results.finished.empty());
    // Brings the total to 5.1 s, beyond the card's end.
    Seconds(3);
    EXPECT_EQ(results.finished, (std::vector{RewardedVideoResult::Finished}));
    EXPECT_EQ(service->card(), nullptr);
    EXPECT_TRUE(service->IsReady("BonusStarsVideo"));
}

TEST_F(BonusCardTest, TheSkipControlReportsSkippedOnlyOnceItIsShown) {
    service->Show("BonusStarsVideo");
    Seconds(0.5f);
    // The early call is dropped, not remembered: at 0.6 s there is no result, and at 2.2 s the
    // card is still up to be skipped.
    service->card()->Skip();  // too early: the control is not there yet
    Seconds(0.1f);
    EXPECT_TRUE(results.finished.empty());
    Seconds(1.6f);
    ASSERT_TRUE(SkipButton()->activeSelf());
    SkipButton()->GetComponent<ui::Button>()->Press();
    Seconds(0.1f);
    EXPECT_EQ(results.finished, (std::vector{RewardedVideoResult::Skipped}));
    // Runs past the point where the card would have ended by itself, to catch a second report.
    Seconds(5);
    EXPECT_EQ(results.finished.size(), 1u);
}

TEST_F(BonusCardTest, ACardTornDownWithItsSceneReportsFailed) {
    service->Show("BonusStarsVideo");
    Seconds(1);
    engine.DestroyAll();
    EXPECT_EQ(results.finished, (std::vector{RewardedVideoResult::Failed}));
}

TEST_F(BonusCardTest, AServiceThatIsNotStartedShowsNothing) {
    online::BonusCardService cold;
    Results coldResults;
    cold.AddListener(&coldResults);
    EXPECT_FALSE(cold.IsReady("BonusStarsVideo"));
    // The failure is reported within Show, without a tick, so a caller waiting for a result gets
    // one.
    cold.Show("BonusStarsVideo");
    EXPECT_EQ(cold.card(), nullptr);
    EXPECT_EQ(coldResults.finished, (std::vector{RewardedVideoResult::Failed}));
}
