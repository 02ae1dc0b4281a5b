#include "engine/engine.h"

#include "engine/system_language.h"

namespace engine {

Engine::Engine(EngineConfig config)
    : config_(std::move(config)),
      random_(config_.randomSeed),
      resources_(config_.contentRoot, config_.levelPack),
      prefs_(std::make_unique<PrefsStore>(config_.dataDir, log_)),
      systemLanguage_(config_.language.empty() ? systemLanguageFromEnvironment() : config_.language),
      scene_(std::make_unique<Scene>(*this)),
      messages_(std::make_unique<MessageBus>(*scene_)) {}

Engine::~Engine() {
    // The scene goes first: its components may still send messages or write prefs as they go.
    scene_.reset();
}

void Engine::frame(float dt) {
    scene_->runPendingStarts();
    scene_->runUpdates(dt);
    routines_.resume(dt);
    scene_->destroyMarked();
    input_ = InputSnapshot{};
    ++frameNumber_;
}

}  // namespace engine
