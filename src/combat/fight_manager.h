#pragma once
// The flow of a level in the fight scene: it keeps the level the run is at, puts the hero on its start
// marker and names it, counts the enemies and the picked-up items, pauses and resumes, and ends the
// level: the exit opens the stars window and then the next level (or the chapter's end), the last heart
// resets the run and shows the loss.
//
// The wave level type (Waves) sends the waves of a LevelConfig instead: each wave comes
// `secondsBetweenSpawns` after the one before it, or as soon as that one has been cleared, whichever
// comes first; `wavesRemainingText` shows how many are still to come.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "combat/fight_hooks.h"
#include "combat/level_config.h"
#include "combat/stars_earned_info.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/routine.h"
#include "platform/render/material.h"

namespace wexo::platform::ui {
class Label;
}
namespace wexo::progress {
struct StoryLevelData;
}

namespace wexo::combat {

enum class LevelType : int32_t { Waves = 0, Story = 1 };
enum class FightState : int32_t { Init = 0, Fighting = 1, Losing = 5, WinningStarWindow = 10, EndingLevel = 20 };

class FightManager : public platform::Behaviour, public FightFlow {
public:
    static FightManager* instance;

    platform::Ref<platform::ui::Label> wavesRemainingText;
    platform::Ref<platform::ui::Label> enemiesRemainingText;
    platform::Ref<platform::ui::Label> itemsPickedUpText;
    platform::Ref<platform::GameObject> overlayPanel;
    platform::Ref<platform::ui::Label> overlayPanelText;
    std::string enemyTemplate;  // the template of a wave's enemy (SpawnEnemy's "Enemy")
    platform::Material defaultSpriteMaterial;
    LevelType levelType = LevelType::Story;
    FightState fightState = FightState::Init;
    int32_t enemiesRemaining = 0;
    int32_t itemsPickedUp = 0;
    std::shared_ptr<const progress::StoryLevelData> currentStoryLevelData;

    // Shown while the game is paused (the pause controls of the fight interface).
    platform::Ref<platform::GameObject> pausePanel;
    // The wave type: which LevelConfig it sends, and where the wave enemies go.
    int levelConfigNumber = 0;
    platform::Ref<platform::GameObject> wavesParent;
    std::shared_ptr<const LevelConfig> levelConfig;
    static constexpr float kPanelSeconds = 3;

    // FightFlow.
    void WinLevel() override;
    void LoseLevel() override;
    void IncrementEnemyCount() override;
    void DecrementEnemyCount() override;
    void IncrementItemPickedUp() override;

    void ForceWinLevel();
    void PauseGame();
    void ResumeGame();

    // The rows of the stars window for a win now.
    std::vector<StarsEarnedInfo> generateStarsEarned() const;
    // The level object the flow kept (null before start, or when the level could not be found).
    platform::GameObject* levelObject() const { return levelObject_.get(); }
    // Waves still to come.
    int wavesRemaining() const;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void SetUpLevel();
    platform::Routine StartPanel();
    platform::Routine WinPanel();
    platform::Routine LosePanel();
    platform::Routine SendWaves();
    void SpawnWave(const EnemyWave& wave, std::vector<platform::Ref<platform::GameObject>>& spawned);
    void ShowWavesRemaining();
    platform::Ref<platform::GameObject> levelObject_;
    size_t wavesSent_ = 0;
    bool losing_ = false;
};

}  // namespace wexo::combat
