/*
 * Shows posted messages to the player one after another. Update moves new messages into a
 * first-in, first-out queue and, while nothing is showing, puts the front one on the window; Close
 * hides it, which lets the next Update show the one after. AddPlayerMessageWindow builds the
 * window and links it to the component, which shows nothing until that link is set.
 */
#include "shell/player_message_window.h"

#include "platform/core/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/label.h"
#include "platform/ui/theme.h"
#include "shell/main_menu_widgets.h"

namespace wexo::shell {

using namespace wexo::platform;
namespace theme = platform::ui::theme;

namespace {
// One more than the fader's 1000, so a message can be read and closed during a fade.
constexpr int kAboveTheFader = 1001;
}

bool PlayerMessageWindow::isShowing() const {
    GameObject* w = window.get();
    return w && w->activeSelf();
}

void PlayerMessageWindow::Update() {
    // Taken even while a message is up, so later posts line up behind earlier ones.
    for (auto& m : TakePlayerMessages()) waiting_.push_back(std::move(m));
    // Without a window the messages stay queued rather than being lost.
    if (isShowing() || waiting_.empty() || !window) return;
    PlayerMessage m = std::move(waiting_.front());
    waiting_.pop_front();
    if (auto* t = titleText.get()) t->SetText(m.title);
    if (auto* t = messageText.get()) t->SetText(m.text);
    window->SetActive(true);
}

void PlayerMessageWindow::Close() {
    if (GameObject* w = window.get()) w->SetActive(false);
}

PlayerMessageWindow* AddPlayerMessageWindow() {
    auto* canvasObject = GameObject::Create("PlayerMessageCanvas");
    canvasObject->AddComponent<ui::Canvas>()->sorting = kAboveTheFader;
    // The component sits on the canvas, not on the window it hides, so closing a message leaves
    // the component's own object active.
    auto* board = canvasObject->AddComponent<PlayerMessageWindow>();

    auto* root = widgets::Modal(canvasObject, "PlayerMessageWindow", {1100, 560});
    auto* card = root->Find("Card");
    widgets::Icon(card, "Icon", "UI/Hint", {0, 1}, {96, 96}, {60, -40});
    auto* title = widgets::Text(card, "PlayerMessageTitle", "", theme::kTextTitle * 0.9f, theme::kText,
                                ui::TextAnchor::MiddleLeft, {0, 1}, {860, 96}, {180, -40});
    widgets::RectOf(title->gameObject())->pivot = {0, 1};
    title->bold = true;
    title->autoSize = true;
    title->fontSizeMin = 28;
    title->fontSizeMax = theme::kTextTitle * 0.9f;
    auto* text = widgets::Text(card, "PlayerMessageText", "", theme::kTextBody, theme::kText,
                               ui::TextAnchor::UpperLeft, {0.5f, 1}, {980, 260}, {0, -160});
    text->autoSize = true;
    text->fontSizeMin = 20;
    text->fontSizeMax = theme::kTextBody;
    widgets::MakeButton(card, "PlayerMessageOkButton", "OK", theme::kPrimary, {0.5f, 0}, {260, 96}, {0, 36},
                        [board] { board->Close(); });
    board->window = root;
    board->titleText = title;
    board->messageText = text;
    return board;
}

}  // namespace wexo::shell
