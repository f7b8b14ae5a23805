#pragma once
// Scenario scripts: the real game driven as a player would, step by step, with checks on what the screen
// and the progress record show. A script is {"steps": [{"do": "click", "object": "PlayButton"}, ...]}.
#include <chrono>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/math.h"

namespace wexo::platform {
class GameObject;
}

namespace wexo::shell {

// How the runner touches the game; filled by the app with the real input, interface and record.
struct ScenarioDriver {
    std::function<void(platform::Vec2)> pointerMove, pointerDown, pointerUp;
    std::function<void(const std::string&)> key, text;
    std::function<std::optional<platform::Rect>(const platform::GameObject*)> screenRectOf;
    std::function<std::string(const platform::GameObject*)> textOf;  // a label's text, or "" when none
    // The name (asset path) of the picture an object's image or sprite renderer shows, or "" when none.
    std::function<std::string(const platform::GameObject*)> spriteOf;
    std::function<std::optional<nlohmann::ordered_json>()> record;   // the active record's JSON view
    std::function<void(const std::string&)> screenshot;             // write the next drawn frame as PNG
    std::function<bool(const std::string&)> sceneReady;              // loaded, active and no fade running
};

class ScenarioRunner {
public:
    explicit ScenarioRunner(ScenarioDriver driver) : driver_(std::move(driver)) {}
    // Reads the script; false with `error` set when it is not a valid scenario.
    bool Load(const std::string& file, std::string& error);
    bool LoadJson(const nlohmann::ordered_json& script, std::string& error);

    // Called once a frame before the engine ticks: performs or continues the current step.
    void BeforeFrame(float frameSeconds);
    // The gameplay scene the script starts in ("scene" key), empty for the usual start.
    const std::string& startScene() const { return startScene_; }
    // Record fields the game starts from ("startRecord" key: written over a new player's record as the save
    // file before the game boots), so a script can begin with stars, items or a run; null when absent.
    const nlohmann::ordered_json& startRecord() const { return startRecord_; }
    // The save file the game boots with ("save" key, relative to the script), empty for a fresh data folder.
    const std::string& saveFile() const { return saveFile_; }
    bool finished() const { return finished_; }
    bool passed() const { return finished_ && failure_.empty(); }
    const std::string& failure() const { return failure_; }
    int stepIndex() const { return static_cast<int>(index_); }

    // The first active object of that name in the loaded scenes, or a path "Parent/Child".
    static platform::GameObject* FindObject(const std::string& nameOrPath);

private:
    void Fail(const std::string& why);
    void Next();
    bool RunExpect(const nlohmann::ordered_json& step);
    // Why the step's expect condition does not hold now, or "" when it holds.
    std::string CheckExpect(const nlohmann::ordered_json& step) const;
    bool RunSelect(const nlohmann::ordered_json& step);
    bool RunRemember(const nlohmann::ordered_json& step);
    nlohmann::ordered_json Substituted(const nlohmann::ordered_json& step) const;
    std::string Describe(const nlohmann::ordered_json& step) const;

    ScenarioDriver driver_;
    std::vector<nlohmann::ordered_json> steps_;
    std::string startScene_;
    nlohmann::ordered_json startRecord_;
    std::string saveFile_;
    size_t index_ = 0;
    bool finished_ = false;
    std::string failure_;
    // State of a step that lasts several frames.
    int frame_ = 0;
    double elapsed_ = 0;
    std::chrono::steady_clock::time_point realStart_;  // waitFor counts real seconds
    platform::Vec2 from_, to_;
    std::map<std::string, std::string> remembered_;  // "${name}" in later steps
};

// Writes `fields` over a new player's record as the save file (nothing for null); false with `error` set when
// they do not make a record or the file cannot be written.
bool WriteStartRecord(const nlohmann::ordered_json& fields, std::string& error);

// A field path of a JSON value: "a.b.0.c"; lists take numeric indices.
const nlohmann::ordered_json* JsonAtPath(const nlohmann::ordered_json& root, const std::string& path);

}  // namespace wexo::shell
