/*
 * Runs one character and one timer cube in a private engine and counts their updates, which gives
 * the solver the length of steps and countdowns in frames of dt_. walk() plays a step and leaves
 * its frame count in movingFrames_, which stepTime() reads; countdownFrames() runs the timer down
 * and remembers the result by its seconds. The two objects are reused, so the fields a measurement
 * starts from are set again before it runs.
 */
#include "game/measured_timing.h"

#include "board/cube.h"
#include "board/cube_kinds.h"
#include "board/prefab_objects.h"
#include "engine/engine.h"
#include "player/player.h"

#include <stdexcept>

namespace game {

namespace {

constexpr std::string_view LANGUAGE = "English";
// Far more frames than any step or two-digit countdown takes at any frame time the game allows.
constexpr int FRAME_LIMIT = 1 << 20;
constexpr float STANDING_HEIGHT = 0.5f;

template <class T>
T& componentOf(engine::Engine& engine, std::string_view path) {
    engine::SceneObject* object = engine.templates().instantiate(engine.scene(), path);
    T* component = object != nullptr ? object->getComponent<T>() : nullptr;
    if (component == nullptr) {
        throw std::runtime_error("the content has no template " + std::string(path) + " to time the game with");
    }
    return *component;
}

// The character's step on the platform for a key's direction.
engine::Vec3 stepOf(solver::Direction direction) {
    switch (direction) {
        case solver::Direction::Left: return player::Player::LEFT;
        case solver::Direction::Right: return player::Player::RIGHT;
        case solver::Direction::Up: return player::Player::FORWARD;
        case solver::Direction::Down: return player::Player::BACK;
    }
    return player::Player::LEFT;
}

}  // namespace

MeasuredTiming::MeasuredTiming(engine::EngineConfig config, const engine::Templates& templates, float dt) : dt_(dt) {
    config.language = std::string(LANGUAGE);
    engine_ = std::make_unique<engine::Engine>(std::move(config));
    // The templates must be in place before the componentOf calls below, which throw when one is
    // absent.
    engine_->templates() = templates;
    engine::SceneObject& platform = engine_->scene().createObject("platform");
    platform_ = platform.handle();
    player::Player& walker = componentOf<player::Player>(*engine_, board::templatePath(board::kind::CHARACTER));
    walker.object().setParent(&platform);
    walker_ = engine::handleOf(walker);
    timer_ = engine::handleOf(componentOf<board::Cube>(*engine_, board::templatePath(board::kind::TIMER)));
}

MeasuredTiming::~MeasuredTiming() = default;

solver::StepTime MeasuredTiming::stepTime() {
    // If no walk has been measured, one from cell 0, 0 to the right supplies the count. 12 moving
    // frames give a step time of {13, 12}.
    if (!movingFrames_) {
        walk(engine::Vec3(0.0f), 0, 0, solver::Direction::Right);
    }
    // The key's frame starts the walk, the moving frames follow, and the character takes the next
    // key in the frame after the last of them.
    return {*movingFrames_ + 1, *movingFrames_};
}

MeasuredTiming::StepProfile MeasuredTiming::walk(engine::Vec3 platformPosition, int row, int column, solver::Direction direction) {
    player::Player& walker = *walker_.get();
    platform_.get()->localPosition = platformPosition;
    walker.object().localPosition = engine::Vec3(static_cast<float>(column), STANDING_HEIGHT, static_cast<float>(-row));
    walker.moveQueue.clear();
    walker.startWalking(stepOf(direction));
    const int toRow = row + solver::rowStep(direction);
    const int toColumn = column + solver::columnStep(direction);
    StepProfile profile;
    bool there = false;
    int frame = 0;
    while (walker.walking && frame < FRAME_LIMIT) {
        ++frame;
        walker.update(dt_);
        there = walker.pInfo.x == toRow && walker.pInfo.y == toColumn;
        const bool left = walker.pInfo.x == row && walker.pInfo.y == column;
        // A frame that reads a cell other than the start or the neighbour spoils the flag for
        // good, and the check after the loop also asks that the last frame reads the neighbour.
        profile.landsOnNeighbour = profile.landsOnNeighbour && (there || left);
        if (there && frame < 64) {
            // Frames count from 1, so bit 0 stays clear: reading the neighbour in frames 9 to 12
            // sets bits 9 to 12. Later frames than 63 have no bit, as a shift by 64 or more is
            // undefined.
            profile.atDestination |= std::uint64_t{1} << frame;
        }
    }
    profile.landsOnNeighbour = profile.landsOnNeighbour && there;
    movingFrames_ = frame;
    return profile;
}

int MeasuredTiming::countdownFrames(float seconds) {
    if (const auto known = countdowns_.find(seconds); known != countdowns_.end()) {
        return known->second;
    }
    board::Cube& timer = *timer_.get();
    timer.cubeInfo.isTimer = true;
    timer.cubeInfo.totalTime = seconds;
    timer.cubeInfo.timeRemain = seconds;
    timer.introAnimationWaiting = false;
    timer.falling = false;
    int updates = 0;
    while (!timer.falling && updates < FRAME_LIMIT) {
        timer.update(dt_);
        ++updates;
    }
    timer.falling = false;
    // The update that starts the fall is not part of the countdown: a fall on update 601 gives 600
    // frames.
    const int frames = updates - 1;
    countdowns_.emplace(seconds, frames);
    return frames;
}

}  // namespace game
