#pragma once
// The dialogue player: walks a dialogue's components in order, typing lines letter by letter under a
// nameplate, cross-fading portraits, playing sounds and music, and sending system messages to its
// listeners (the crafting tutorial opens the box, points and poses Wexo through them). It stops wherever
// the player has to press the continue button; a press while a line types completes the line.
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "dialogue/audio_player.h"
#include "dialogue/dialogue.h"
#include "platform/core/component.h"
#include "platform/core/multicast.h"

namespace wexo::platform {
class GameObject;
}
namespace wexo::platform::ui {
class Button;
class Image;
class Label;
}

namespace wexo::dialogue {

class DialogueManager : public platform::Behaviour {
public:
    AudioPlayer sfxPlayer;
    AudioPlayer musicPlayer;
    platform::GameObject* nameplateLeft = nullptr;
    platform::GameObject* nameplateCenter = nullptr;
    platform::GameObject* nameplateRight = nullptr;
    platform::GameObject* dialogueText = nullptr;
    std::string typingRoutineText;
    platform::ui::Button* continueButton = nullptr;
    platform::GameObject* screenBlocker = nullptr;
    std::vector<platform::ui::Image*> images;
    std::vector<std::shared_ptr<const Dialogue>> dialogues;

    // Listeners of system messages (tags, message). Cleared when the player is disabled.
    static platform::Multicast<std::string, std::string> onSystemMessage;

    bool isDialogueRunning = false;
    std::shared_ptr<const Dialogue> currentDialogue;
    std::deque<DialogueComponent> dialogueComponentQueue;
    platform::RoutineHandle typingRoutine;
    platform::RoutineHandle imageRoutine;

    // Plays a dialogue; one that is running is dropped at once.
    void StartDialogue(std::shared_ptr<const Dialogue> dialogue);
    // Plays the first listed dialogue with this id; an unknown id is logged and changes nothing.
    void StartDialogue(std::string_view dialogueName);
    static platform::Multicast<std::string, std::string>::Token ListenToSystemMessages(
        std::function<void(std::string, std::string)> listener);
    static void UnlistenToSystemMessages(platform::Multicast<std::string, std::string>::Token token);
    // The continue button: completes a typing line, or plays on to the next stop.
    void DisplayNextComponent();
    // Ends the running dialogue now (the box, text and portraits stay as they are).
    void EndDialogue();

    // Whether a line is being typed.
    bool IsTyping() const { return typingRoutine.IsRunning(); }

    void Start() override;
    void OnDisable() override;

private:
    void ShowText(const DialogueComponent& c);
    platform::Routine TypeText(std::string line);
    void StartImageTransition(int imageNumber, platform::SpritePtr sprite);
    platform::Routine TransitionImage(platform::ui::Image* image, platform::SpritePtr sprite);
    platform::ui::Label* TextLabelOf(const platform::GameObject* go) const;
    bool continueBound_ = false;
    std::vector<platform::RoutineHandle> slotRoutines_;
};

// The next piece the typing shows: one character, or a whole tag ("<b>") together with the character
// after it, so the label never shows half a tag. Empty when nothing is left. Characters are whole UTF-8
// sequences.
std::string_view NextTypedPiece(std::string_view rest);

}  // namespace wexo::dialogue
