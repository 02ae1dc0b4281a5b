#include "support/test_engine.h"

#include <atomic>
#include <unistd.h>

namespace test {

TempDir::TempDir() {
    static std::atomic<int> counter{0};
    path_ = std::filesystem::temp_directory_path() /
            ("stepfall-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
    std::error_code error;
    std::filesystem::remove_all(path_, error);
}

TestEngine::TestEngine(std::filesystem::path contentRoot, std::string language,
                       std::optional<std::filesystem::path> levelPack) {
    engine::EngineConfig config;
    config.contentRoot = std::move(contentRoot);
    config.levelPack = std::move(levelPack);
    config.dataDir = dataDir.path();
    config.language = std::move(language);
    engine = std::make_unique<engine::Engine>(std::move(config));
    engine->log().addSink([lines = lines](std::string_view line) { lines->emplace_back(line); });
}

bool TestEngine::logContains(std::string_view fragment) const {
    for (const std::string& line : *lines) {
        if (line.find(fragment) != std::string::npos) {
            return true;
        }
    }
    return false;
}

void TestEngine::runFrames(int count, float dt) {
    for (int i = 0; i < count; ++i) {
        engine->frame(dt);
    }
}

std::filesystem::path fixtures(std::string_view name) { return std::filesystem::path(STEPFALL_TEST_FIXTURES) / name; }

}  // namespace test
