/*
 * Replaces whatever holds a name with a new file of the given bytes and reports a failure as text.
 * A caller renames the result into place, then calls syncDirectory, because fsync on the file does
 * not cover the folder entry.
 */
#include "engine/durable_write.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

namespace engine {

namespace {

std::string errnoText() { return std::strerror(errno); }

// A write may take only part of the data: if 4 of 10 bytes go through, the next call offers 6 from
// offset 4. Empty data succeeds without a call.
bool writeAll(int fd, const std::string& data) {
    std::size_t written = 0;
    while (written < data.size()) {
        const ssize_t n = ::write(fd, data.data() + written, data.size() - written);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return false;
        }
        written += static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

std::optional<std::string> writeDurably(const std::filesystem::path& file, const std::string& data) {
    if (::unlink(file.c_str()) != 0 && errno != ENOENT && errno != ENOTDIR) {
        return "cannot remove the stale " + file.string() + ": " + errnoText();
    }
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) {
        return "cannot create " + file.string() + ": " + errnoText();
    }
    // The flush runs only after a complete write.
    const bool written = writeAll(fd, data) && ::fsync(fd) == 0;
    const std::string why = errnoText();
    const bool closed = ::close(fd) == 0;
    if (written && closed) {
        return std::nullopt;
    }
    ::unlink(file.c_str());
    return "cannot write " + file.string() + ": " + why;
}

void syncDirectory(const std::filesystem::path& directory) {
    const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

}  // namespace engine
