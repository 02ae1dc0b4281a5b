/*
 * Plays a solver's solution through a real game session, frame by frame, and compares the frame of
 * the win with the predicted one. Replayer::replay first runs the game until the board is free,
 * which gives planScript the frame to start from, then feeds the planned keys in and watches the
 * outcome. scriptText writes the same plan as a script that can be run by hand.
 */
#include "check/replay.h"

#include "animation/game_intro_animation.h"
#include "app/game_session.h"
#include "check/move_key.h"
#include "engine/engine.h"
#include "game/game_script.h"
#include "player/player.h"
#include "rules/play_outcome.h"

#include <algorithm>
#include <sstream>

namespace check {

namespace {

constexpr std::string_view LANGUAGE = "English";
// An intro card takes the select button after its background and text have faded in, and lets
// the board go a second after it; far less than a minute.
constexpr std::uint64_t SHOW_LIMIT = 3600;
// Frames run past the win, so that a fall or a loss in the same breath is seen too.
constexpr std::uint64_t SETTLE_FRAMES = 2;

// The first frames in which the game counted the level as won and as lost.
struct Watch {
    std::optional<std::uint64_t> won;
    std::optional<std::uint64_t> lost;

    // Called after each frame of the solution; only the first frame of each outcome is kept, so a
    // result that stays set does not move the recorded number.
    void see(rules::PlayOutcome outcome, std::uint64_t frame) {
        if (outcome == rules::PlayOutcome::Won && !won) {
            won = frame;
        }
        if (outcome == rules::PlayOutcome::Lost && !lost) {
            lost = frame;
        }
    }
};

// A platform that is missing or inactive counts as not ready, so replay() keeps running frames
// until one is there, active and not held.
bool boardTakesInput(app::GameSession& session) {
    game::GameScript& game = session.game();
    const engine::SceneObject* platform = game.board.platform.get();
    return platform != nullptr && platform->activeInHierarchy() && !game.board.held();
}

bool cardTakesPress(app::GameSession& session) {
    const auto* image = session.game().introCard.introductionTextImage.get();
    const auto* intro = image != nullptr ? image->object().getComponent<animation::GameIntroAnimation>() : nullptr;
    return intro != nullptr && intro->isAnimating && intro->acceptsPress();
}

}  // namespace

// Frames are absolute: the first move starts on firstFrame and each later one where the move
// before it ends. A wait adds no event and only pushes later keys back. If a step from frame 100
// takes 20 frames, then a wait 10, the next step's key falls on 130.
ScriptPlan planScript(const std::vector<solver::Move>& moves, const solver::StepTime& step, std::uint64_t firstFrame) {
    ScriptPlan plan;
    plan.firstFrame = firstFrame;
    std::uint64_t frame = firstFrame;
    for (const solver::Move& move : moves) {
        if (move.kind == solver::Move::Kind::Step) {
            app::ScriptEvent event;
            event.frame = frame;
            event.kind = app::ScriptEvent::Kind::Key;
            event.key = keyOf(move.direction);
            plan.events.push_back(event);
        }
        frame += static_cast<std::uint64_t>(solver::moveFrames(move, step));
    }
    plan.winFrame = firstFrame + solver::winningFrame(moves, step);
    return plan;
}

std::string scriptText(int levelNumber, const std::vector<solver::Move>& moves, const ScriptPlan& plan, float dt,
                       std::string_view levelCall) {
    std::ostringstream out;
    int steps = 0;
    std::string names;
    for (const solver::Move& move : moves) {
        steps += move.kind == solver::Move::Kind::Step ? 1 : 0;
        if (!names.empty()) {
            names += ' ';
        }
        names += solver::moveName(move, dt);
    }
    // The suggested frame count runs from the last key: with that key in frame 130 and the win in
    // 150 it is 150 - 130 + 2 = 22. Without events it runs from 0.
    const std::uint64_t lastKey = plan.events.empty() ? 0 : plan.events.back().frame;
    out << "# Level " << levelNumber << ", won in " << steps << " steps: " << names << '\n';
    out << "# stepfall --headless " << levelCall << " --script FILE --frames " << plan.winFrame - lastKey + SETTLE_FRAMES
        << '\n';
    out << "# The last step is resolved and the level won in frame " << plan.winFrame << ".\n";
    for (const app::ScriptEvent& event : plan.events) {
        out << event.frame << " key " << app::keyName(event.key) << '\n';
    }
    return out.str();
}

Replayer::Replayer(std::filesystem::path contentRoot, std::optional<std::filesystem::path> levelPack, float dt)
    : contentRoot_(std::move(contentRoot)), levelPack_(std::move(levelPack)), dt_(dt) {}

ReplayResult Replayer::replay(int levelNumber, const std::vector<solver::Move>& moves, const solver::StepTime& step) const {
    ReplayResult result;
    Watch watch;
    engine::EngineConfig config;
    config.contentRoot = contentRoot_;
    config.levelPack = levelPack_;
    config.playedLevel = playedLevel_;
    config.language = std::string(LANGUAGE);
    app::GameSession session(std::move(config));
    session.startLevel(levelNumber);
    // An intro card holds the board until it is dismissed: the script presses select as soon as
    // the card takes it, as a player would.
    std::optional<app::ScriptEvent> dismissal;
    // Ends when the board is free or at SHOW_LIMIT, so a level that never opens cannot loop
    // forever. The board is asked again afterwards to tell the two apart.
    while (!boardTakesInput(session) && session.nextFrame() < SHOW_LIMIT) {
        if (!dismissal && cardTakesPress(session)) {
            dismissal = app::ScriptEvent{};
            dismissal->frame = session.nextFrame();
            dismissal->kind = app::ScriptEvent::Kind::Key;
            dismissal->key = app::ScriptKey::Select;
            session.apply(*dismissal);
        }
        session.runFrame(dt_);
    }
    if (!boardTakesInput(session)) {
        result.detail = "the game never let the board of level " + std::to_string(levelNumber) + " go";
        return result;
    }
    // nextFrame() has not been run yet, so it is the earliest frame that can still take the first
    // key.
    result.plan = planScript(moves, step, session.nextFrame());
    // The dismissal came before the first move; at the front it keeps the events in frame order,
    // which the single forward pass below relies on.
    if (dismissal) {
        result.plan.events.insert(result.plan.events.begin(), *dismissal);
    }
    const ScriptPlan& plan = result.plan;
    // The dismissal has been played already.
    std::size_t next = dismissal ? 1 : 0;
    // Keys are applied before their frame runs. The bound is inclusive: with the win due in frame
    // 150, the last frame run is 152.
    while (session.nextFrame() <= plan.winFrame + SETTLE_FRAMES) {
        for (; next < plan.events.size() && plan.events[next].frame == session.nextFrame(); ++next) {
            session.apply(plan.events[next]);
        }
        // Read before runFrame moves the counter on, so the outcome is booked to the frame that
        // produced it.
        const std::uint64_t frame = session.nextFrame();
        session.runFrame(dt_);
        watch.see(session.game().rules.outcome, frame);
    }
    const std::string expected = "frame " + std::to_string(plan.winFrame);
    // A loss in the same frame as the win counts as a loss; one that follows the win is left to
    // the branches below.
    if (watch.lost && (!watch.won || *watch.lost <= *watch.won)) {
        result.detail = "the level was lost in frame " + std::to_string(*watch.lost) + "; the checker expected a win in " +
                        expected;
    } else if (!watch.won) {
        result.detail = "the game had not won by " + expected;
    } else if (*watch.won != plan.winFrame) {
        result.detail = "the game won in frame " + std::to_string(*watch.won) + ", not in " + expected +
                        " as the checker expected";
    } else if (session.game().rules.isGameOver) {
        result.detail = "the game won in " + expected + " but then counted the level as lost";
    } else {
        result.confirmed = true;
        result.detail = "the game won in " + expected;
    }
    return result;
}

}  // namespace check
