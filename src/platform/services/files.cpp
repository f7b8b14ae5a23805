/*
 * Reads and writes whole files with POSIX calls. New content goes to a temporary file which then
 * takes the target's place in a single rename, so whoever opens the path finds the old content or
 * the new, not a mixture. Failures come back as text with the system's reason.
 */
#include "platform/services/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <random>
#include <string>

#ifdef __EMSCRIPTEN__
#include "platform/services/browser_storage.h"
#endif

namespace wexo::platform {

namespace {
// Reads errno, so it has to run before another call can overwrite it. That is why the failure
// branches build their text before close and unlink.
std::string Errno(const char* what) { return std::string(what) + ": " + std::strerror(errno); }
}  // namespace

Status WriteFileAtomically(const std::filesystem::path& path, std::span<const uint8_t> bytes, FileAccess access) {
    std::filesystem::path folder = path.parent_path();
    static std::mt19937_64 rng{std::random_device{}()};
    // Staying in the target's folder keeps the rename within one file system, and the random
    // suffix makes it unlikely that two writes share a temporary file.
    std::filesystem::path temp = path.string() + ".tmp-" + std::to_string(rng() % 1000000000);
    const mode_t mode = access == FileAccess::OwnerOnly ? 0600 : 0644;
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, mode);
    if (fd < 0) return Fail(Errno(temp.c_str()));
    // The mode of open is narrowed by the umask only; a private file must not start out wider either.
    if (access == FileAccess::OwnerOnly && ::fchmod(fd, mode) != 0) {
        std::string why = Errno("fchmod");
        ::close(fd);
        ::unlink(temp.c_str());
        return Fail(why);
    }
    size_t done = 0;
    // write may take only part of the data: if 6 of 10 bytes go in, done becomes 6 and the next
    // call offers the remaining 4. Empty input skips the loop and produces an empty file.
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            std::string why = Errno("write");
            ::close(fd);
            ::unlink(temp.c_str());
            return Fail(why);
        }
        done += static_cast<size_t>(n);
    }
    // The data must be on disk before the rename, or a crash could leave the final name on
    // incomplete content.
    if (::fsync(fd) != 0) {
        std::string why = Errno("fsync");
        ::close(fd);
        ::unlink(temp.c_str());
        return Fail(why);
    }
    if (::close(fd) != 0) {
        std::string why = Errno("close");
        ::unlink(temp.c_str());
        return Fail(why);
    }
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        std::string why = Errno("rename");
        ::unlink(temp.c_str());
        return Fail(why);
    }
    // Make the rename itself durable.
    int dir = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
#ifdef __EMSCRIPTEN__
    // In the browser the rename happened in memory; this makes it last.
    SyncPersistentStorage();
#endif
    return Ok{};
}

Result<std::vector<uint8_t>> ReadFileBytes(const std::filesystem::path& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return Fail(Errno("open"));
    std::vector<uint8_t> bytes;
    uint8_t chunk[1 << 16];
    for (;;) {
        ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            std::string why = Errno("read");
            ::close(fd);
            return Fail(why);
        }
        // Zero means end of file, so an empty file is a success with no bytes.
        if (n == 0) break;
        bytes.insert(bytes.end(), chunk, chunk + n);
    }
    ::close(fd);
    return bytes;
}

}  // namespace wexo::platform
