#pragma once
// Starting the game: flags, the platform set-up, the persistent scene and the frame loop.
#include <cstdint>
#include <string>
#include <vector>

namespace wexo::shell {

struct LaunchOptions {
    bool headless = false;
    std::string dataDir;                  // persistent data folder; empty: the XDG default
    std::vector<std::string> assetRoots;  // later roots override earlier ones; empty: <exe dir>/assets
    uint64_t seed = 0;
    bool seedGiven = false;
    long frames = -1;        // quit after this many frames
    std::string screenshot;  // PNG of the last frame at exit
    std::string scene;       // starting gameplay scene instead of "MainMenu"
    std::string scenario;    // scenario script to run
    bool autoplay = false;   // the game plays itself (shell/autoplayer.h)
    int autoplayLevels = 0;  // ... and stops after this many level ends (0: to the chapter's end)
    int width = 1280, height = 720;
};

// Runs the game until it quits; returns the process exit status.
int RunGame(const LaunchOptions& options, const std::string& executablePath);

// Every gameplay scene the game knows, registered with the engine's scene manager.
void RegisterGameScenes();

}  // namespace wexo::shell
