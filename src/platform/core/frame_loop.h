#pragma once
// Who calls the one-frame Tick(): a plain loop on the desktop; in the browser, the browser's animation
// callback, once per display frame, so that the page gets its turn between frames and nothing blocks.
#include <functional>

namespace wexo::platform {

// Calls `frame` until it answers false, then `finish`, whose answer is the game's exit status.
// On the desktop the call returns that status. In the browser it never returns (the frames run from
// the browser's callback, and the stack of the caller stays alive for them); the status goes to the
// page instead.
int RunFrameLoop(std::function<bool()> frame, std::function<int()> finish);

}  // namespace wexo::platform
