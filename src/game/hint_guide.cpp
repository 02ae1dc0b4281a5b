/*
 * Answers a request for a hint with marks over the characters or with a note, using a way to win
 * that a search has found. Each update follows the level, records a win, takes the hint key,
 * removes an answer the play has left behind and gives a search its slice. The search from the
 * level's start runs first and its moves become way_; a request is matched against the states
 * along that way, and hintSearch_ starts from the present position when no match holds. model_ and
 * layout_ belong together, and stay null for a level that cannot be modelled.
 */
#include "game/hint_guide.h"

#include "data/progress_keys.h"
#include "data/run_state.h"
#include "engine/engine.h"
#include "engine/object_handles.h"
#include "game/game_script.h"
#include "game/measured_timing.h"
#include "game/solver_position.h"
#include "player/player.h"
#include "screens/panel_transition.h"
#include "solver/step_rules.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>

namespace game {

namespace {

// High enough over the character's head that, seen from the camera, the arrow stands above the
// character and not over it (a hint must not hide what it points at).
constexpr float ARROW_HEIGHT = 2.5f;
// At zero the arrow stands straight above the character. placeMark multiplies this by the sine and
// cosine of the turn, so a positive value would shift the arrow towards +x at 90 degrees and
// towards +z at 0.
constexpr float ARROW_AHEAD = 0.0f;
constexpr float HOURGLASS_HEIGHT = 1.35f;

// The turn a character takes to face a step, as it turns itself (Player::turnPlayer).
float turnFor(solver::Direction direction) {
    switch (direction) {
        case solver::Direction::Left: return -90.0f;
        case solver::Direction::Right: return 90.0f;
        case solver::Direction::Up: return 0.0f;
        case solver::Direction::Down: return 180.0f;
    }
    return 0.0f;
}

// A frame's slice is bounded by its work, never by a count of states.
constexpr std::size_t ANY_NUMBER_OF_STATES = std::numeric_limits<std::size_t>::max();

// Both searches take their options from here, so they stop at the same limits. One solution is
// enough, for a hint as for a step count.
solver::SolveOptions searchOptions(std::size_t stateLimit, std::size_t stateBytesLimit) {
    solver::SolveOptions options;
    options.solutionsWanted = 1;
    options.maxStates = stateLimit;
    options.maxBytes = stateBytesLimit;
    return options;
}

}  // namespace

HintGuide::HintGuide(engine::SceneObject& owner)
    : Component(owner), fewest_(owner.engine().prefs(), owner.engine().log(), data::progressKeys(owner.engine())) {}

// Defined here, where the includes make the held types complete, as unique_ptr needs to delete
// them.
HintGuide::~HintGuide() = default;

void HintGuide::start() {
    if (GameScript* controllerScript = game()) {
        fewest_.showStars(controllerScript->levelSelect.levelButtons);
    }
}

void HintGuide::update(float dt) {
    if (game() == nullptr) {
        return;
    }
    // The level is followed first, so that everything after it works with the model of the level
    // now in play.
    followLevel();
    watchOutcome();
    if (engine().input().hintWentDown) {
        requestHint();
    }
    if (shown_) {
        // A wait of 30 frames shown at frame 100 is taken down at frame 130.
        const bool waited = shown_->kind == HintAnswer::Kind::Wait &&
                            engine().frameNumber() >= shownFrame_ + static_cast<std::uint64_t>(shown_->waitFrames);
        const std::optional<solver::SearchState> now = model_ ? stateForNextKey() : std::nullopt;
        // Timers are left out of the comparison, so their running down does not remove a hint. A
        // position that can no longer be read counts as changed. An empty shownBoard_, left by a
        // note shown without a position, turns this test off.
        const bool changed = !shownBoard_.empty() && (!now || signature(*now) != shownBoard_);
        // A board cleared and built again (a restart) takes the marks with it.
        const bool marksGone = std::any_of(marks_.begin(), marks_.end(), [](const auto& mark) { return mark.get() == nullptr; });
        if (waited || changed || marksGone || anyoneMoving() || game()->rules.outcome != rules::PlayOutcome::Playing) {
            hide();
        }
    }
    // hide sets noteLeft_ to zero, so a note taken down just above does not come through here
    // again.
    if (noteLeft_ > 0.0f) {
        noteLeft_ -= dt;
        if (noteLeft_ <= 0.0f || anyoneMoving()) {
            hide();
        }
    }
    // Once someone moves or the board stops taking steps, the answer would be for a position that
    // is gone. The hint's search goes with the request; the search from the level's start runs on,
    // as it does not depend on where play stands.
    if (requested_ && (anyoneMoving() || !accepting())) {
        requested_ = false;
        hintSearch_.reset();
    }
    advanceSearches();
}

void HintGuide::followLevel() {
    const board::Board& board = game()->board;
    const std::int32_t level = data::runState(engine()).selectedLevel;
    // Until a board with characters stands, the former model is kept. A restart of the same level
    // builds no new one either, as modelLevel_ still matches.
    if (!board.platformCubes || board.playerCubes.empty()) {
        return;
    }
    if (level != modelLevel_) {
        buildModel(level);
    }
}

void HintGuide::buildModel(std::int32_t level) {
    hide();
    requested_ = false;
    // Both searches were made from *model_, so they are dropped before it is.
    hintSearch_.reset();
    fewest_.follow(level, nullptr, {});
    way_.reset();
    model_.reset();
    layout_.reset();
    // Set before the early returns below, so a level that gets no model is tried once and not
    // again every frame. requestHint also tells by it that a level is in play without a model.
    modelLevel_ = level;
    const data::LevelDO& loaded = game()->board.loadedLevel;
    // Rows times the length of the first row: 10 rows of 12 make 120 cells. The test for empty
    // comes first because front() on an empty vector is undefined.
    const std::size_t cells = loaded.level.empty() ? 0 : loaded.level.size() * loaded.level.front().row.size();
    // Far beyond what a search could cover: not worth measuring the game's timing for. A level
    // beyond the solver is no fault of its file; its hint says none is available.
    if (cells > static_cast<std::size_t>(solver::MAX_CELLS)) {
        return;
    }
    try {
        // The timing is measured once and kept for later levels. If measuring throws, timing_
        // stays null and the next level tries again.
        if (!timing_) {
            engine::EngineConfig config;
            config.contentRoot = engine().resources().contentRoot();
            timing_ = std::make_unique<MeasuredTiming>(std::move(config), engine().templates());
        }
        // Held in a local until it proves usable, so model_ is never set to a model beyond the
        // solver.
        auto model = std::make_unique<solver::LevelModel>(
            solver::buildLevelModel(level, game()->board.loadedLevel, *timing_));
        if (model->beyondSolver) {
            return;
        }
        model_ = std::move(model);
    } catch (const std::exception& error) {
        engine().log().write("hint: no model of level " + std::to_string(level) + " (" + error.what() +
                             "); no hints for it");
        return;
    }
    // signature packs states through this layout, so it has to exist whenever model_ does.
    layout_ = std::make_unique<solver::StateLayout>(*model_);
    fewest_.follow(level, model_.get(), searchOptions(stateLimit, stateBytesLimit));
}

void HintGuide::watchOutcome() {
    const rules::PlayOutcome outcome = game()->rules.outcome;
    // Only the change to Won counts; without lastOutcome_ the same win would be recorded every
    // frame. Made levels have numbers below zero, so the last test keeps their wins out of the
    // store.
    if (outcome == rules::PlayOutcome::Won && lastOutcome_ != rules::PlayOutcome::Won && modelLevel_ > 0) {
        // A win ends the level: the fewest steps are wanted now, whatever the search still owes.
        if (fewest_.finish()) {
            startSearchDone();
        }
        // Comes after finish, so that a figure found just now is stored with the win.
        fewest_.recordWin(game()->history.stepsTaken(), game()->levelSelect.levelButtons);
    }
    lastOutcome_ = outcome;
}

void HintGuide::advanceSearches() {
    // A hint's search is started only once the search from the level's start has ended, so the two
    // never compete for a frame's work.
    if (hintSearch_) {
        if (hintSearch_->advance(ANY_NUMBER_OF_STATES, workPerFrame)) {
            hintSearchDone();
        }
        return;
    }
    if (fewest_.advance(workPerFrame)) {
        startSearchDone();
    }
    if (requested_ && !fewest_.searching() && !hintSearch_) {
        // The request waited for the start's search: the timers have run on since.
        answerWhereIsNow();
    }
}

void HintGuide::startSearchDone() {
    // If the start's search found no win there is no way to take, and a waiting request goes on to
    // a search of its own.
    if (!way_ && fewest_.steps()) {
        takeWay(solver::initialState(*model_), fewest_.result()->moves);
    }
}

void HintGuide::hintSearchDone() {
    const solver::SolveResult result = hintSearch_->result();
    // Cleared before the answer is worked out, because answerWhereIsNow may put a new search here,
    // which a later reset would destroy.
    hintSearch_.reset();
    if (!requested_) {
        return;
    }
    switch (result.verdict) {
        case solver::SolveResult::Verdict::Solved: {
            // The moves lead from the state the search began with, not from the present one, so
            // the way is laid out from hintStart_. If it no longer fits the timers, requested_
            // stays set and a new search starts from the newer position.
            takeWay(hintStart_, result.moves);
            // Frames went by while it searched: the way must still lead from where play stands now.
            answerWhereIsNow();
            return;
        }
        case solver::SolveResult::Verdict::Unsolvable:
            requested_ = false;
            showNote(HintAnswer::Kind::NoWin);
            return;
        case solver::SolveResult::Verdict::GaveUp:
            requested_ = false;
            showNote(HintAnswer::Kind::Unavailable);
            return;
    }
}

void HintGuide::answerWhereIsNow() {
    const std::optional<solver::SearchState> now = stateForNextKey();
    if (!now) {
        requested_ = false;
        showNote(HintAnswer::Kind::NoWin);
    } else if (!answerFromWay(*now)) {
        search(*now);
    }
}

void HintGuide::requestHint() {
    // accepting comes before anyoneMoving, which reads the board without a test of its own. A
    // second press while a request is pending is ignored.
    if (game() == nullptr || !accepting() || anyoneMoving() || requested_) {
        return;
    }
    if (!model_) {
        if (modelLevel_ > 0) {
            showNote(HintAnswer::Kind::Unavailable);
        }
        return;
    }
    const std::optional<solver::SearchState> state = stateForNextKey();
    if (!state) {
        showNote(HintAnswer::Kind::NoWin);
        return;
    }
    // Set before the way is tried, since a successful answer clears it. While the start's search
    // is still running the request just waits, and advanceSearches answers it when that search
    // ends.
    requested_ = true;
    if (!fewest_.searching()) {
        if (!answerFromWay(*state)) {
            search(*state);
        }
    }
}

bool HintGuide::accepting() const {
    const GameScript* controllerScript = game();
    if (controllerScript == nullptr || !controllerScript->board.platformCubes ||
        controllerScript->rules.outcome != rules::PlayOutcome::Playing || controllerScript->rules.isGameOver) {
        return false;
    }
    if (!engine::isActive(controllerScript->navigation.gamePanel) || !engine::isActive(controllerScript->board.platform)) {
        return false;
    }
    // A missing transition component counts as no transition playing.
    if (const auto* transition = controllerScript->navigation.panelTransition.get();
        transition != nullptr && transition->anyTransitionPlaying()) {
        return false;
    }
    return !controllerScript->board.held();
}

bool HintGuide::anyoneMoving() const {
    for (const auto& handle : game()->board.playerCubes) {
        // A queued move counts as moving too, so a pause between two queued steps is not taken for
        // standing still.
        if (const player::Player* character = handle.get();
            character != nullptr && (character->walking || !character->moveQueue.empty())) {
            return true;
        }
    }
    return false;
}

std::optional<solver::SearchState> HintGuide::stateForNextKey() const {
    // The model is read without a test, so callers check model_ first. Without timers a frame of
    // waiting makes no difference, and the position is returned as it is.
    std::optional<solver::SearchState> now = solverPosition(*model_, game()->board, solver::Timing::FRAME_TIME);
    if (!now || model_->timers.empty()) {
        return now;
    }
    // The answer shows after this frame: the earliest key comes in the next one.
    solver::SearchState next;
    // If that one frame already ends the play there is no next key to advise on, so no state is
    // returned.
    if (solver::applyWait(*model_, *now, 1, next) != solver::Outcome::Continues) {
        return std::nullopt;
    }
    return next;
}

std::vector<std::uint64_t> HintGuide::signature(const solver::SearchState& state) const {
    solver::SearchState board = state;
    // Two positions that differ only in their timers, say 40 frames left against 25, pack to the
    // same words and compare as equal.
    board.timerLeft = {};
    std::vector<std::uint64_t> packed(layout_->words());
    layout_->pack(board, packed.data());
    return packed;
}

// Replays the moves and returns their steps only if the win comes exactly with the last one. Step,
// wait, step with the win on the third gives 2; a win on the first, a loss or no win at the end
// gives nothing.
std::optional<int> HintGuide::stepsToWin(const solver::SearchState& state, const std::vector<solver::Move>& moves) const {
    solver::SearchState at = state;
    int steps = 0;
    for (std::size_t i = 0; i < moves.size(); ++i) {
        const solver::Move& move = moves[i];
        solver::SearchState next;
        const solver::Outcome outcome = move.kind == solver::Move::Kind::Step
                                            ? solver::applyStep(*model_, at, move.direction, next)
                                            : solver::applyWait(*model_, at, move.frames, next);
        steps += move.kind == solver::Move::Kind::Step ? 1 : 0;
        if (outcome == solver::Outcome::Won) {
            return i + 1 == moves.size() ? std::optional<int>(steps) : std::nullopt;
        }
        if (outcome != solver::Outcome::Continues) {
            return std::nullopt;
        }
        at = next;
    }
    return std::nullopt;
}

void HintGuide::takeWay(const solver::SearchState& start, std::vector<solver::Move> moves) {
    Way way;
    way.moves = std::move(moves);
    solver::SearchState at = start;
    for (const solver::Move& move : way.moves) {
        // states[i] is the position before moves[i], so both lists have the same length and the
        // won position is not kept. Outcomes are not checked here: the moves must already be known
        // to win from start.
        way.states.push_back(at);
        solver::SearchState next;
        if (move.kind == solver::Move::Kind::Step) {
            solver::applyStep(*model_, at, move.direction, next);
        } else {
            solver::applyWait(*model_, at, move.frames, next);
        }
        at = next;
    }
    way_ = std::move(way);
}

bool HintGuide::answerFromWay(const solver::SearchState& state) {
    // The way in hand is tried first, as it may come from a search made off the level's own way.
    // When the fallback below does not fit either, the caller starts a new search.
    if (answerFromFoundWay(state)) {
        return true;
    }
    // A restart, or steps taken back to where the level's own way passes: that way still holds.
    if (fewest_.steps()) {
        takeWay(solver::initialState(*model_), fewest_.result()->moves);
        return answerFromFoundWay(state);
    }
    return false;
}

bool HintGuide::answerFromFoundWay(const solver::SearchState& state) {
    if (!way_) {
        return false;
    }
    const std::vector<std::uint64_t> board = signature(state);
    for (std::size_t i = 0; i < way_->states.size(); ++i) {
        const solver::SearchState& along = way_->states[i];
        // The first state with the same board decides: if its remaining moves fail the replay
        // below, no later state is tried.
        if (signature(along) != board) {
            continue;
        }
        std::vector<solver::Move> rest(way_->moves.begin() + static_cast<std::ptrdiff_t>(i), way_->moves.end());
        // The timers have run on since the way was found: a wait it begins with is shorter now, by
        // the frames any counting timer has lost meanwhile.
        if (rest.front().kind == solver::Move::Kind::Wait) {
            // If a timer stood at 50 along the way and stands at 38 now, 12 frames have gone: a
            // wait of 30 becomes 18, and a wait of 10 becomes -2 and is dropped below. One timer
            // counting in both states is enough, hence the break.
            for (std::size_t t = 0; t < model_->timers.size(); ++t) {
                if (along.timerLeft[t] > 0 && state.timerLeft[t] > 0) {
                    rest.front().frames -= along.timerLeft[t] - state.timerLeft[t];
                    break;
                }
            }
            if (rest.front().frames <= 0) {
                rest.erase(rest.begin());
            }
        }
        int wayLeft = 0;
        for (const solver::Move& move : rest) {
            wayLeft += move.kind == solver::Move::Kind::Step ? 1 : 0;
        }
        // The remaining moves are replayed with the timers as they are now, since an equal board
        // does not mean that the way still wins. The test for empty also guards front() below.
        if (rest.empty() || stepsToWin(state, rest) != wayLeft) {
            return false;
        }
        // The way now begins at the present position and the moves already made are gone. This
        // replaces way_, so the reference along must not be used after it.
        takeWay(state, std::move(rest));
        const solver::Move& next = way_->moves.front();
        HintAnswer answer;
        answer.kind = next.kind == solver::Move::Kind::Step ? HintAnswer::Kind::Step : HintAnswer::Kind::Wait;
        answer.direction = next.direction;
        answer.waitFrames = next.frames;
        requested_ = false;
        show(answer, state);
        return true;
    }
    return false;
}

void HintGuide::search(const solver::SearchState& from) {
    // Kept because play's timers run on during the search, and the moves found have to be laid out
    // from this very state.
    hintStart_ = from;
    hintSearch_ = std::make_unique<solver::Search>(*model_, from, searchOptions(stateLimit, stateBytesLimit));
}

void HintGuide::show(const HintAnswer& given, const solver::SearchState& state) {
    hide();
    HintAnswer answer = given;
    const auto& characters = game()->board.playerCubes;
    for (std::size_t c = 0; c < characters.size(); ++c) {
        const player::Player* character = characters[c].get();
        if (character == nullptr || !character->takesInput()) {
            continue;
        }
        if (answer.character < 0) {
            answer.character = static_cast<int>(c);
        }
        // A step has one direction for all, so every character that takes input gets an arrow. A
        // wait gets a single hourglass, over the character the answer names.
        if (answer.kind == HintAnswer::Kind::Step) {
            placeMark(static_cast<int>(c), HINT_ARROW_TEMPLATE, turnFor(answer.direction));
        } else if (answer.character == static_cast<int>(c)) {
            placeMark(static_cast<int>(c), HINT_HOURGLASS_TEMPLATE, 0.0f);
        }
    }
    shown_ = answer;
    // update compares the board with this each frame and takes the hint down once they differ.
    shownBoard_ = signature(state);
    shownFrame_ = engine().frameNumber();
    if (onHint && answer.character >= 0) {
        const player::Player* first = characters[static_cast<std::size_t>(answer.character)].get();
        onHint(shownFrame_, first != nullptr ? std::string_view(first->pInfo.code) : std::string_view(),
               answer.kind == HintAnswer::Kind::Step ? solver::directionName(answer.direction) : "wait");
    }
}

void HintGuide::placeMark(int character, std::string_view templatePath, float turn) {
    engine::SceneObject* platform = game()->board.platform.get();
    const player::Player* player = game()->board.playerCubes[static_cast<std::size_t>(character)].get();
    engine::SceneObject* mark = engine().templates().instantiate(engine().scene(), templatePath);
    if (platform == nullptr || player == nullptr || mark == nullptr) {
        return;
    }
    // Parented first, so that the local position set below is measured from the platform.
    mark->setParent(platform);
    const engine::Vec3 at = player->object().localPosition;
    if (templatePath == HINT_ARROW_TEMPLATE) {
        const float radians = glm::radians(turn);
        mark->localPosition = engine::Vec3(at.x + ARROW_AHEAD * std::sin(radians), ARROW_HEIGHT,
                                           at.z + ARROW_AHEAD * std::cos(radians));
    } else {
        mark->localPosition = engine::Vec3(at.x, HOURGLASS_HEIGHT, at.z);
    }
    mark->localRotationY = turn;
    // Kept as a handle: when the board is cleared the mark goes with it, the handle turns null,
    // and update sees that the hint is gone.
    marks_.push_back(mark->handle());
}

void HintGuide::placeNote(engine::Vec2 canvas) {
    auto* rect = note ? note->getComponent<engine::UiRect>() : nullptr;
    if (rect == nullptr) {
        return;
    }
    // A square canvas counts as upright: 1920 by 1080 takes the landscape place, 1080 by 1080 the
    // upright one.
    const NotePlace& place = canvas.x > canvas.y ? landscapeNote : uprightNote;
    rect->anchorMin = rect->anchorMax = rect->pivot = place.anchor;
    rect->anchoredPosition = place.position;
    rect->sizeDelta = place.size;
    rect->maxSize = engine::Vec2(0.0f);
}

void HintGuide::showNote(HintAnswer::Kind kind) {
    hide();
    if (auto* text = noteText.get()) {
        const data::LanguageDO& language = game()->selectedLanguage;
        text->text = kind == HintAnswer::Kind::NoWin ? language.hintNoWin : language.hintNone;
    }
    // Placed at each showing, as the canvas may have changed shape since the last note.
    placeNote(engine().canvasSize());
    engine::setActive(note, true);
    noteLeft_ = noteSeconds;
    HintAnswer answer;
    answer.kind = kind;
    shown_ = answer;
    shownFrame_ = engine().frameNumber();
    if (const std::optional<solver::SearchState> now = model_ ? stateForNextKey() : std::nullopt) {
        shownBoard_ = signature(*now);
    }
}

// Takes down marks and note alike and forgets what was shown, but leaves requested_ and the
// searches alone, so a pending request outlives it. show and showNote call it first, because it
// would wipe the fields they set.
void HintGuide::hide() {
    for (const auto& handle : marks_) {
        if (engine::SceneObject* mark = handle.get()) {
            // Made inactive first, so the mark is out of sight whenever its destruction takes
            // effect.
            mark->setActive(false);
            mark->scene().destroy(*mark);
        }
    }
    marks_.clear();
    shown_.reset();
    shownBoard_.clear();
    noteLeft_ = 0.0f;
    engine::setActive(note, false);
}

}  // namespace game
