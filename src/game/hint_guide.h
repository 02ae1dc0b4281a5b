#pragma once
// The hint: the next step of a shortest way to win from wherever the player stands, shown as an
// arrow over the character that should move (an hourglass where waiting for a timer is the move)
// until the player moves; where no win is possible any more, or the solver gives up, a short note
// says so. The solver searches in slices across frames, never holding a frame up; a hint that the
// player follows is answered from the rest of the way already found, or from the level's own way
// from its start (game::FewestSteps).

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/scene_object.h"
#include "engine/ui.h"
#include "game/fewest_steps.h"
#include "rules/play_outcome.h"
#include "solver/direction.h"
#include "solver/level_model.h"
#include "solver/search.h"
#include "solver/search_state.h"
#include "solver/solver.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace game {

class GameScript;
class MeasuredTiming;

inline constexpr std::string_view HINT_ARROW_TEMPLATE = "Hint/arrow";
inline constexpr std::string_view HINT_HOURGLASS_TEMPLATE = "Hint/hourglass";

struct HintAnswer {
    enum class Kind : std::uint8_t { Step, Wait, NoWin, Unavailable };
    Kind kind = Kind::Unavailable;
    // Step and Wait: the first character that moves (its index in the board's list), whom the
    // trace names; every character that moves carries a mark.
    int character = -1;
    solver::Direction direction = solver::Direction::Left;
    int waitFrames = 0;
};

// Where the note stands: its rectangle's anchor (also its pivot), offset and size, in interface
// units.
struct NotePlace {
    engine::Vec2 anchor{0.5f, 1.0f};
    engine::Vec2 position{0.0f};
    engine::Vec2 size{0.0f};
};

class HintGuide final : public engine::Component {
public:
    explicit HintGuide(engine::SceneObject& owner);
    ~HintGuide() override;

    void start() override;
    void update(float dt) override;

    // The control and the key. Nothing happens while a step walks or waits in a queue, during a
    // transition, an intro card or the ending, or once the level is decided.
    void requestHint();

    // Scene-set.
    engine::Handle<GameScript> controller;
    engine::Handle<engine::SceneObject> note;
    engine::Handle<engine::UiText> noteText;
    // The searches' work in one frame (solver::Search::workOfOneMove): 8000 is 2000 states of a
    // one-character level without timers, about two milliseconds on a desktop processor and a
    // few on a phone, and proportionally fewer states where each costs more.
    std::size_t workPerFrame = 8000;
    // Beyond this many states a search gives up: "no hint available".
    std::size_t stateLimit = 4'000'000;
    // ... and beyond the states this many bytes hold: a large board packs each state into many
    // words, and a phone has no gigabyte to spare for a hint.
    std::size_t stateBytesLimit = 64u * 1024u * 1024u;
    // How long the note stays when the player does nothing.
    float noteSeconds = 5.0f;
    // Where the camera leaves room for the note beside the board it centres: above it on a
    // screen held upright, in the top left corner of a landscape one.
    NotePlace uprightNote;
    NotePlace landscapeNote;

    // Stands the note where a canvas of that size (in interface units) leaves it room.
    void placeNote(engine::Vec2 canvas);

    // What shows now, until the player moves; nothing when no hint shows.
    const std::optional<HintAnswer>& shown() const { return shown_; }
    // A hint asked for whose answer is still being searched.
    bool pending() const { return requested_; }
    // The level in play's fewest steps, searched from its start.
    const FewestSteps& fewest() const { return fewest_; }

    // Every hint shown: its frame, the code of the character the mark is on, and "left", "right",
    // "up", "down" or "wait".
    std::function<void(std::uint64_t frame, std::string_view character, std::string_view move)> onHint;

private:
    // A way found: the states before each of its moves, the first being where it starts.
    struct Way {
        std::vector<solver::Move> moves;
        std::vector<solver::SearchState> states;
    };

    GameScript* game() const { return controller.get(); }
    void followLevel();
    void buildModel(std::int32_t level);
    void watchOutcome();
    void advanceSearches();
    void startSearchDone();
    void hintSearchDone();
    // The live state for a key in the next frame, or nothing (a character off the board, or a
    // timer running out under a character).
    std::optional<solver::SearchState> stateForNextKey() const;
    bool accepting() const;
    bool anyoneMoving() const;
    // Answers `state` from the way last found, else from the level's own way from its start;
    // false when neither leads from it.
    bool answerFromWay(const solver::SearchState& state);
    bool answerFromFoundWay(const solver::SearchState& state);
    // A request answered from where play stands now: from a way known, else by a new search.
    void answerWhereIsNow();
    // The moves from `state` and how many steps they win in, or nothing when they do not win.
    std::optional<int> stepsToWin(const solver::SearchState& state, const std::vector<solver::Move>& moves) const;
    void takeWay(const solver::SearchState& start, std::vector<solver::Move> moves);
    void search(const solver::SearchState& from);
    void show(const HintAnswer& answer, const solver::SearchState& state);
    void showNote(HintAnswer::Kind kind);
    void placeMark(int character, std::string_view templatePath, float turn);
    void hide();
    std::vector<std::uint64_t> signature(const solver::SearchState& state) const;

    FewestSteps fewest_;
    std::unique_ptr<MeasuredTiming> timing_;
    std::int32_t modelLevel_ = 0;
    std::unique_ptr<solver::LevelModel> model_;
    std::unique_ptr<solver::StateLayout> layout_;
    std::unique_ptr<solver::Search> hintSearch_;
    solver::SearchState hintStart_;
    std::optional<Way> way_;
    bool requested_ = false;
    std::optional<HintAnswer> shown_;
    // The board (timers aside) the shown hint was for; the frame it showed in.
    std::vector<std::uint64_t> shownBoard_;
    std::uint64_t shownFrame_ = 0;
    std::vector<engine::Handle<engine::SceneObject>> marks_;
    float noteLeft_ = 0.0f;
    rules::PlayOutcome lastOutcome_ = rules::PlayOutcome::Playing;
};

}  // namespace game
