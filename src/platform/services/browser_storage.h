#pragma once
// The browser build keeps its files in memory and the persistent folder /idbfs in the browser's
// IndexedDB: the page loads that folder before the game boots (web/wexo-pre.js), and every finished
// write is written back from here. Only in the browser build.

namespace wexo::platform {

// Writes /idbfs back to IndexedDB. Only one write-back runs at a time; a write that finishes during one
// is carried by another right after it, so the last save always reaches the store.
void SyncPersistentStorage();

}  // namespace wexo::platform
