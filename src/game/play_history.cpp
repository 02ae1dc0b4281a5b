/*
 * Keeps a stack of snapshots, taken as steps begin, and puts the newest one back on undo. A
 * snapshot holds what play changes in cubes, characters and outcome, while cells_ holds for a cell
 * its cube's full CubeInfo and latest handle, enough to build the cube again. Undo sets objects
 * that are still fit back in place and replaces the others from templates. The stack and cells_
 * belong to one level: recordStep() empties both when the board's size differs, but a new level of
 * the same size needs clear() first.
 */
#include "game/play_history.h"

#include "board/board.h"
#include "board/cube.h"
#include "board/cube_kinds.h"
#include "board/grid_place.h"
#include "board/level_build.h"
#include "engine/engine.h"
#include "engine/particle_effect.h"
#include "engine/scene.h"
#include "engine/scene_object.h"
#include "engine/ui.h"
#include "player/player.h"
#include "rules/game_rules.h"

#include <cstddef>
#include <tuple>
#include <type_traits>
#include <utility>

namespace game {

namespace {

// Cells are numbered row by row: with 5 columns, row 2, column 3 is cell 13, and remakeCube gets
// back 13 / 5 = 2 and 13 % 5 = 3.
std::int32_t cellOf(std::int32_t row, std::int32_t column, std::int32_t columns) { return row * columns + column; }

// An effect never built has never been shown; asking must not build it for every cube of the board.
bool effectShown(const engine::LazyPart<engine::ParticleEffect>& effect) {
    const auto* particles = effect.built();
    return particles != nullptr && particles->object().activeSelf();
}

// An effect that a step set off has nothing to say about the board it was taken back to.
void quietEffect(const engine::LazyPart<engine::ParticleEffect>& effect) {
    if (auto* particles = effect.built(); particles != nullptr && particles->isPlaying()) {
        particles->stop();
        particles->object().setActive(false);
    }
}

// Neither broken, nor sinking, fading or crashing: what a step leaves a standing cube is its
// health, its timer, its visibility and its effects, all of which can be set back in place.
bool standsAsItStood(const board::Cube& cube) {
    return !cube.falling && !cube.isDied && !cube.killing && !cube.cubeHideAnim && cube.upDistance == 0.0f;
}

// Neither falling nor crushed: the character's looks and animation are its living ones.
bool alive(const player::Player& character) {
    return !character.falling && !character.dieAnimationPlaying && !character.hidePlayerAnim &&
           !character.playerFadeOut && character.fallDelayTotal == 0.0f;
}

// A step that begins while the level is being lost belongs to the step that lost it.
bool levelBeingLost(const board::Board& board, const rules::GameRules& rules) {
    if (rules.isGameOver) {
        return true;
    }
    for (const auto& handle : board.playerCubes) {
        const auto* character = handle.get();
        // An empty handle counts as a loss too, which lets capture() dereference the characters
        // without a check.
        if (character == nullptr || !alive(*character)) {
            return true;
        }
    }
    return false;
}

// The character's fields that a step changes and undo puts back as they were, named once: the
// snapshot takes them and the restore sets them by walking this one list.
constexpr auto KEPT_CHARACTER_FIELDS =
    std::tuple{&player::Player::locked,       &player::Player::finished,          &player::Player::iddlePlay,
               &player::Player::connectedCube, &player::Player::connectedCubeCode, &player::Player::connectedCubeNumber};

// Turns a tuple of pointers to Player members into the tuple of their value types, so the
// assertion below stops the build when the field list and CharacterState::kept no longer match.
template <typename Fields>
struct FieldValues;
template <typename... T>
struct FieldValues<std::tuple<T player::Player::*...>> {
    using type = std::tuple<T...>;
};
static_assert(std::is_same_v<FieldValues<std::remove_const_t<decltype(KEPT_CHARACTER_FIELDS)>>::type,
                             decltype(CharacterState::kept)>,
              "a snapshot keeps the values of the listed fields, in their order");

CharacterState characterState(const player::Player& character) {
    CharacterState state;
    state.pInfo = character.pInfo;
    state.localPosition = character.object().localPosition;
    // A character caught in mid-walk is recorded at rest on the cell it set out from, since undo
    // could not resume a walk halfway between two cells.
    if (character.walking) {
        state.pInfo.x = character.pInfo.beforeX;
        state.pInfo.y = character.pInfo.beforeY;
        state.localPosition = board::characterPlace(character.pInfo.beforeX, character.pInfo.beforeY);
    }
    state.localRotationY = character.object().localRotationY;
    state.shown = character.object().activeSelf();
    state.kept = std::apply([&](auto... field) { return std::tuple{character.*field...}; }, KEPT_CHARACTER_FIELDS);
    return state;
}

void applyCharacterState(player::Player& character, const CharacterState& state) {
    engine::SceneObject& self = character.object();
    self.localPosition = state.localPosition;
    self.localRotationY = state.localRotationY;
    self.setActive(state.shown);
    character.pInfo = state.pInfo;
    [&]<std::size_t... I>(std::index_sequence<I...>) {
        ((character.*std::get<I>(KEPT_CHARACTER_FIELDS) = std::get<I>(state.kept)), ...);
    }(std::make_index_sequence<std::tuple_size_v<decltype(CharacterState::kept)>>{});
    // The snapshot describes a character at rest, so a walk or a wait still under way when undo
    // comes is ended here; otherwise it would carry on from the restored place.
    character.introAnimationWaiting = false;
    character.walking = false;
    character.difference = 1.0f;
    character.waitingTotal = 0.0f;
    character.stopPlayer();
    // Held, finished or fallen when the press on the control came down, it did not see it.
    character.catchPressUnderWay();
}

}  // namespace

void PlayHistory::clear() {
    steps_.clear();
    cells_.clear();
    // A size of 0 makes the next recordStep() take the board for a new one and size cells_ again;
    // with the old size kept, capture() would index an empty vector.
    rows_ = 0;
    columns_ = 0;
    lastStepFrame_.reset();
}

// Calls with the same frame number count as one step, so characters that set off together are also
// taken back together. The first call takes the snapshot, and it must come before the step has
// changed the board.
void PlayHistory::recordStep(const board::Board& board, const rules::GameRules& rules, std::uint64_t frame) {
    if (lastStepFrame_ == frame || !board.platformCubes || levelBeingLost(board, rules)) {
        return;
    }
    if (board.platformCubes->rows() != rows_ || board.platformCubes->columns() != columns_) {
        // clear() zeroes the size as well, so it has to run before the new size is stored.
        clear();
        rows_ = board.platformCubes->rows();
        columns_ = board.platformCubes->columns();
        cells_.resize(static_cast<std::size_t>(rows_) * static_cast<std::size_t>(columns_));
    }
    steps_.push_back(capture(board, rules));
    lastStepFrame_ = frame;
}

// Cubes are added in rising cell order with empty cells left out, and restoreCubes() relies on
// that order. Besides building the snapshot, this brings the records in cells_ up to date.
StepSnapshot PlayHistory::capture(const board::Board& board, const rules::GameRules& rules) {
    StepSnapshot snapshot;
    const board::CubeGrid& grid = *board.platformCubes;
    for (std::int32_t row = 0; row < rows_; ++row) {
        for (std::int32_t column = 0; column < columns_; ++column) {
            const auto& handle = grid.at(row, column);
            const board::Cube* cube = handle.get();
            if (cube == nullptr) {
                continue;
            }
            const std::int32_t cell = cellOf(row, column, columns_);
            CellRecord& record = cells_[static_cast<std::size_t>(cell)];
            // The info is taken when the cell is first seen with a cube and then kept; what
            // changes later, health and remaining time, is stored per snapshot and laid over it
            // when the cube is remade.
            if (!record.cubeInfo) {
                record.cubeInfo = cube->cubeInfo;
            }
            record.cube = handle;
            snapshot.cubes.push_back({cell, cube->cubeInfo.health, cube->cubeInfo.timeRemain,
                                      cube->object().activeSelf(), cube->changedLook,
                                      effectShown(cube->playerLockParticle)});
        }
    }
    for (const auto& handle : board.playerCubes) {
        snapshot.characters.push_back(characterState(*handle.get()));
    }
    snapshot.deletedCubes = board.deletedCubes;
    snapshot.isGameOver = rules.isGameOver;
    snapshot.gameOverTextFading = rules.startGameOverTextAnimationEnabled;
    if (const auto* canvas = rules.gameOverTextCanvas.get()) {
        snapshot.gameOverTextAlpha = canvas->alpha;
    }
    return snapshot;
}

// The conditions are checked before anything is touched, so a false return leaves the board and
// the stack as they were. The platform is needed as the parent of remade objects, and the
// character counts must agree because characters are matched by index.
bool PlayHistory::undoStep(board::Board& board, rules::GameRules& rules) {
    if (steps_.empty() || !board.platformCubes || board.platform.get() == nullptr ||
        board.platformCubes->rows() != rows_ || board.platformCubes->columns() != columns_ ||
        board.playerCubes.size() != steps_.back().characters.size()) {
        return false;
    }
    const StepSnapshot& snapshot = steps_.back();
    restoreCubes(board, snapshot);
    restoreCharacters(board, snapshot);
    board.deletedCubes = snapshot.deletedCubes;
    restoreOutcome(rules, snapshot);
    // Popped last, since snapshot refers to this very element.
    steps_.pop_back();
    // Forgetting the frame lets a step that begins in the same frame as the undo be recorded;
    // otherwise recordStep() would take it for the one just undone.
    lastStepFrame_.reset();
    return true;
}

// No step is kept once the level is being lost, so what is put back is a level still played.
void PlayHistory::restoreOutcome(rules::GameRules& rules, const StepSnapshot& snapshot) {
    rules.isGameOver = snapshot.isGameOver;
    rules.outcome = rules::PlayOutcome::Playing;
    rules.startGameOverTextAnimationEnabled = snapshot.gameOverTextFading;
    if (auto* canvas = rules.gameOverTextCanvas.get()) {
        canvas->alpha = snapshot.gameOverTextAlpha;
    }
}

// Hides the object before handing it to the scene, so it is out of sight whenever the scene
// disposes of it.
void PlayHistory::retire(engine::SceneObject& object) {
    object.setActive(false);
    engine_.scene().destroy(object);
}

void PlayHistory::restoreCubes(board::Board& board, const StepSnapshot& snapshot) {
    board::CubeGrid& grid = *board.platformCubes;
    // This iterator moves along with the cell loop and advances when its cell is reached. With
    // cubes recorded at cells 0 and 2, it waits at 2 while cell 1 is visited, which marks cell 1
    // as empty at the time.
    auto standing = snapshot.cubes.begin();
    for (std::int32_t row = 0; row < rows_; ++row) {
        for (std::int32_t column = 0; column < columns_; ++column) {
            const std::int32_t cell = cellOf(row, column, columns_);
            CellRecord& record = cells_[static_cast<std::size_t>(cell)];
            board::Cube* current = grid.at(row, column).get();
            const bool stood = standing != snapshot.cubes.end() && standing->cell == cell;
            if (!stood) {
                // A cube that has come to the cell since the snapshot is removed.
                if (current != nullptr) {
                    retire(current->object());
                    grid.clear(row, column);
                }
                continue;
            }
            const CubeState& state = *standing++;
            // A cube is reused when it is the very one last recorded for the cell, is not on its
            // way out, and has not changed its look since the snapshot. showChangedLook() puts the
            // changed look on and nothing here takes it off, so such a cube is built anew.
            if (current != nullptr && current == record.cube.get() && standsAsItStood(*current) &&
                (state.changedLook || !current->changedLook)) {
                current->cubeInfo.health = state.health;
                current->cubeInfo.timeRemain = state.timeRemain;
                current->object().setActive(state.shown);
                for (const auto* effect : {&current->bornParticle, &current->doubleCubeChangeParticle,
                                           &current->transportEnterParticle, &current->transportExitParticle,
                                           &current->killParticle}) {
                    quietEffect(*effect);
                }
                if (state.changedLook && !current->changedLook) {
                    current->showChangedLook();
                }
                // The lock effect belongs to the recorded state, unlike the effects quieted above.
                // It is touched only where it differs, so one that is rightly showing is not
                // started again.
                if (state.lockEffectShown && !effectShown(current->playerLockParticle)) {
                    current->playLockAnimation();
                } else if (!state.lockEffectShown && effectShown(current->playerLockParticle)) {
                    current->stopLockAnimation();
                }
                continue;
            }
            if (current != nullptr) {
                retire(current->object());
            }
            // The recorded cube may have left the grid and still exist, and it would then share
            // the cell with its replacement. The comparison with current keeps one object from
            // being retired twice.
            if (auto* old = record.cube.get(); old != nullptr && old != current) {
                retire(old->object());
            }
            board::Cube* made = remakeCube(board, cell, state);
            // When no cube could be made the cell gets an empty handle, so the grid does not keep
            // pointing at the retired one.
            grid.at(row, column) = made != nullptr ? engine::handleOf(*made) : engine::Handle<board::Cube>{};
            record.cube = grid.at(row, column);
        }
    }
}

// Needs a cell whose cubeInfo is filled, which holds for any state from capture(), as it fills the
// record before adding the state. Returns null after logging when the kind has no usable template.
board::Cube* PlayHistory::remakeCube(board::Board& board, std::int32_t cell, const CubeState& state) {
    const board::CubeInfo& info = *cells_[static_cast<std::size_t>(cell)].cubeInfo;
    const std::int32_t row = cell / columns_;
    const std::int32_t column = cell % columns_;
    engine::SceneObject* made = board.prefabObjects.getCubeObject(info.kind());
    board::Cube* cube = made != nullptr ? made->getComponent<board::Cube>() : nullptr;
    if (cube == nullptr) {
        engine_.log().write("undo: row " + std::to_string(row) + ", column " + std::to_string(column) +
                            ": no template with a Cube for '" + info.kind() + "'; the cell stays empty");
        if (made != nullptr) {
            retire(*made);
        }
        return nullptr;
    }
    board::place(*made, *board.platform.get(), board::cubePlace(row, column), 0.0f);
    // The whole info goes in first and the snapshot's values over it; the other way round they
    // would be overwritten by those of the cell's first recording.
    cube->cubeInfo = info;
    cube->cubeInfo.health = state.health;
    cube->cubeInfo.timeRemain = state.timeRemain;
    // The cube joins a level already under way, so it must not wait for an intro.
    cube->introAnimationWaiting = false;
    made->setActive(state.shown);
    if (state.changedLook) {
        cube->showChangedLook();
    }
    if (state.lockEffectShown) {
        cube->playLockAnimation();
    }
    return cube;
}

void PlayHistory::restoreCharacters(board::Board& board, const StepSnapshot& snapshot) {
    for (std::size_t i = 0; i < snapshot.characters.size(); ++i) {
        player::Player* character = board.playerCubes[i].get();
        // A character that is gone, falling or crushed is replaced, and the new one takes over its
        // index, which later snapshots are matched by. If none can be made, that character is
        // skipped and the rest are still restored.
        if (character == nullptr || !alive(*character)) {
            player::Player* made = remakeCharacter(board, character);
            if (made == nullptr) {
                continue;
            }
            character = made;
            board.playerCubes[i] = engine::handleOf(*made);
        }
        applyCharacterState(*character, snapshot.characters[i]);
    }
}

player::Player* PlayHistory::remakeCharacter(board::Board& board, player::Player* old) {
    engine::SceneObject* made = board.prefabObjects.getPlayerObject();
    auto* character = made != nullptr ? made->getComponent<player::Player>() : nullptr;
    if (character == nullptr) {
        engine_.log().write("undo: no character template with a Player; the character stays as it is");
        if (made != nullptr) {
            retire(*made);
        }
        return nullptr;
    }
    // The origin is a placeholder position: applyCharacterState() sets place, rotation and
    // visibility from the snapshot straight after.
    board::place(*made, *board.platform.get(), engine::Vec3(0.0f), board.loadedLevel.rotationY);
    character->stepStarting = board.stepStarting;
    // The old character goes once its replacement is certain, so a failure above leaves it on the
    // board.
    if (old != nullptr) {
        retire(old->object());
    }
    return character;
}

}  // namespace game
