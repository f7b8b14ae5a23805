#pragma once
// Platform services: persistent data folder, platform kind, device model, version, clipboard, open URL, quit.
#include <filesystem>
#include <string>

namespace wexo::platform {

enum class PlatformKind { LinuxPlayer, WindowsPlayer, OSXPlayer, Android, IPhonePlayer, WebGLPlayer, Editor };

// The folder where the save and the log live: $XDG_DATA_HOME/wexo (or ~/.local/share/wexo) unless
// overridden; created when missing.
const std::filesystem::path& PersistentDataPath();
void SetPersistentDataPath(const std::filesystem::path& folder);

PlatformKind CurrentPlatform();
std::string PlatformName(PlatformKind kind);
bool IsMobilePlatform();
// For tests of platform-dependent behaviour.
void SetPlatformOverride(PlatformKind kind);
void ClearPlatformOverride();

// A short description of the machine, e.g. "x86_64 Linux 6.1 (hostname-free)".
std::string DeviceModel();
// The application version set by the build (CMake project version).
std::string ApplicationVersion();

// The system clipboard (an in-memory one when no display exists).
std::string GetClipboardText();
void SetClipboardText(const std::string& text);

// Opens a web address in the user's browser; returns false (and logs) when that is not possible.
bool OpenURL(const std::string& url);

// Asks the frame loop to stop after the current frame.
void RequestQuit();
bool QuitRequested();
void ResetQuitRequest();

// Real seconds since the process started (for start-up timings in the log).
double SecondsSinceLaunch();

// Whether the game runs without a window (tests, scenarios).
bool IsHeadless();
void SetHeadless(bool headless);

}  // namespace wexo::platform
