#pragma once
// The developer log: plain lines to stderr and to a log file in the data folder.
#include <string>
#include <string_view>

#include <fmt/format.h>

namespace wexo::platform {

// Detail lines (long dumps) go to the log file and the history only, never to stderr.
enum class LogLevel { Detail, Info, Warning, Error };

void Log(LogLevel level, std::string_view line);
inline void LogDetail(std::string_view line) { Log(LogLevel::Detail, line); }
inline void LogInfo(std::string_view line) { Log(LogLevel::Info, line); }
inline void LogWarning(std::string_view line) { Log(LogLevel::Warning, line); }
inline void LogError(std::string_view line) { Log(LogLevel::Error, line); }

template <class... A>
void LogInfoF(fmt::format_string<A...> f, A&&... a) { LogInfo(fmt::format(f, std::forward<A>(a)...)); }
template <class... A>
void LogWarningF(fmt::format_string<A...> f, A&&... a) { LogWarning(fmt::format(f, std::forward<A>(a)...)); }
template <class... A>
void LogErrorF(fmt::format_string<A...> f, A&&... a) { LogError(fmt::format(f, std::forward<A>(a)...)); }

// Also writes every line to this file (appending); an empty path stops the file copy.
void SetLogFile(const std::string& path);
// Lines are kept in memory too, so tests and scenarios can check what was logged.
const std::string& LogHistory();
void ClearLogHistory();
// Quiet mode keeps lines off stderr (tests); the file and history still get them.
void SetLogQuiet(bool quiet);

}  // namespace wexo::platform
