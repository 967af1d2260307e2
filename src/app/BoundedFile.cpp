/*
 * Reads a whole regular file into a string under a size limit, or returns none with the reason in
 * why. The path is checked before opening, the open descriptor is checked again, and the size is
 * tested once more while reading, because the file may change between these steps.
 */
#include "app/BoundedFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include <fmt/format.h>

namespace {

const char* kindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISSOCK(mode)) return "a socket";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    return "not a plain file";
}

std::string sizeText(std::size_t bytes) {
    // A limit of 4194304 reads as "4 MiB", one of 1000 as "1000 bytes".
    return bytes % (1024 * 1024) == 0 ? fmt::format("{} MiB", bytes / (1024 * 1024)) : fmt::format("{} bytes", bytes);
}

}  // namespace

std::optional<std::string> BoundedFile::read(const std::string& path, std::size_t maxBytes, std::string& why) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        why = fmt::format("cannot read the file ({})", std::strerror(errno));
        return std::nullopt;
    }
    if (!S_ISREG(info.st_mode)) {
        why = fmt::format("expected a regular file, got {}", kindOf(info.st_mode));
        return std::nullopt;
    }
    auto tooBig = [&](std::size_t bytes) {
        why = fmt::format("expected a file of at most {}, got {} bytes", sizeText(maxBytes), bytes);
        return std::nullopt;
    };
    // A file of exactly maxBytes is accepted.
    if (static_cast<std::uintmax_t>(info.st_size) > maxBytes) return tooBig(static_cast<std::size_t>(info.st_size));
    // Swapped for a FIFO since the check: non-blocking, and checked again on the open file.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        why = fmt::format("cannot read the file ({})", std::strerror(errno));
        return std::nullopt;
    }
    std::string text;
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        why = "expected a regular file";
        return std::nullopt;
    }
    char buffer[65536];
    for (;;) {
        // The limit is tested after each block, so text passes maxBytes by at most 65536 bytes
        // before the file is refused. An empty file gives an empty string, not none.
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            // The message is built before close(), which may change errno.
            why = fmt::format("cannot read the file ({})", std::strerror(errno));
            ::close(fd);
            return std::nullopt;
        }
        if (got == 0) break;
        text.append(buffer, static_cast<std::size_t>(got));
        // A file that grows while it is read is held to the same bound.
        if (text.size() > maxBytes) {
            ::close(fd);
            return tooBig(text.size());
        }
    }
    ::close(fd);
    return text;
}
