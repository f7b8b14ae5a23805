#pragma once
// The persistent scene: the scene controller with its fader and speed-run timer, the camera and the event
// system. It is opened at launch and stays loaded until the application quits.
#include <string>

#include "shell/scenario_runner.h"

namespace wexo::shell {

void BuildPersistentScene(const std::string& startingSceneName);

// The scenario runner's view of the running game: real input, interface rectangles, labels, the record.
ScenarioDriver MakeScenarioDriver(std::string& pendingScreenshot);

}  // namespace wexo::shell
