#pragma once
// The engine: one scene, its services, and the frame loop that steps them in a fixed order.

#include "engine/input.h"
#include "engine/log.h"
#include "engine/messages.h"
#include "engine/prefs_store.h"
#include "engine/random.h"
#include "engine/resources.h"
#include "engine/scene.h"
#include "engine/templates.h"
#include "engine/timed_routines.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace engine {

struct EngineConfig {
    std::filesystem::path contentRoot;
    // A folder whose Levels/ and Languages/ take the place of the content's own.
    std::optional<std::filesystem::path> levelPack;
    // Where prefs.json lives; nothing: the store is kept in memory only.
    std::optional<std::filesystem::path> dataDir;
    // The device language; empty: read from the environment.
    std::string language;
    std::uint32_t randomSeed = 0x5eed5u;
};

class Engine {
public:
    explicit Engine(EngineConfig config);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    Scene& scene() { return *scene_; }
    Log& log() { return log_; }
    Random& random() { return random_; }
    const Resources& resources() const { return resources_; }
    PrefsStore& prefs() { return *prefs_; }
    MessageBus& messages() { return *messages_; }
    TimedRoutines& routines() { return routines_; }
    Templates& templates() { return templates_; }
    const std::string& systemLanguage() const { return systemLanguage_; }

    // The input of the frame about to run; the front end or the headless script sets it.
    void setInput(const InputSnapshot& input) { input_ = input; }
    const InputSnapshot& input() const { return input_; }

    // Runs one frame (steps 2 to 5; step 1 is setInput, step 6 the front end's drawing).
    void frame(float dt);
    // Frames run so far; the frame being run while inside frame().
    std::uint64_t frameNumber() const { return frameNumber_; }

private:
    EngineConfig config_;
    Log log_;
    Random random_;
    Resources resources_;
    std::unique_ptr<PrefsStore> prefs_;
    TimedRoutines routines_;
    Templates templates_;
    std::string systemLanguage_;
    InputSnapshot input_;
    std::uint64_t frameNumber_ = 0;
    // Last: components torn down with the scene may still reach the services above.
    std::unique_ptr<Scene> scene_;
    std::unique_ptr<MessageBus> messages_;
};

}  // namespace engine
