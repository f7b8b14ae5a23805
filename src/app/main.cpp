// The game executable `wexo`.
#include <CLI/CLI.hpp>

#include "shell/game_app.h"

// Options write straight into the LaunchOptions, so one that is not given keeps the struct's
// default. RunGame's result becomes the exit code.
int main(int argc, char** argv) {
    CLI::App app{"Wexo - combine items, equip three, fight."};
    wexo::shell::LaunchOptions o;
    app.add_flag("--headless", o.headless, "Run without a window on a simulated clock (1/60 s a frame)");
    app.add_option("--data-dir", o.dataDir, "Folder of the save file and the log");
    app.add_option("--assets", o.assetRoots, "Asset folder; repeat to stack mod folders over it");
    // Kept so that its count can be asked after parsing: the value alone cannot tell a seed equal
    // to the default from no seed at all.
    auto* seed = app.add_option("--seed", o.seed, "Seed of every random source");
    app.add_option("--frames", o.frames, "Quit after this many frames");
    app.add_option("--screenshot", o.screenshot, "Write the last frame as PNG at exit");
    app.add_option("--scene", o.scene, "Starting gameplay scene instead of MainMenu");
    app.add_option("--scenario", o.scenario, "Run a scenario script (JSON) and exit with its result");
    app.add_flag("--autoplay", o.autoplay,
                 "Play the game by itself; one JSON line per level end on standard output; exit 0 on winning the "
                 "chapter, 3 on losing, 4 when --frames runs out");
    app.add_option("--autoplay-levels", o.autoplayLevels, "With --autoplay: stop (exit 0) after this many level ends")
        ->check(CLI::NonNegativeNumber);
    // The bounds are inclusive: 320 is accepted, while 319 fails the parse and the game does not
    // start.
    app.add_option("--width", o.width, "Window or frame width in pixels")->check(CLI::Range(320, 7680));
    app.add_option("--height", o.height, "Window or frame height in pixels")->check(CLI::Range(240, 4320));
    // The macro returns from main on a parse error or --help, so nothing below runs then. The
    // seed's count is only meaningful after it.
    CLI11_PARSE(app, argc, argv);
    o.seedGiven = seed->count() > 0;
    return wexo::shell::RunGame(o, argv[0]);
}
