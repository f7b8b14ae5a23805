// Runs inside the game's module before main(): the persistent folder and the scenario of the address.
// main() waits for both (run dependencies), so the save file is there when the game boots.
Module["preRun"] = Module["preRun"] || [];
Module["preRun"].push(function () {
  // The save lives in /idbfs, a folder kept in the browser's IndexedDB; every save writes it back
  // (platform/services/browser_storage_web.cpp).
  FS.mkdir("/idbfs");
  FS.mount(IDBFS, {}, "/idbfs");
  addRunDependency("wexo-idbfs");
  FS.syncfs(true, function (error) {
    if (error) {
      err("The browser storage could not be read: " + error);
      if (Module["onStorageError"]) Module["onStorageError"](String(error));
    }
    removeRunDependency("wexo-idbfs");
  });
  if (typeof Module["scenarioText"] === "string") FS.writeFile("/scenario.json", Module["scenarioText"]);
});
