/*
 * Pays out a level's stars and animates them flying to a running total. The record is credited at
 * once, while totalStarsEarned is only the number on display and catches up as stars arrive.
 * EarnStarsAndOpenWindow starts a SendStarsToTotal routine per row; that routine spawns the stars
 * and gives each its own SendStarToTotal, which ends in AddStarsToTotal. The bonus worked out on
 * opening is the amount EarnAdStars later grants.
 */
#include "combat/stars_earned_manager.h"

#include <algorithm>
#include <cmath>

#include "combat/fight_manager.h"
#include "combat/stars_earned_row_manager.h"
#include "crafting/game_configs.h"
#include "online/ad_controller.h"
#include "platform/audio/audio_system.h"
#include "platform/core/engine.h"
#include "platform/core/singleton.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "platform/ui/rect_transform.h"
#include "progress/player_data.h"
#include "shell/scene_controller.h"

namespace wexo::combat {

using namespace wexo::platform;
using progress::PlayerData;

StarsEarnedManager* StarsEarnedManager::instance = nullptr;

namespace {

// Null without a scene controller; the window then still shows rows and flies stars, but credits
// nothing.
PlayerData* Record() { return shell::SceneController::instance ? PlayerData::ActiveData() : nullptr; }

std::string WithStar(int n) { return std::to_string(n) + std::string(crafting::GameConfigs::StarIconString); }

}  // namespace

void StarsEarnedManager::Awake() { ClaimSingleton(instance, this); }

void StarsEarnedManager::OnDestroy() { ReleaseSingleton(instance, this); }

// Has to read the record before the level's stars are credited, or the flying stars would be
// counted on top of a total that already holds them.
void StarsEarnedManager::Start() {
    if (PlayerData* data = Record()) {
        totalStarsEarned = data->starsEarned;
        ShowTotal();
    }
}

void StarsEarnedManager::ShowTotal() {
    if (totalStarsText) totalStarsText->SetText(WithStar(totalStarsEarned));
}

// Rows of 3 and 2 give (1 + 5) * 0.67 = 4.02, so 4; no rows give 0.67, cut to 0 and raised to 2.
// EarnStarsAndOpenWindow repeats this formula, so change both together.
int StarsEarnedManager::AdStarsFor(const std::vector<StarsEarnedInfo>& rows) {
    int amount = 1;
    for (const StarsEarnedInfo& info : rows) amount += info.starsEarned;
    return std::max(2, static_cast<int>(static_cast<float>(amount) * 0.67f));
}

void StarsEarnedManager::EarnStarsAndOpenWindow(const std::vector<StarsEarnedInfo>& rows) {
    if (rows.empty()) {
        if (FightManager::instance) CloseWindowAndWinLevel();
        else CloseWindow();
        return;
    }
    // Counting down keeps the remaining indices valid even if a child leaves the list as it is
    // destroyed.
    if (GameObject* parent = starsEarnedRowParent.get())
        for (int i = parent->childCount() - 1; i >= 0; --i) Destroy(parent->GetChild(i));
    adStarsAmount = 1;
    float startDelay = 0.5f;
    PlayerData* data = Record();
    for (const StarsEarnedInfo& info : rows) {
        // Only credited rows raise the bonus; without a record it stays at its minimum of 2.
        if (data) {
            data->starsEarned += info.starsEarned;
            adStarsAmount += info.starsEarned;
        }
        GameObject* row = Instantiate(starsEarnedRowTemplate, starsEarnedRowParent.get());
        auto* rowManager = row ? row->GetComponent<StarsEarnedRowManager>() : nullptr;
        if (rowManager) rowManager->UpdateRowInfo(info);
        // Stars take off from the amount label, or from the row itself when there is no label.
        GameObject* from = rowManager && rowManager->starAmountText ? rowManager->starAmountText->gameObject() : row;
        // Rows start at 0.5 s, 1.0 s, 1.5 s and so on. A row's fourth star leaves 0.66 s after its
        // first, so longer rows overlap the next one.
        StartCoroutine(SendStarsToTotal(from, info.starsEarned, startDelay));
        startDelay += kRowDelayStep;
    }
    adStarsAmount = std::max(2, static_cast<int>(static_cast<float>(adStarsAmount) * 0.67f));
    if (watchAdText)
        watchAdText->SetText("Watch Ad! (+" + std::to_string(adStarsAmount) + std::string(crafting::GameConfigs::StarIconString) + "!)");
    // Reopening the window does not bring back a bonus already granted.
    if (watchAdButton) watchAdButton->interactable = !hasEarnedAdStars;
    if (starsEarnedWindow) starsEarnedWindow->SetActive(true);
}

void StarsEarnedManager::EarnAdStars() {
    if (hasEarnedAdStars) return;
    hasEarnedAdStars = true;
    // Offered once: the button stops offering what it can no longer give.
    if (watchAdButton) watchAdButton->interactable = false;
    if (PlayerData* data = Record()) {
        data->starsEarned += adStarsAmount;
        StartCoroutine(SendStarsToTotal(watchAdText ? watchAdText->gameObject() : nullptr, adStarsAmount, kAdStarsDelay));
    }
}

void StarsEarnedManager::StartBonusStarsAd() {
    if (adController) adController->PlayBonusStarsAd();
}

void StarsEarnedManager::CloseWindow() {
    if (starsEarnedWindow) starsEarnedWindow->SetActive(false);
}

void StarsEarnedManager::CloseWindowAndWinLevel() {
    CloseWindow();
    if (FightManager::instance) FightManager::instance->ForceWinLevel();
}

void StarsEarnedManager::AddStarsToTotal(int nStars) {
    totalStarsEarned += nStars;
    ShowTotal();
}

// The start point is a Ref because its row may be destroyed during the waits; it is tested again
// for each star. Without it, the star keeps the position its template gave it.
Routine StarsEarnedManager::SendStarsToTotal(Ref<GameObject> startPoint, int nStars, float startDelay) {
    co_await WaitSeconds{startDelay};
    for (int i = 0; i < nStars; ++i) {
        GameObject* total = totalStarsText ? totalStarsText->gameObject() : nullptr;
        GameObject* star = total ? Instantiate(flyingStarTemplate, total) : nullptr;
        if (star) {
            // Anchored at the total's pivot, so its anchored position is its offset from the total.
            auto* rect = star->GetComponent<ui::RectTransform>();
            auto* totalRect = ui::RectOf(total);
            if (!rect) rect = star->AddComponent<ui::RectTransform>();
            if (totalRect) rect->SetAnchor(totalRect->pivot);
            auto* fromRect = startPoint ? ui::RectOf(startPoint.get()) : nullptr;
            if (fromRect && totalRect) rect->anchoredPosition = totalRect->ScreenToLocal(fromRect->screenPosition());
            StartCoroutine(SendStarToTotal(star));
        }
        co_await WaitSeconds{kStarInterval};
    }
}

// Runs until the star arrives; a star destroyed on the way ends the routine without being counted.
// The arrival radius of 10 exceeds the step of 3.5, so a star cannot jump across the total.
Routine StarsEarnedManager::SendStarToTotal(Ref<GameObject> star) {
    while (star) {
        auto* rect = star->GetComponent<ui::RectTransform>();
        // A star without a RectTransform gets a zero offset and arrives at once, so rect is not
        // null where the star is moved below.
        Vec2 offset = rect ? rect->anchoredPosition : Vec2{};
        if (offset.Length() < kStarArrival) {
            AddStarsToTotal(1);
            audio::Audio().PlayOneShot("event:/Sound Effects/UI/Star");
            Destroy(star.get());
            co_return;
        }
        rect->anchoredPosition = offset - offset.Normalized() * std::min(kStarStep, offset.Length());
        co_await NextFixedStep{};
    }
}

}  // namespace wexo::combat
