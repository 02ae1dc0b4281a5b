#pragma once
// The engine: one scene, its services, and the frame loop that steps them in a fixed order.

#include "engine/audio_backend.h"
#include "engine/audio_clips.h"
#include "engine/input.h"
#include "engine/link_opener.h"
#include "engine/log.h"
#include "engine/messages.h"
#include "engine/prefs_store.h"
#include "engine/random.h"
#include "engine/resources.h"
#include "engine/run_services.h"
#include "engine/scene.h"
#include "engine/templates.h"
#include "engine/timed_routines.h"
#include "engine/ui.h"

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
    // A level file's text that is the run's only level, in place of the content's and a pack's.
    std::optional<std::string> playedLevel;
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
    // State of this run that is no one component's, such as the game's level in play.
    RunServices& runServices() { return runServices_; }
    Templates& templates() { return templates_; }
    AudioClips& audioClips() { return audioClips_; }
    // The front end's backend and opener take the place of the headless ones; nullptr puts the
    // headless one back. Sources that sound when the backend changes go on in the new one.
    AudioBackend& audioBackend() { return *audioBackend_; }
    void setAudioBackend(std::unique_ptr<AudioBackend> backend);
    LinkOpener& linkOpener() { return *linkOpener_; }
    void setLinkOpener(std::unique_ptr<LinkOpener> opener);
    const std::string& systemLanguage() const { return systemLanguage_; }
    // Where the player's data is kept (prefs.json and what lies beside it); nothing: in memory.
    const std::optional<std::filesystem::path>& dataDir() const { return config_.dataDir; }

    // The input of the frame about to run; the front end or the headless script sets it.
    void setInput(const InputSnapshot& input) { input_ = input; }
    const InputSnapshot& input() const { return input_; }

    // The root of the user interface and the canvas size it fills, in user-interface units.
    void setCanvas(SceneObject& root, Vec2 size) {
        canvas_ = root.handle();
        canvasSize_ = size;
    }
    SceneObject* canvas() const { return canvas_.get(); }
    Vec2 canvasSize() const { return canvasSize_; }
    void setCanvasSize(Vec2 size) { canvasSize_ = size; }
    // Screen pixels per user-interface unit; input positions are pixels, the interface's are units.
    void setUiScale(float scale) { uiScale_ = scale > 0.0f ? scale : 1.0f; }
    float uiScale() const { return uiScale_; }
    // How many times denser than 160 dots an inch the display is (1 at that density and below,
    // where the platform reports none): pixel distances a finger must travel grow with it.
    void setDisplayDensity(float density) { displayDensity_ = density >= 1.0f ? density : 1.0f; }
    float displayDensity() const { return displayDensity_; }
    // A pointer distance of `units` interface units in screen pixels, never less than as many
    // pixels at the baseline density: a finger's jitter on a dense screen stays below it.
    float slopPixels(float units) const { return units * (uiScale_ > displayDensity_ ? uiScale_ : displayDensity_); }
    // The player asked for less motion (the browser's prefers-reduced-motion): what moves only to
    // please the eye holds still (see SceneObject::ambientMotion).
    void setReducedMotion(bool reduced) { reducedMotion_ = reduced; }
    bool reducedMotion() const { return reducedMotion_; }
    // Whether the platform lets the game close itself: the desktop's window does, a browser's page
    // does not. The front end says so; the game offers a quit only where it is.
    void setQuitOffered(bool offered) { quitOffered_ = offered; }
    bool quitOffered() const { return quitOffered_; }
    // The player chose to quit where a quit is offered: the front end ends the run after the frame.
    void requestQuit() { quitRequested_ = quitOffered_; }
    bool quitRequested() const { return quitRequested_; }
    // A press that travels farther than this (in units) before it comes up is a drag, not a click.
    static constexpr float CLICK_DRAG_LIMIT = 12.0f;

    // Runs one frame: the input set by setInput (with button clicks), then steps 2 to 5;
    // step 6, drawing, is the front end's.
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
    RunServices runServices_;
    Templates templates_;
    AudioClips audioClips_{resources_, log_};
    std::unique_ptr<AudioBackend> audioBackend_ = std::make_unique<NullAudioBackend>();
    std::unique_ptr<LinkOpener> linkOpener_ = std::make_unique<LoggingLinkOpener>(log_);
    std::string systemLanguage_;
    void dispatchClicks();

    InputSnapshot input_;
    Handle<SceneObject> canvas_;
    Vec2 canvasSize_{0.0f};
    float uiScale_ = 1.0f;
    float displayDensity_ = 1.0f;
    bool reducedMotion_ = false;
    bool quitOffered_ = false;
    bool quitRequested_ = false;
    // The button the primary button went down on, clicked if it comes up on it too.
    Handle<SceneObject> pressedButton_;
    Vec2 pressPixels_{0.0f};
    std::uint64_t frameNumber_ = 0;
    // Last: components torn down with the scene may still reach the services above.
    std::unique_ptr<Scene> scene_;
    std::unique_ptr<MessageBus> messages_;
};

}  // namespace engine
