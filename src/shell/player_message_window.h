#pragma once
// The window that tells the player what they must know (posted with PostPlayerMessage): one message at a
// time, above every scene and the fader, until its OK button is pressed.
#include <deque>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/services/player_messages.h"

namespace wexo::platform {
class GameObject;
}
namespace wexo::platform::ui {
class Label;
}

namespace wexo::shell {

class PlayerMessageWindow : public platform::Behaviour {
public:
    platform::Ref<platform::GameObject> window;
    platform::Ref<platform::ui::Label> titleText;
    platform::Ref<platform::ui::Label> messageText;

    void Update() override;
    // The OK button's action: hides the message; the next one (if any) shows on the next frame.
    void Close();
    bool isShowing() const;

private:
    std::deque<platform::PlayerMessage> waiting_;
};

// Builds the window on its own canvas above the fader: "PlayerMessageWindow" with "PlayerMessageTitle",
// "PlayerMessageText" and "PlayerMessageOkButton".
PlayerMessageWindow* AddPlayerMessageWindow();

}  // namespace wexo::shell
