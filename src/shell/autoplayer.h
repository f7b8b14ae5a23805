#pragma once
// `wexo --autoplay`: the game plays itself through the same input a player gives. From the main menu it
// starts or continues a run, taps through the intro, equips three items in the craft scene (the best
// mover and the two hardest hitters it holds) and fights (autoplay_fighter.h); at each stars window it
// takes the bonus and goes on. One JSON line per level end goes to standard output:
//   {"event":"levelEnd","level":3,"result":"win","seconds":41.2,"hearts":2,"stars":5,"enemiesLeft":0,"itemsPickedUp":4}
// ("stars": every star the level added to the record, bonus included). It ends on "WinnerIsYou" (exit
// status 0) or "LoserIsYou" (3); the frame loop gives 4 when --frames runs out first.
#include <deque>
#include <functional>
#include <optional>
#include <string>

#include "shell/autoplay_fighter.h"
#include "shell/scenario_runner.h"

namespace wexo::shell {

class Autoplayer {
public:
    static constexpr int kExitWon = 0, kExitLost = 3, kExitOutOfFrames = 4;

    // `levels` > 0: stop (exit status 0) after that many level ends.
    Autoplayer(ScenarioDriver driver, uint64_t seed, std::function<void(const std::string&)> emitLine, int levels = 0);
    // Called once a frame before the engine ticks.
    void BeforeFrame(float frameSeconds);
    bool finished() const { return finished_; }
    int exitCode() const { return exitCode_; }

    // The three items the autoplayer equips from those it holds: the best mover first, then the two
    // hardest hitters ("" when there is none for a slot).
    static std::array<std::string, 3> ChooseLoadout(const std::vector<std::string>& itemIds);

private:
    struct Action {
        enum class Kind { Click, Drag, Wait } kind = Kind::Wait;
        std::string from, to;
        float seconds = 0;
        int frame = 0;
        platform::Vec2 a, b;
    };
    bool RunActions(float dt);  // true while an action is under way
    void Click(const std::string& object) { actions_.push_back({Action::Kind::Click, object}); }
    void Drag(const std::string& from, const std::string& to) { actions_.push_back({Action::Kind::Drag, from, to}); }
    void Wait(float seconds) { actions_.push_back({Action::Kind::Wait, {}, {}, seconds}); }
    bool Shown(const std::string& object) const;
    std::string TextOf(const std::string& object) const;

    void OnSceneEntered(const std::string& scene);
    void MainMenu();
    void CraftScene();
    void Fight(float dt);
    void EndOfLevel();
    void ReleasePointer();
    bool EmitLevelEnd();  // false when no level had ended

    ScenarioDriver driver_;
    std::function<void(const std::string&)> emit_;
    AutoplayFighter fighter_;
    std::deque<Action> actions_;
    std::string scene_;
    float sceneSeconds_ = 0, idleSeconds_ = 0;
    bool pointerHeld_ = false;
    bool finished_ = false;
    int exitCode_ = kExitOutOfFrames;
    int levelsToPlay_ = 0, levelsEnded_ = 0;

    // The level being fought.
    struct LevelRun {
        int level = -1;
        int starsBefore = 0;
        double startTime = 0, endTime = 0;
        std::string result;  // "win" or "lose" once it is known
        int hearts = 0, enemiesLeft = 0, itemsPickedUp = 0;
        bool windowHandled = false;
    };
    std::optional<LevelRun> run_;
};

}  // namespace wexo::shell
