/*
 * Links the game to the system: data folder, platform identity, clipboard, web links, quit flag
 * and launch clock. The state sits in file-level variables, so a change made through a setter
 * shows in later calls from anywhere. Headless mode keeps OpenURL and, outside the browser build,
 * the clipboard away from SDL. The data folder should be set before its first use, or the default
 * one is created.
 */
#include "platform/services/services.h"

#include <chrono>
#include <cstdlib>
#include <optional>
#include <system_error>

#include <SDL.h>
#include <sys/utsname.h>

#include "platform/services/log.h"

#ifdef __EMSCRIPTEN__
#include "platform/services/browser_clipboard.h"
#endif

namespace wexo::platform {
namespace {
std::filesystem::path gDataPath;
std::optional<PlatformKind> gPlatformOverride;
std::string gMemoryClipboard;
bool gQuit = false;
bool gHeadless = false;

std::filesystem::path DefaultDataPath() {
    // A variable that is set but empty counts as unset. With only HOME=/home/p the result is
    // /home/p/.local/share/wexo; the temporary folder is the last resort.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "wexo";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "wexo";
    return std::filesystem::temp_directory_path() / "wexo";
}

void EnsureFolder(const std::filesystem::path& p) {
    std::error_code ec;
    // The error_code form reports a failure without throwing, and a folder that already exists is
    // no error. After a failure the path stays in use.
    std::filesystem::create_directories(p, ec);
    if (ec) LogErrorF("Could not create the data folder {}: {}", p.string(), ec.message());
}
}  // namespace

const std::filesystem::path& PersistentDataPath() {
    // An empty path means none is chosen yet, so the default is worked out once, on first use.
    if (gDataPath.empty()) {
        gDataPath = DefaultDataPath();
        EnsureFolder(gDataPath);
    }
    return gDataPath;
}

void SetPersistentDataPath(const std::filesystem::path& folder) {
    gDataPath = folder;
    EnsureFolder(gDataPath);
}

#ifdef __EMSCRIPTEN__
constexpr PlatformKind kBuildPlatform = PlatformKind::WebGLPlayer;
#else
constexpr PlatformKind kBuildPlatform = PlatformKind::LinuxPlayer;
#endif
// The override changes what is reported, not which platform's code was built.
PlatformKind CurrentPlatform() { return gPlatformOverride.value_or(kBuildPlatform); }

std::string PlatformName(PlatformKind kind) {
    switch (kind) {
        case PlatformKind::LinuxPlayer: return "LinuxPlayer";
        case PlatformKind::WindowsPlayer: return "WindowsPlayer";
        case PlatformKind::OSXPlayer: return "OSXPlayer";
        case PlatformKind::Android: return "Android";
        case PlatformKind::IPhonePlayer: return "IPhonePlayer";
        case PlatformKind::WebGLPlayer: return "WebGLPlayer";
        case PlatformKind::Editor: return "Editor";
    }
    return "Unknown";
}

bool IsMobilePlatform() {
    auto p = CurrentPlatform();
    return p == PlatformKind::Android || p == PlatformKind::IPhonePlayer;
}
void SetPlatformOverride(PlatformKind kind) { gPlatformOverride = kind; }
void ClearPlatformOverride() { gPlatformOverride.reset(); }

std::string DeviceModel() {
    // Gives text such as "x86_64 Linux 6.1.0", or a fixed name when uname fails.
    utsname u{};
    if (uname(&u) != 0) return "Linux PC";
    return std::string(u.machine) + " " + u.sysname + " " + u.release;
}

std::string ApplicationVersion() { return WEXO_VERSION; }

std::string GetClipboardText() {
#ifdef __EMSCRIPTEN__
    // A new paste replaces the stored text; otherwise the last text, pasted or set by the game, is
    // returned.
    if (auto pasted = BrowserPastedText()) gMemoryClipboard = *pasted;
    return gMemoryClipboard;
#endif
    // SDL's clipboard needs its video part running; without it the text in memory stands in.
    if (!gHeadless && SDL_WasInit(SDL_INIT_VIDEO) && SDL_HasClipboardText()) {
        char* t = SDL_GetClipboardText();
        std::string s = t ? t : "";
        SDL_free(t);
        return s;
    }
    return gMemoryClipboard;
}

void SetClipboardText(const std::string& text) {
    // Stored first in every case, so that GetClipboardText can return it when no system clipboard
    // is in use.
    gMemoryClipboard = text;
#ifdef __EMSCRIPTEN__
    if (!OfferBrowserClipboardText(text)) LogInfo("The browser has no clipboard for this page; the text stays in the game");
    return;
#endif
    if (!gHeadless && SDL_WasInit(SDL_INIT_VIDEO)) SDL_SetClipboardText(text.c_str());
}

bool OpenURL(const std::string& url) {
    if (gHeadless) {
        LogInfoF("OpenURL (headless, not opened): {}", url);
        // Counts as success, so callers carry on as if the page had opened.
        return true;
    }
    if (SDL_OpenURL(url.c_str()) != 0) {
        LogWarningF("Could not open {}: {}", url, SDL_GetError());
        return false;
    }
    return true;
}

void RequestQuit() { gQuit = true; }
bool QuitRequested() { return gQuit; }
void ResetQuitRequest() { gQuit = false; }
// Taken when static objects are initialized; the steady clock keeps the difference from jumping
// when the system time is changed.
static const auto gLaunchTime = std::chrono::steady_clock::now();
double SecondsSinceLaunch() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - gLaunchTime).count();
}

bool IsHeadless() { return gHeadless; }
void SetHeadless(bool headless) { gHeadless = headless; }

}  // namespace wexo::platform
