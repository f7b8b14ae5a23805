#include "platform/core/frame_loop.h"

#include <emscripten.h>

#include <string>

#include "platform/core/engine.h"

namespace wexo::platform {

namespace {

struct Loop {
    std::function<bool()> frame;
    std::function<int()> finish;
    std::string shownScene;
};
Loop* gLoop = nullptr;

// The page listens for these (web/wexo.js): which scene the frames show, how long each frame took,
// and the exit status once the game ends (a scenario run reports its verdict this way).
EM_JS(void, TellPageSceneShown, (const char* name), {
    if (Module.onSceneShown) Module.onSceneShown(UTF8ToString(name));
});
EM_JS(void, TellPageFrameTime, (double ms), {
    if (Module.onFrameTime) Module.onFrameTime(ms);
});
EM_JS(void, TellPageGameEnded, (int status), {
    if (Module.onGameEnded) Module.onGameEnded(status);
});

void OneFrame() {
    const double start = emscripten_get_now();
    const bool more = gLoop->frame();
    TellPageFrameTime(emscripten_get_now() - start);
    if (Engine* engine = Engine::current()) {
        if (Scene* active = engine->scenes.GetActiveScene(); active && active->name() != gLoop->shownScene) {
            gLoop->shownScene = active->name();
            TellPageSceneShown(gLoop->shownScene.c_str());
        }
    }
    if (!more) {
        emscripten_cancel_main_loop();
        TellPageGameEnded(gLoop->finish());
    }
}

}  // namespace

int RunFrameLoop(std::function<bool()> frame, std::function<int()> finish) {
    gLoop = new Loop{std::move(frame), std::move(finish), {}};
    // 0 frames per second: the browser's own pace (requestAnimationFrame). Simulating an endless loop
    // keeps the caller's stack, which the frame function refers to, alive.
    emscripten_set_main_loop(OneFrame, 0, 1);
    return 0;  // not reached
}

}  // namespace wexo::platform
