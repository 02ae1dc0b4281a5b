#include "support/test_engine.h"

#include <cerrno>
#include <cstdlib>
#include <string>
#include <system_error>

namespace test {

// mkdtemp makes a folder no other test holds, even where every process has the same id (a wasm
// program under node), so tests running side by side never share one.
TempDir::TempDir() {
    std::string name = (std::filesystem::temp_directory_path() / "stepfall-test-XXXXXX").string();
    if (::mkdtemp(name.data()) == nullptr) {
        throw std::system_error(errno, std::generic_category(), "cannot make a folder like " + name);
    }
    path_ = name;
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
