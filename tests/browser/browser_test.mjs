// The browser test: Debian's Chromium, headless, plays the browser build (build-web/page) from a local
// server, driven by puppeteer-core (build-web/node, installed by scripts/bootstrap).
//
//   1. a scenario given in the page address boots to the main menu, closes the first-visit picture,
//      starts a new run and crafts Plasma; the game reports its verdict to the page;
//   2. real mouse, touch and key events reach the game, and so does the system clipboard; sound
//      starts with the first press; the canvas follows the window and the device pixel ratio; a
//      hidden tab is told to the game;
//   3. after a reload, and again in a new tab, the save came back from IndexedDB (Plasma discovered).
//
// Prints the figures (download sizes, time to the first main-menu frame, craft-scene frame time) and
// writes them to build-web/browser-figures.json; the craft scene's screenshot goes to
// build-web/screenshots/craft_scene.png. Exit status 0 when every check passes.
import fs from "node:fs";
import http from "node:http";
import os from "node:os";
import path from "node:path";
import zlib from "node:zlib";
import { createRequire } from "node:module";
import { fileURLToPath } from "node:url";

const ROOT = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../..");
const WEB = path.join(ROOT, process.env.WEXO_WEB_BUILD_DIR || "build-web");
const PAGE = path.join(WEB, "page");
const CHROMIUM = process.env.WEXO_CHROMIUM || "/usr/bin/chromium";
const PAGE_TIMEOUT_MS = 240_000;

const require = createRequire(path.join(ROOT, "build-web", "node", "package.json"));
let puppeteer;
try {
  puppeteer = require("puppeteer-core");
} catch {
  console.error("browser test: puppeteer-core is missing from build-web/node (run scripts/bootstrap)");
  process.exit(1);
}
const { startServer } = await import(path.join(ROOT, "web", "serve.mjs"));

let failures = 0;
let checks = 0;
function check(ok, what, detail = "") {
  checks++;
  if (ok) {
    console.log(`ok: ${what}`);
  } else {
    failures++;
    console.log(`FAILED: ${what}${detail ? ` (${detail})` : ""}`);
  }
  return ok;
}

for (const f of ["index.html", "wexo.js", "wexo.wasm", "wexo.data"]) {
  if (!fs.existsSync(path.join(PAGE, f))) {
    console.error(`browser test: ${path.join(PAGE, f)} is missing (build it with scripts/web)`);
    process.exit(1);
  }
}

const server = await startServer({
  root: PAGE,
  port: 0,
  mounts: [
    { prefix: "/scenarios/", dir: path.join(ROOT, "tests", "scenarios") },
    { prefix: "/browser/", dir: path.join(ROOT, "tests", "browser") },
  ],
});
const BASE = `http://127.0.0.1:${server.address().port}/`;

// The page's server hands out nothing outside its folders, however the path is spelt.
for (const escape of ["/%2e%2e/CMakeCache.txt", "/..%2fCMakeCache.txt", "/scenarios/%2e%2e/%2e%2e/README.md"]) {
  const status = await new Promise((resolve) => {
    http.get({ host: "127.0.0.1", port: server.address().port, path: escape }, (r) => { r.resume(); resolve(r.statusCode); })
      .on("error", () => resolve(0));
  });
  check(status === 404 || status === 403, `the server refuses ${escape}`, `status ${status}`);
}
const profile = fs.mkdtempSync(path.join(os.tmpdir(), "wexo-chromium-"));
const browser = await puppeteer.launch({
  executablePath: CHROMIUM,
  headless: true,
  userDataDir: profile,  // IndexedDB lives here, across reloads and tabs
  args: ["--no-sandbox", "--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--window-size=1280,720"],
});

const consoleLines = [];
async function openPage(viewport = { width: 1280, height: 720, deviceScaleFactor: 1 }) {
  const page = await browser.newPage();
  await page.setViewport(viewport);
  page.on("console", (m) => consoleLines.push(m.text()));
  page.on("pageerror", (e) => consoleLines.push("page error: " + (e.stack || e.message)));
  page.on("response", (r) => { if (r.status() >= 400) consoleLines.push(`HTTP ${r.status()} for ${r.url()}`); });
  return page;
}
const wexoState = (page) => page.evaluate(() => JSON.parse(JSON.stringify(window.wexo || {})));
async function waitFor(page, predicate, arg, timeout = PAGE_TIMEOUT_MS) {
  await page.waitForFunction(predicate, { timeout, polling: 100 }, arg);
}
async function runScenario(page, scenarioPath) {
  await page.goto(`${BASE}?scenario=${encodeURIComponent(scenarioPath)}&seed=1`);
  await waitFor(page, () => window.wexo && (window.wexo.state === "ended" || window.wexo.state === "failed"));
  // The last save may still be on its way into IndexedDB.
  await waitFor(page, () => !window.wexo.storageBusy(), undefined, 20_000);
  return wexoState(page);
}
function tail(n = 25) { return consoleLines.slice(-n).join("\n"); }

const figures = {};
try {
  // --- 1. the craft scenario ------------------------------------------------------------------
  let page = await openPage();
  const started = Date.now();
  let state = await runScenario(page, "/scenarios/craft_plasma.json");
  check(state.exitStatus === 0, "the craft scenario passes in the browser", `state ${state.state}, status ${state.exitStatus} ${state.failure || ""}\n${tail()}`);
  check(consoleLines.some((l) => l.includes("Scenario passed: /scenario.json")), "the game reports the verdict on the console");
  figures.craftScenarioSeconds = (Date.now() - started) / 1000;
  figures.framesPerScene = Object.fromEntries(Object.entries(state.frames).map(([k, f]) => [k, { count: f.count, meanMs: +(f.total / f.count).toFixed(2), perSecond: f.count > 1 ? +((f.count - 1) / ((f.last - f.first) / 1000)).toFixed(1) : null }]));
  figures.firstMainMenuFrameMs = Math.round(state.sceneShown.MainMenu);
  const craft = state.frames.CraftScene;
  if (check(craft && craft.count > 10, "the craft scene ran frames")) {
    figures.craftSceneFrames = {
      count: craft.count,
      meanMs: +(craft.total / craft.count).toFixed(2),
      longestMs: +craft.longest.toFixed(1),
      perSecond: +((craft.count - 1) / ((craft.last - craft.first) / 1000)).toFixed(1),
    };
  }
  const shots = path.join(WEB, "screenshots");
  fs.mkdirSync(shots, { recursive: true });
  await page.screenshot({ path: path.join(shots, "craft_scene.png") });
  await page.close();

  // --- 2. real input, sound, canvas size, tab switch ----------------------------------------------
  page = await openPage({ width: 1000, height: 600, deviceScaleFactor: 2 });
  await page.goto(`${BASE}?scenario=${encodeURIComponent("/browser/real_input.json")}`);
  await waitFor(page, () => window.wexo && "MainMenu" in window.wexo.sceneShown);
  await new Promise((r) => setTimeout(r, 1800));  // the fade-in swallows presses until it ends
  const canvasSize = () => page.evaluate(() => [document.getElementById("canvas").width, document.getElementById("canvas").height]);
  let size = await canvasSize();
  check(size[0] === 2000 && size[1] === 1200, "the canvas has the window's size times the device pixel ratio", `canvas ${size}`);
  const audioState = () => page.evaluate(() => (Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : "none"));
  // Headless Chromium lets a page play sound at once, where a player's browser holds it until the
  // first gesture: hold it here too, and see the first press start it.
  const before = await audioState();
  check(before !== "none", "the game opened its sound", before);
  await page.evaluate(() => Module.SDL2.audioContext.suspend());
  check((await audioState()) === "suspended", "the sound is held before the first press");
  await page.mouse.click(500, 300);
  await new Promise((r) => setTimeout(r, 500));
  check((await audioState()) === "running", "sound runs after the first press", `before ${before}, after ${await audioState()}`);
  await page.keyboard.press("Escape");
  await page.evaluate(() => {
    Object.defineProperty(document, "hidden", { configurable: true, get: () => true });
    document.dispatchEvent(new Event("visibilitychange"));
  });
  await page.setViewport({ width: 800, height: 500, deviceScaleFactor: 2 });
  await waitFor(page, () => document.getElementById("canvas").width === 1600, undefined, 10_000).catch(() => {});
  size = await canvasSize();
  check(size[0] === 1600 && size[1] === 1000, "the canvas follows a resized window", `canvas ${size}`);
  await waitFor(page, () => window.wexo.state === "ended" || window.wexo.state === "failed");
  state = await wexoState(page);
  check(state.exitStatus === 0, "a real click closes the first-visit picture and Escape opens the options", `status ${state.exitStatus}\n${tail()}`);
  check(consoleLines.some((l) => l.includes("Tab switch: the game's tab is hidden")), "a hidden tab reaches SceneController.OnTabSwitch");
  figures.soundBeforeFirstPress = before;
  await page.close();

  // The same with a finger: a tap closes the picture.
  page = await openPage({ width: 1000, height: 600, deviceScaleFactor: 1, hasTouch: true, isMobile: false });
  await page.goto(`${BASE}?scenario=${encodeURIComponent("/browser/real_input.json")}`);
  await waitFor(page, () => window.wexo && "MainMenu" in window.wexo.sceneShown);
  await new Promise((r) => setTimeout(r, 1800));
  await page.touchscreen.tap(500, 300);
  await new Promise((r) => setTimeout(r, 300));
  await page.keyboard.press("Escape");
  await waitFor(page, () => window.wexo.state === "ended" || window.wexo.state === "failed");
  state = await wexoState(page);
  check(state.exitStatus === 0, "a real tap closes the first-visit picture", `status ${state.exitStatus}\n${tail()}`);
  await page.close();

  // The system clipboard: a paste from it reaches a text entry, a copy from the entry reaches it.
  await browser.defaultBrowserContext().overridePermissions(BASE, ["clipboard-read", "clipboard-write", "clipboard-sanitized-write"]);
  page = await openPage();
  await page.goto(`${BASE}?scenario=${encodeURIComponent("/browser/real_clipboard.json")}`);
  await waitFor(page, () => window.wexo && "UiGallery" in window.wexo.sceneShown);
  await new Promise((r) => setTimeout(r, 3500));  // the script has clicked into the entry by then
  await page.evaluate(() => navigator.clipboard.writeText("from the system"));
  // Keys are held a few frames, as a person holds them: the game reads Ctrl once a frame.
  const chord = async (key, command) => {
    await page.keyboard.down("Control");
    await new Promise((r) => setTimeout(r, 200));
    await page.keyboard.press(key, { commands: [command] });
    await new Promise((r) => setTimeout(r, 200));
    await page.keyboard.up("Control");
    await new Promise((r) => setTimeout(r, 200));
  };
  await chord("KeyV", "paste");
  // Something else on the system clipboard; copying the entry's text must bring the pasted text back.
  await page.evaluate(() => navigator.clipboard.writeText("something else"));
  await chord("KeyA", "selectAll");
  await chord("KeyC", "copy");
  const copied = await page.evaluate(() => navigator.clipboard.readText());
  check(copied === "from the system", "Ctrl+V pastes the system clipboard into a text entry, Ctrl+C copies it back", JSON.stringify(copied));
  await waitFor(page, () => window.wexo.state === "ended" || window.wexo.state === "failed");
  state = await wexoState(page);
  check(state.exitStatus === 0, "the clipboard script runs to its end", `status ${state.exitStatus}\n${tail()}`);
  await page.close();

  // --- 3. the save survives a closed tab and a reload ----------------------------------------------
  page = await openPage();
  state = await runScenario(page, "/browser/plasma_kept.json");
  check(state.exitStatus === 0, "in a new tab after the others closed, the save is back (Plasma discovered, 7 counted)", `status ${state.exitStatus}\n${tail()}`);
  await page.reload();
  await waitFor(page, () => window.wexo && (window.wexo.state === "ended" || window.wexo.state === "failed"));
  state = await wexoState(page);
  check(state.exitStatus === 0, "after a reload of the page the save is back", `status ${state.exitStatus}\n${tail()}`);
  await page.close();
} catch (error) {
  check(false, "the browser test ran to its end", `${error.stack}\n${tail()}`);
} finally {
  await browser.close();
  server.close();
  fs.rmSync(profile, { recursive: true, force: true });
}

// --- figures -------------------------------------------------------------------------------------
figures.downloadBytes = {};
for (const f of ["index.html", "page.css", "page.js", "wexo.js", "wexo-data.js", "wexo.wasm", "wexo.data"]) {
  const file = path.join(PAGE, f);
  if (!fs.existsSync(file)) continue;
  const bytes = fs.readFileSync(file);
  figures.downloadBytes[f] = { raw: bytes.length, gzip: zlib.gzipSync(bytes, { level: 9 }).length };
}
const total = Object.values(figures.downloadBytes).reduce((a, b) => ({ raw: a.raw + b.raw, gzip: a.gzip + b.gzip }), { raw: 0, gzip: 0 });
figures.downloadBytes.total = total;
fs.writeFileSync(path.join(WEB, "browser-figures.json"), JSON.stringify(figures, null, 2) + "\n");
console.log("figures: " + JSON.stringify(figures));
console.log(`browser test: ${checks - failures} of ${checks} checks ok`);
process.exit(failures === 0 ? 0 : 1);
