/*
 * Plays a timed card in place of a video and reports its outcome to the rewarded-video listeners.
 * Show builds the window, hands its widgets and time limits to a BonusCard and remembers that
 * card, which blocks a second one. The card then counts real time in Update until it runs out, is
 * skipped or is destroyed, and each of these paths goes through CardEnded, which frees the slot
 * and notifies. Card and service point at each other, so whichever goes first must leave the other
 * without a dangling pointer; the card's ended_ flag keeps the result to one per card.
 */
#include "online/bonus_card.h"

#include <algorithm>
#include <cmath>

#include "platform/assets/asset_store.h"
#include "platform/audio/audio_system.h"
#include "platform/core/engine.h"
#include "platform/core/random.h"
#include "platform/services/log.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/label.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/theme.h"
#include "shell/main_menu_widgets.h"

namespace wexo::online {

using namespace wexo::platform;
namespace theme = platform::ui::theme;
namespace widgets = shell::widgets;
using ui::TextAnchor;

namespace {

constexpr int kBonusCardSorting = 900;  // over every gameplay window, below the scene fader

// Twinkling: a star that grows and shrinks on its own beat, in real time.
class Twinkle : public Behaviour {
public:
    // The scale swings between 0.85 and 1.15. At speed 3 a full beat takes about 2.1 seconds (2π /
    // 3), and phase shifts where in the beat a star starts.
    float phase = 0, speed = 3;
    void Update() override {
        t_ += Engine::Get().time.unscaledDeltaTime;
        float s = 1 + 0.15f * std::sin(t_ * speed + phase);
        gameObject()->localScale = {s, s};
    }

private:
    float t_ = 0;
};

}  // namespace

// Falls back value by value: a missing or wrongly typed entry keeps its default while the others
// are still read, and tips that are not strings are dropped.
BonusCardSettings BonusCardSettings::Load() {
    BonusCardSettings s;
    auto json = AssetStore::Get().LoadJson("Online/BonusCard");
    if (!json || !json->is_object()) {
        LogWarning("Online/BonusCard.json is missing or not an object: the bonus card uses its defaults");
        return s;
    }
    // Numbers outside the range are pulled to its nearest end, so a "seconds" of 100 becomes 30;
    // the fallback itself is not clamped.
    auto number = [&](const char* key, float fallback, float lo, float hi) {
        auto it = json->find(key);
        return it != json->end() && it->is_number() ? std::clamp(it->get<float>(), lo, hi) : fallback;
    };
    s.seconds = number("seconds", s.seconds, 1, 30);
    // Capped by the card's length, so seconds must be read first. With seconds 3 and
    // skipAfterSeconds 10 the result is 3, and with seconds 1 the default of 2 becomes 1.
    s.skipAfterSeconds = std::min(number("skipAfterSeconds", s.skipAfterSeconds, 0, 30), s.seconds);
    if (auto it = json->find("title"); it != json->end() && it->is_string()) s.title = it->get<std::string>();
    if (auto it = json->find("tips"); it != json->end() && it->is_array())
        for (auto& tip : *it)
            if (tip.is_string()) s.tips.push_back(tip.get<std::string>());
    return s;
}

// --- the service ----------------------------------------------------------------------------------------

BonusCardService::BonusCardService() : settings_(BonusCardSettings::Load()) {}

BonusCardService::~BonusCardService() {
    // A card still on screen can outlive the service; without this its End or OnDestroy would call
    // into a destroyed object.
    if (BonusCard* card = card_.get()) card->service_ = nullptr;
}

void BonusCardService::Initialize(const std::string& gameId, bool testMode) {
    initialized_ = true;
    LogInfo("Bonus card ready (game id " + gameId + (testMode ? ", test mode)" : ")"));
}

// Ready means initialized and no card showing. The placement plays no part, since one card serves
// them all.
bool BonusCardService::IsReady(const std::string&) const { return initialized_ && !card_.get(); }

void BonusCardService::Show(const std::string& placementId) {
    // A refused request still gets a finish result, so a listener waiting for the end of the video
    // is not left hanging.
    if (!IsReady(placementId)) {
        NotifyError("The bonus card is not ready");
        NotifyFinish(placementId, RewardedVideoResult::Failed);
        return;
    }
    Engine::BuildScope build;
    auto* root = GameObject::Create("BonusCard");
    root->AddComponent<ui::Canvas>()->sorting = kBonusCardSorting;
    auto* window = widgets::Modal(root, "BonusCardWindow", {1100, 680}, false);
    auto* card = window->Find("Card");
    auto* title = widgets::Text(card, "BonusCardTitle", settings_.title, theme::kTextTitle, theme::kText,
                                TextAnchor::MiddleCenter, {0.5f, 1}, {1000, 90}, {0, -50});
    title->bold = true;
    for (int i = 0; i < 5; ++i) {
        // The middle star is largest and the row shrinks outwards: sizes 80, 120, 170, 120, 80 at
        // x offsets -340, -170, 0, 170, 340.
        float size = i == 2 ? 170 : (i == 1 || i == 3 ? 120 : 80);
        auto* star = widgets::Icon(card, "BonusStar", "UI/Star", {0.5f, 1}, {size, size}, {(i - 2) * 170.0f, -175});
        auto* twinkle = star->gameObject()->AddComponent<Twinkle>();
        // Different phases and speeds keep the five stars from pulsing in step.
        twinkle->phase = i * 1.3f;
        twinkle->speed = 2.5f + i * 0.4f;
    }
    std::string tip = settings_.tips.empty() ? std::string("Thank you for playing Wexo!")
                                             : settings_.tips[Random::RangeInt(0, static_cast<int>(settings_.tips.size()))];
    widgets::Text(card, "BonusCardTipText", "Tip: " + tip, theme::kTextBody, theme::kText, TextAnchor::UpperCenter,
                  {0.5f, 1}, {960, 130}, {0, -390});

    auto* bar = widgets::Box(card, "BonusCardProgress", {0.5f, 0}, {600, 26}, {-150, 80});
    auto* track = bar->AddComponent<ui::Image>();
    track->color = theme::kTrack;
    track->cornerRadius = 13;
    auto* fillObject = widgets::Fill(bar, "Fill");
    auto* fill = fillObject->AddComponent<ui::Image>();
    fill->color = theme::kAccent;
    fill->cornerRadius = 13;
    fill->type = ui::Image::Type::Filled;
    fill->fillMethod = ui::Image::FillMethod::Horizontal;
    fill->fillAmount = 0;
    auto* countdown = widgets::Text(card, "BonusCardTimeText", "", theme::kTextSmall, theme::kTextMuted,
                                    TextAnchor::MiddleCenter, {0.5f, 0}, {600, 40}, {-150, 120});

    // Created before the skip button because the button's callback captures this pointer.
    auto* behaviour = root->AddComponent<BonusCard>();
    auto* skip = widgets::MakeButton(card, "BonusCardSkipButton", "Skip", theme::kSecondary, {1, 0}, {240, 96},
                                     {-50, 60}, [behaviour] { behaviour->Skip(); });
    // Hidden until BonusCard::Update sees that skipAfterSeconds has passed.
    skip->gameObject()->SetActive(false);
    behaviour->skipButton = skip->gameObject();
    behaviour->progressFill = fill;
    behaviour->countdownText = countdown;
    behaviour->seconds = settings_.seconds;
    behaviour->skipAfterSeconds = settings_.skipAfterSeconds;
    behaviour->placementId = placementId;
    behaviour->service_ = this;
    card_ = behaviour;
    audio::Audio().PlayOneShot("event:/Sound Effects/UI/Star");
    // Sent last, when the card is fully wired and card_ is set, so a listener that asks IsReady
    // here already gets false.
    NotifyStart(placementId);
}

void BonusCardService::CardEnded(BonusCard* card, RewardedVideoResult result) {
    // The slot is cleared before listeners hear of the end, so one that calls Show again from its
    // handler is not refused. The comparison keeps an older card from clearing a newer one's slot.
    if (card_.get() == card) card_ = nullptr;
    NotifyFinish(card->placementId, result);
}

// --- the card -------------------------------------------------------------------------------------------

void BonusCard::Update() {
    if (ended_) return;
    elapsed_ += Engine::Get().time.unscaledDeltaTime;
    // The floor of 0.01 avoids dividing by zero if seconds is set to 0.
    if (progressFill) progressFill->fillAmount = std::clamp(elapsed_ / std::max(seconds, 0.01f), 0.0f, 1.0f);
    if (countdownText) {
        // Rounds up, so the text does not reach 0 while time remains: a 5-second card at 4.2
        // seconds has 0.8 left and shows "1 second".
        int left = static_cast<int>(std::ceil(std::max(0.0f, seconds - elapsed_)));
        countdownText->SetText("Your bonus arrives in " + std::to_string(left) + (left == 1 ? " second" : " seconds"));
    }
    if (skipButton && !skipButton->activeSelf() && elapsed_ >= skipAfterSeconds) skipButton->SetActive(true);
    if (elapsed_ >= seconds) End(RewardedVideoResult::Finished);
}

void BonusCard::Skip() {
    // Checks the time again instead of relying on the hidden button, because Skip is public.
    if (!ended_ && elapsed_ >= skipAfterSeconds) End(RewardedVideoResult::Skipped);
}

void BonusCard::End(RewardedVideoResult result) {
    if (ended_) return;
    // Set before Destroy so that OnDestroy, whenever it runs, does not report a second result of
    // Failed.
    ended_ = true;
    Destroy(gameObject());
    if (service_) service_->CardEnded(this, result);
}

void BonusCard::OnDestroy() {
    // Torn down with its scene before it ended: the player saw no whole card.
    if (!ended_) {
        ended_ = true;
        if (service_) service_->CardEnded(this, RewardedVideoResult::Failed);
    }
}

void EnsureRewardedVideoService() {
    // An already installed service is left alone, so repeated calls are harmless and keep a
    // running card's service alive.
    if (!InstalledRewardedVideoService()) InstallRewardedVideoService(std::make_unique<BonusCardService>());
}

}  // namespace wexo::online
