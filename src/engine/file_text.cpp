/*
 * Reads a whole file into memory under a byte limit and sorts the result into an outcome. The file
 * is opened first and examined through its descriptor, so the type, size and bytes belong to one
 * file even if the path is changed meanwhile. The limit is tested against the reported size, then
 * against the bytes that arrived.
 */
#include "engine/file_text.h"

#include <array>
#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {

namespace {

constexpr std::size_t READ_CHUNK_BYTES = 64 * 1024;

// Closes the descriptor however the read ends.
class OpenFile {
public:
    explicit OpenFile(int fd) : fd_(fd) {}
    ~OpenFile() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    // A copy would close the same descriptor twice.
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    int fd() const { return fd_; }

private:
    int fd_;
};

}  // namespace

FileText readFileText(const std::filesystem::path& file, std::uintmax_t maxBytes) {
    FileText result;
    // Without O_NONBLOCK, opening a pipe would wait for a writer.
    const OpenFile open(::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (open.fd() < 0) {
        result.error = errno;
        // ENOTDIR means a parent in the path is not a folder, so the file cannot exist either.
        result.outcome = errno == ENOENT || errno == ENOTDIR ? FileText::Outcome::Missing : FileText::Outcome::Unreadable;
        return result;
    }
    struct stat status {};
    if (::fstat(open.fd(), &status) != 0) {
        result.error = errno;
        result.outcome = FileText::Outcome::Unreadable;
        return result;
    }
    if (!S_ISREG(status.st_mode)) {
        result.outcome = FileText::Outcome::NotAFile;
        return result;
    }
    result.size = static_cast<std::uintmax_t>(status.st_size);
    if (result.size > maxBytes) {
        result.outcome = FileText::Outcome::TooLarge;
        return result;
    }
    // Read one byte past the limit at most: a file may grow, or report no size (as /proc does).
    std::array<char, READ_CHUNK_BYTES> buffer{};
    // With a limit of 10, a 10-byte file goes round again and meets the end, while 11 bytes leave
    // the loop as too large.
    while (result.text.size() <= maxBytes) {
        const ssize_t n = ::read(open.fd(), buffer.data(), buffer.size());
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            result.error = errno;
            result.outcome = FileText::Outcome::Unreadable;
            result.text.clear();
            return result;
        }
        if (n == 0) {
            break;
        }
        result.text.append(buffer.data(), static_cast<std::size_t>(n));
    }
    if (result.text.size() > maxBytes) {
        result.outcome = FileText::Outcome::TooLarge;
        result.size = result.text.size();
        result.text.clear();
        return result;
    }
    // The count read replaces fstat's size, since the file may have changed in between.
    result.size = result.text.size();
    result.outcome = FileText::Outcome::Read;
    return result;
}

}  // namespace engine
