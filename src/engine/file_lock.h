#pragma once
// An advisory lock that two programs sharing one data folder take before they read and write it.

#include <filesystem>

namespace engine {

class FileLock {
public:
    // Waits for the exclusive lock on `file`, made when absent; a link is never followed. Where the
    // file cannot be made or the file system refuses locks, the lock is simply not held.
    explicit FileLock(const std::filesystem::path& file);
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    bool held() const { return held_; }

private:
    int fd_ = -1;
    bool held_ = false;
};

}  // namespace engine
