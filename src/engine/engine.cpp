#include "engine/engine.h"

#include "engine/audio_source.h"
#include "engine/system_language.h"

#include <utility>

namespace engine {

Engine::Engine(EngineConfig config)
    : config_(std::move(config)),
      random_(config_.randomSeed),
      resources_(config_.playedLevel ? Resources::withPlayedLevel(config_.contentRoot, *config_.playedLevel)
                                     : Resources(config_.contentRoot, config_.levelPack)),
      prefs_(std::make_unique<PrefsStore>(config_.dataDir, log_)),
      systemLanguage_(config_.language.empty() ? systemLanguageFromEnvironment() : config_.language),
      scene_(std::make_unique<Scene>(*this)),
      messages_(std::make_unique<MessageBus>(*scene_, log_)) {}

Engine::~Engine() {
    // The scene goes first: its components may still send messages or write prefs as they go.
    scene_.reset();
}

void Engine::dispatchClicks() {
    SceneObject* root = canvas_.get();
    // Laying out the interface costs more than the rest of a quiet frame: only a press needs it.
    if (root == nullptr || !(input_.primaryWentDown || input_.primaryWentUp)) {
        return;
    }
    layoutUi(*root, canvasSize_);
    if (input_.primaryWentDown) {
        pressPixels_ = input_.primaryDownPosition;
        const Vec2 point = pressPixels_ / uiScale_;
        // A press on a list still gliding from a fling only catches it, as on any touch list.
        const ScrollView* list = scrollViewAt(*root, point);
        Button* pressed = list != nullptr && list->gliding() ? nullptr : buttonAt(*root, point);
        pressedButton_ = pressed != nullptr ? pressed->object().handle() : Handle<SceneObject>{};
    }
    if (input_.primaryWentUp) {
        Button* released = buttonAt(*root, input_.primaryUpPosition / uiScale_);
        SceneObject* pressed = pressedButton_.get();
        pressedButton_ = {};
        const bool dragged = glm::length(input_.primaryUpPosition - pressPixels_) > slopPixels(CLICK_DRAG_LIMIT);
        if (released != nullptr && &released->object() == pressed && !dragged) {
            released->click();
        }
    }
}

void Engine::setAudioBackend(std::unique_ptr<AudioBackend> backend) {
    const std::unique_ptr<AudioBackend> previous =
        std::exchange(audioBackend_, backend ? std::move(backend) : std::make_unique<NullAudioBackend>());
    // The scene may have started its music before the sound device came: what sounds goes on in
    // the new backend, from where it is.
    scene_->forEachComponent([&previous](Component& component) {
        if (auto* source = dynamic_cast<AudioSource*>(&component)) {
            source->moveToBackend(*previous);
        }
    });
}

void Engine::setLinkOpener(std::unique_ptr<LinkOpener> opener) {
    linkOpener_ = opener ? std::move(opener) : std::make_unique<LoggingLinkOpener>(log_);
}

void Engine::frame(float dt) {
    dispatchClicks();
    scene_->runPendingStarts();
    scene_->runUpdates(dt, reducedMotion_);
    routines_.resume(dt, scene_->heldStill());
    scene_->destroyMarked();
    input_ = InputSnapshot{};
    ++frameNumber_;
}

}  // namespace engine
