/*
 * Plays a dialogue as a queue: StartDialogue copies the components in, and DisplayNextComponent
 * takes them out until one has to wait. The continue button calls that same method, so a press
 * either completes the line being typed or moves on, and an empty queue leads to EndDialogue.
 * Typing and picture fades run beside this as coroutines; whether typingRoutine is running decides
 * what a press means. System messages leave through the static onSystemMessage, so listeners need
 * no pointer to the manager.
 */
#include "dialogue/dialogue_manager.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/services/log.h"
#include "platform/ui/button.h"
#include "platform/ui/graphic.h"
#include "platform/ui/label.h"

namespace wexo::dialogue {

using namespace wexo::platform;

platform::Multicast<std::string, std::string> DialogueManager::onSystemMessage;

namespace {

// Alpha change per fixed step: a full fade from 0 to 1 takes about 20 steps.
constexpr float kFadeStep = 0.05f;

// Length of the UTF-8 sequence that starts with this byte (a stray continuation byte counts alone).
size_t CharLength(unsigned char lead) {
    if (lead >= 0xF0) return 4;
    if (lead >= 0xE0) return 3;
    if (lead >= 0xC0) return 2;
    return 1;
}

// The limit covers a sequence cut short by the end of the text: a lead byte 0xE2 announces 3
// bytes, but with only 1 left the result is 1.
size_t FirstCharLength(std::string_view s) { return s.empty() ? 0 : std::min(CharLength(s[0]), s.size()); }

void Show(GameObject* go, bool shown) {
    if (go) go->SetActive(shown);
}

}  // namespace

// Takes a tag together with the character after it, so the tag costs no frame of its own: "<b>Hi"
// gives "<b>H", then "i". A '<' with no '>' after it is typed as an ordinary character, and empty
// text gives an empty piece, which ends the typing.
std::string_view NextTypedPiece(std::string_view rest) {
    if (rest.empty()) return {};
    size_t close = rest.find('>');
    if (rest[0] != '<' || close == std::string_view::npos) return rest.substr(0, FirstCharLength(rest));
    size_t end = close + 1;
    return rest.substr(0, end + FirstCharLength(rest.substr(end)));
}

void DialogueManager::Start() {
    // Bound once, since a second subscription would make one press advance twice.
    if (continueButton && !continueBound_) {
        continueButton->onClick.Subscribe([this] { DisplayNextComponent(); });
        continueBound_ = true;
    }
}

// Removes the listeners of all subscribers; one that stays enabled must subscribe again to hear
// later messages.
void DialogueManager::OnDisable() { onSystemMessage.Clear(); }

Multicast<std::string, std::string>::Token DialogueManager::ListenToSystemMessages(
    std::function<void(std::string, std::string)> listener) {
    return onSystemMessage.Subscribe(std::move(listener));
}

void DialogueManager::UnlistenToSystemMessages(Multicast<std::string, std::string>::Token token) {
    onSystemMessage.Unsubscribe(token);
}

void DialogueManager::StartDialogue(std::shared_ptr<const Dialogue> dialogue) {
    if (!dialogue) {
        LogWarning("StartDialogue without a dialogue; nothing to play");
        return;
    }
    // A line of the old dialogue still typing would otherwise swallow the first step of the new one.
    if (typingRoutine.IsRunning()) StopCoroutine(typingRoutine);
    typingRoutine = {};
    // Set before the first component is shown: an empty dialogue ends inside DisplayNextComponent,
    // and what EndDialogue hides must stay hidden.
    isDialogueRunning = true;
    if (continueButton) Show(continueButton->gameObject(), true);
    Show(screenBlocker, true);
    dialogueComponentQueue.clear();
    currentDialogue = dialogue;
    // Copied because the dialogue is shared and const, while DisplayNextComponent moves components
    // out of the queue.
    for (const auto& c : dialogue->content) dialogueComponentQueue.push_back(c);
    DisplayNextComponent();
}

void DialogueManager::StartDialogue(std::string_view dialogueName) {
    // Searches only the `dialogues` list, without loading anything; the first entry with the name
    // wins.
    for (const auto& d : dialogues)
        if (d && d->name == dialogueName) return StartDialogue(d);
    LogWarningF("No dialogue named {} is listed; nothing played", dialogueName);
}

void DialogueManager::EndDialogue() {
    if (continueButton) Show(continueButton->gameObject(), false);
    Show(screenBlocker, false);
    currentDialogue = nullptr;
    isDialogueRunning = false;
}

void DialogueManager::DisplayNextComponent() {
    // This press only completes the line; nothing is taken from the queue until the next one.
    if (typingRoutine.IsRunning()) {
        StopCoroutine(typingRoutine);
        typingRoutine = {};
        if (auto* label = TextLabelOf(dialogueText)) label->SetText(typingRoutineText);
        return;
    }
    while (true) {
        if (dialogueComponentQueue.empty()) {
            EndDialogue();
            return;
        }
        // Taken out before it is acted on, so `c` stays valid even if a listener to its system
        // message starts another dialogue and refills the queue.
        DialogueComponent c = std::move(dialogueComponentQueue.front());
        dialogueComponentQueue.pop_front();
        switch (c.type) {
            case DialogueComponentType::Text:
                ShowText(c);
                return;
            case DialogueComponentType::Image:
                StartImageTransition(c.imageNumber, c.image);
                break;
            case DialogueComponentType::SFX:
                sfxPlayer.PlayOneShot(c.soundEffect);
                break;
            case DialogueComponentType::Music:
                if (c.song.empty()) {
                    musicPlayer.Stop();
                } else {
                    musicPlayer.clip = c.song;
                    musicPlayer.Play();
                }
                break;
            case DialogueComponentType::SystemMessage:
                onSystemMessage.Invoke(c.tags, c.message);
                break;
            default:
                LogError("Given dialogueComponent without type, this is INVALID!");
                // Goes straight to the next component, so an invalid one does not wait even when
                // it has requirePlayerInput set.
                continue;
        }
        // Without the flag the loop runs on: a system message, a picture and a line are handled in
        // one call, which returns at the line.
        if (c.requirePlayerInput) return;
    }
}

void DialogueManager::ShowText(const DialogueComponent& c) {
    // Hidden first, so an alignment of None or an invalid one shows no nameplate.
    for (GameObject* plate : {nameplateLeft, nameplateCenter, nameplateRight}) Show(plate, false);
    GameObject* plate = nullptr;
    switch (c.namePlateAlignment) {
        case DialogueComponent::NamePlateAlignment::Left: plate = nameplateLeft; break;
        case DialogueComponent::NamePlateAlignment::Center: plate = nameplateCenter; break;
        case DialogueComponent::NamePlateAlignment::Right: plate = nameplateRight; break;
        default: break;
    }
    if (plate) {
        Show(plate, true);
        if (auto* label = TextLabelOf(plate)) label->SetText(c.speakerName);
    }
    // Kept so that a press during typing can show the whole line.
    typingRoutineText = c.textContent;
    typingRoutine = StartCoroutine(TypeText(typingRoutineText));
}

// Each slot fades on its own: a new picture for a slot replaces that slot's running transition, while
// the other slots finish theirs (stopping them would leave a portrait stuck half faded).
void DialogueManager::StartImageTransition(int imageNumber, SpritePtr sprite) {
    // Slots count from 0: with three images, 0 to 2 are valid, and other numbers or an unset slot
    // are ignored.
    if (imageNumber < 0 || imageNumber >= static_cast<int>(images.size()) || !images[imageNumber]) return;
    slotRoutines_.resize(images.size());
    RoutineHandle& running = slotRoutines_[imageNumber];
    if (running.IsRunning()) StopCoroutine(running);
    running = StartCoroutine(TransitionImage(images[imageNumber], std::move(sprite)));
    imageRoutine = running;
}

ui::Label* DialogueManager::TextLabelOf(const GameObject* go) const {
    if (!go) return nullptr;
    auto labels = go->GetComponentsInChildren<ui::Label>(true);
    // Lines may contain tags, so a label that reads rich text is preferred; otherwise the first
    // label found is used.
    for (auto* l : labels)
        if (l->richText) return l;
    return labels.empty() ? nullptr : labels.front();
}

// Takes the line by value because `rest` points into it across frames, while typingRoutineText may
// already hold another line.
Routine DialogueManager::TypeText(std::string line) {
    Ref<ui::Label> label = TextLabelOf(dialogueText);
    if (!label) {
        typingRoutine = {};
        co_return;
    }
    label->SetText("");
    std::string_view rest = line;
    while (label) {
        std::string_view piece = NextTypedPiece(rest);
        if (piece.empty()) break;
        label->text.append(piece);
        rest.remove_prefix(piece.size());
        co_await NextFrame{};
    }
    // Cleared so that the next press moves on instead of completing a line that is already whole.
    typingRoutine = {};
}

Routine DialogueManager::TransitionImage(ui::Image* image, SpritePtr sprite) {
    Ref<ui::Image> slot = image;
    const Color c = image->color;
    // Starts from the current alpha, so a transition that replaces another goes on without a jump:
    // from 0.4 it needs about 8 steps to reach 0.
    float a = c.a;
    while (slot && a > 0) {
        a = std::max(0.0f, a - kFadeStep);
        slot->color = c.WithAlpha(a);
        co_await NextFixedStep{};
    }
    if (!slot) co_return;
    slot->sprite = sprite;
    // An image component without a picture empties the slot: nothing to fade back in.
    if (!sprite) co_return;
    // Repeated float steps of 0.05 can end just below 1; the bound of 0.999 treats that as
    // finished.
    while (slot && a < 0.999f) {
        a = std::min(1.0f, a + kFadeStep);
        slot->color = c.WithAlpha(a);
        co_await NextFixedStep{};
    }
}

}  // namespace wexo::dialogue
