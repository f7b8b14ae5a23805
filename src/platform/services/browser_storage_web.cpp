#include "platform/services/browser_storage.h"

#include <emscripten.h>

namespace wexo::platform {

// The state lives on Module so the page can tell whether a write-back is still running (it waits for
// the last one before it reloads in tests) and show a notice when the store refuses one.
EM_JS(void, SyncIdbfs, (), {
    var s = Module.wexoStorage || (Module.wexoStorage = {running: false, again: false, failures: 0});
    if (s.running) {
        s.again = true;
        return;
    }
    s.running = true;
    var run = function() {
        FS.syncfs(false, function(error) {
            if (error) {
                s.failures++;
                err('Saving to the browser storage failed: ' + error);
                if (Module.onStorageError) Module.onStorageError(String(error));
            }
            if (s.again) {
                s.again = false;
                run();
            } else {
                s.running = false;
            }
        });
    };
    run();
});

void SyncPersistentStorage() { SyncIdbfs(); }

}  // namespace wexo::platform
