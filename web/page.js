// The page around the browser build: downloads the game and its data with a loading bar, turns the
// page address into the game's flags, and passes the tab's visibility to the game.
//
// Address parameters (all optional):
//   scenario=PATH  run a scenario script of this site (same format as the desktop's --scenario)
//   seed=N         seed of every random source
//   scene=NAME     start in that gameplay scene instead of the main menu
//
// window.wexo tells what happens, for people and for the browser test: state ("loading", "starting",
// "running", "ended", "failed"), sceneShown (milliseconds since the page started loading, per scene,
// the first time its frame was drawn), frames (per scene: count, total and longest frame time in ms,
// the times of the first and the last frame), exitStatus once the game has ended, and storageBusy()
// while a save is still being written to the browser's storage.
(function () {
  "use strict";

  var loading = document.getElementById("loading");
  var fill = document.getElementById("loading-fill");
  var statusLine = document.getElementById("loading-status");
  var notice = document.getElementById("notice");
  var canvas = document.getElementById("canvas");

  var wexo = (window.wexo = {
    state: "loading",
    sceneShown: {},
    frames: {},
    scene: "",
    exitStatus: null,
    failure: "",
    storageBusy: function () {
      var s = window.Module && Module.wexoStorage;
      return !!(s && (s.running || s.again));
    },
  });

  function setStatus(text) { statusLine.textContent = text; }
  function setProgress(fraction) {
    if (fraction === null) { loading.classList.add("indeterminate"); return; }
    loading.classList.remove("indeterminate");
    var percent = Math.max(0, Math.min(100, Math.round(fraction * 100)));
    fill.style.width = percent + "%";
    loading.setAttribute("aria-valuenow", String(percent));
  }
  function fail(text) {
    wexo.state = "failed";
    wexo.failure = text;
    loading.classList.remove("done", "indeterminate");
    loading.classList.add("failed");
    setStatus(text);
    console.error("wexo: " + text);
  }
  function showNotice(text) {
    notice.textContent = text;
    notice.hidden = false;
  }

  // --- the address -> the game's flags ---------------------------------------------------------
  var params = new URLSearchParams(location.search);
  var args = ["--assets", "/assets"];
  var seed = params.get("seed");
  if (seed !== null) {
    if (!/^\d{1,19}$/.test(seed)) { fail("The seed in the address must be a whole number."); return; }
    args.push("--seed", seed);
  }
  var scene = params.get("scene");
  if (scene !== null) {
    if (!/^[A-Za-z0-9_]{1,64}$/.test(scene)) { fail("The scene in the address is not a scene name."); return; }
    args.push("--scene", scene);
  }
  // A scenario drives the game as a player would, so only scripts of this very site are run.
  var scenarioUrl = null;
  var scenario = params.get("scenario");
  if (scenario !== null) {
    scenarioUrl = new URL(scenario, location.href);
    if (scenarioUrl.origin !== location.origin) { fail("Only scenarios of this site can be run."); return; }
    args.push("--scenario", "/scenario.json");
  }

  // --- downloads with one progress bar ---------------------------------------------------------
  function download(url, onProgress) {
    return fetch(url).then(function (response) {
      if (!response.ok) throw new Error(url + ": " + response.status + " " + response.statusText);
      var total = Number(response.headers.get("Content-Length")) || 0;
      if (!response.body || !response.body.getReader) {
        return response.arrayBuffer().then(function (b) { onProgress(b.byteLength, b.byteLength); return b; });
      }
      var reader = response.body.getReader();
      var chunks = [];
      var received = 0;
      function pump() {
        return reader.read().then(function (part) {
          if (part.done) {
            var bytes = new Uint8Array(received);
            var at = 0;
            chunks.forEach(function (c) { bytes.set(c, at); at += c.length; });
            return bytes.buffer;
          }
          chunks.push(part.value);
          received += part.value.length;
          onProgress(received, total);
          return pump();
        });
      }
      return pump();
    });
  }

  var files = ["wexo.wasm", "wexo.data"];
  var got = {}, sizes = {};
  function progress(name) {
    return function (received, total) {
      got[name] = received;
      sizes[name] = total;
      var all = 0, have = 0, known = true;
      files.forEach(function (f) {
        if (!sizes[f]) known = false;
        all += sizes[f] || 0;
        have += got[f] || 0;
      });
      setProgress(known && all > 0 ? have / all : null);
      setStatus("Loading… " + (have / 1048576).toFixed(1) + " MB" + (known ? " of " + (all / 1048576).toFixed(1) + " MB" : ""));
    };
  }

  function loadScript(src) {
    return new Promise(function (resolve, reject) {
      var s = document.createElement("script");
      s.src = src;
      s.onload = resolve;
      s.onerror = function () { reject(new Error("could not load " + src)); };
      document.body.appendChild(s);
    });
  }

  var scenarioText = scenarioUrl
    ? fetch(scenarioUrl).then(function (r) {
        if (!r.ok) throw new Error("scenario " + scenarioUrl.pathname + ": " + r.status);
        return r.text();
      })
    : Promise.resolve(undefined);

  Promise.all([download("wexo.wasm", progress("wexo.wasm")), download("wexo.data", progress("wexo.data")), scenarioText])
    .then(function (results) {
      var wasm = results[0], data = results[1];
      wexo.state = "starting";
      setProgress(1);
      setStatus("Starting…");
      window.Module = {
        canvas: canvas,
        arguments: args,
        wasmBinary: wasm,
        scenarioText: results[2],
        // The data package's loader asks for its bytes here instead of downloading them again.
        getPreloadedPackage: function (name) { return name.endsWith("wexo.data") ? data : null; },
        print: function (text) { console.log(text); },
        printErr: function (text) { console.error(text); },
        setStatus: function () {},
        onSceneShown: function (name) {
          wexo.scene = name;
          if (!(name in wexo.sceneShown)) wexo.sceneShown[name] = performance.now();
          if (wexo.state === "starting") {
            wexo.state = "running";
            loading.classList.add("done");
            canvas.focus();
          }
        },
        onFrameTime: function (ms) {
          var now = performance.now();
          var f = wexo.frames[wexo.scene] || (wexo.frames[wexo.scene] = { count: 0, total: 0, longest: 0, first: now, last: now });
          f.count++;
          f.last = now;
          f.total += ms;
          if (ms > f.longest) f.longest = ms;
        },
        onGameEnded: function (status) {
          wexo.exitStatus = status;
          wexo.state = "ended";
          console.log("wexo: the game ended with status " + status);
        },
        onStorageError: function (why) {
          showNotice("Your progress could not be stored in this browser (" + why + "); it is kept until you close the page.");
        },
        onAbort: function (what) { fail("The game stopped: " + what + ". Reload the page to start again."); },
      };
      return loadScript("wexo-data.js").then(function () { return loadScript("wexo.js"); });
    })
    .catch(function (error) { fail("Could not load the game (" + error.message + "). Reload the page to try again."); });

  // The game hears when its tab is hidden or shown again.
  document.addEventListener("visibilitychange", function () {
    if (wexo.state === "running" && window.Module && Module._wexo_on_tab_switch) {
      Module._wexo_on_tab_switch(document.hidden ? 0 : 1);
    }
  });

  // Ctrl+V: the browser hands the pasted text to the page, not to the game; the game reads it from here
  // (platform/services/browser_clipboard_web.cpp). SDL cancels the browser's own handling of every
  // Ctrl key, and with it this paste event, so for Ctrl+V (Cmd+V) its cancel is turned into nothing.
  window.addEventListener("keydown", function (event) {
    if ((event.ctrlKey || event.metaKey) && (event.key === "v" || event.key === "V")) event.preventDefault = function () {};
  }, true);
  document.addEventListener("paste", function (event) {
    var text = event.clipboardData ? event.clipboardData.getData("text/plain") : "";
    if (window.Module && typeof text === "string") Module.wexoPasted = text;
  });

  // Right clicks and long presses belong to the game, not to the browser's menu.
  canvas.addEventListener("contextmenu", function (e) { e.preventDefault(); });
})();
