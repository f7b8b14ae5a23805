/*
 * Sends each line under one mutex to up to three places: stderr, an optional file and a history
 * string in memory. Quiet mode and the Detail level hold back only the stderr copy.
 */
#include "platform/services/log.h"

#include <cstdio>
#include <mutex>

namespace wexo::platform {
namespace {
std::mutex gMutex;
FILE* gFile = nullptr;
std::string gHistory;
bool gQuiet = false;
constexpr size_t kHistoryLimit = 4 << 20;  // keep the in-memory copy bounded
}  // namespace

void Log(LogLevel level, std::string_view line) {
    std::lock_guard lock(gMutex);
    const char* prefix = level == LogLevel::Error ? "error: " : level == LogLevel::Warning ? "warning: " : "";
    if (!gQuiet && level != LogLevel::Detail) std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(line.size()), line.data());
    if (gFile) {
        std::fprintf(gFile, "%s%.*s\n", prefix, static_cast<int>(line.size()), line.data());
        // Flushed per line so that the lines already written survive a crash of the program.
        std::fflush(gFile);
    }
    // Past 4194304 bytes the older half is dropped, which may cut a line in two.
    if (gHistory.size() > kHistoryLimit) gHistory.erase(0, gHistory.size() / 2);
    gHistory.append(prefix).append(line).append("\n");
}

void SetLogFile(const std::string& path) {
    std::lock_guard lock(gMutex);
    if (gFile) std::fclose(gFile);
    gFile = path.empty() ? nullptr : std::fopen(path.c_str(), "a");
}

const std::string& LogHistory() { return gHistory; }
void ClearLogHistory() {
    std::lock_guard lock(gMutex);
    gHistory.clear();
}
void SetLogQuiet(bool quiet) { gQuiet = quiet; }

}  // namespace wexo::platform
