#pragma once
// The flow of the fight while there is one arena instead of the chapter's levels: reaching the exit wins
// the run's current level (its stars, the next level, the save), losing the last heart ends the run.
// Either way a message shows over the arena before the next scene fades in.
#include <string>

#include "combat/fight_hooks.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/routine.h"

namespace wexo::platform::ui {
class Label;
}

namespace wexo::combat {

class ArenaFight : public platform::Behaviour, public FightFlow {
public:
    platform::Ref<platform::GameObject> overlayPanel;
    platform::Ref<platform::ui::Label> overlayPanelText;
    float winSeconds = 1.5f;   // the message shows this long before the next scene
    float loseSeconds = 3;

    void WinLevel() override;
    void LoseLevel() override;
    bool hasEnded() const { return ended_; }

    void Awake() override;
    void OnDestroy() override;

private:
    platform::Routine ShowAndLeave(std::string text, float seconds, std::string nextScene);
    bool ended_ = false;
};

}  // namespace wexo::combat
