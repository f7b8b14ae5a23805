/*
 * Blocks the caller, running frames back to back until one answers false.
 */
#include "platform/core/frame_loop.h"

namespace wexo::platform {

int RunFrameLoop(std::function<bool()> frame, std::function<int()> finish) {
    while (frame()) {
    }
    return finish();
}

}  // namespace wexo::platform
