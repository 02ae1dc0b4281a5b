#pragma once
// An engine over a temporary data folder and the given content, capturing the log.

#include "engine/engine.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace test {

// A fresh, empty folder under the system's temporary directory, removed with the object.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

struct TestEngine {
    explicit TestEngine(std::filesystem::path contentRoot = STEPFALL_CONTENT_DIR, std::string language = "English",
                        std::optional<std::filesystem::path> levelPack = {});

    engine::Engine& operator*() { return *engine; }
    engine::Engine* operator->() { return engine.get(); }
    // Lines written to the log so far.
    const std::vector<std::string>& log() const { return *lines; }
    bool logContains(std::string_view fragment) const;
    void runFrames(int count, float dt = 1.0f / 60.0f);

    TempDir dataDir;
    std::shared_ptr<std::vector<std::string>> lines = std::make_shared<std::vector<std::string>>();
    std::unique_ptr<engine::Engine> engine;
};

// The folder of small fixture content used by the tests.
std::filesystem::path fixtures(std::string_view name);

}  // namespace test
