#include "game/hint_guide.h"

#include "engine/ui.h"
#include "game/game_script.h"
#include "game/hint_stage.h"
#include "game/level_stars.h"
#include "data/best_steps.h"
#include "data/player_controller.h"
#include "data/progress_keys.h"
#include "engine/resources.h"
#include "engine/prefs_store.h"
#include "scene/screen_flow.h"
#include "support/game_harness.h"
#include "support/test_engine.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

namespace {

using test::GameHarness;
using test::HintStage;

int shippedLevels() {
    int count = 0;
    while (std::filesystem::exists(std::filesystem::path(STEPFALL_CONTENT_DIR) / "Levels" /
                                   (std::to_string(count + 1) + ".json"))) {
        ++count;
    }
    return count;
}

std::vector<int> levelNumbers() {
    std::vector<int> levels;
    for (int level = 1; level <= shippedLevels(); ++level) {
        levels.push_back(level);
    }
    return levels;
}

class FollowedHints : public ::testing::TestWithParam<int> {};

// Asking for a hint after every step and doing what it says wins every shipped level, in the
// fewest steps the level can be won in. After the first answer each hint comes from the rest of
// the way already found, so the level costs one search.
TEST_P(FollowedHints, WinEachShippedLevelInTheFewestSteps) {
    const int level = GetParam();
    GameHarness h;
    HintStage stage(h);
    // Fewer, fuller frames: the search is the same, the scene's frames are what a sanitizer
    // build pays for.
    stage.guide().workPerFrame = 800'000;
    ASSERT_TRUE(stage.start(level));
    int steps = 0;
    for (int asked = 0; asked < 400 && h.game().rules.outcome == rules::PlayOutcome::Playing; ++asked) {
        const std::optional<game::HintAnswer> answer = stage.ask();
        ASSERT_TRUE(answer.has_value()) << "no answer after " << steps << " steps";
        ASSERT_TRUE(answer->kind == game::HintAnswer::Kind::Step || answer->kind == game::HintAnswer::Kind::Wait)
            << "the hint found no way on after " << steps << " steps";
        steps += answer->kind == game::HintAnswer::Kind::Step ? 1 : 0;
        stage.follow(*answer);
    }
    EXPECT_EQ(h.game().rules.outcome, rules::PlayOutcome::Won);
    ASSERT_TRUE(stage.guide().fewest().steps().has_value());
    EXPECT_EQ(steps, *stage.guide().fewest().steps());
    EXPECT_EQ(h.game().history.stepsTaken(), steps);
}

INSTANTIATE_TEST_SUITE_P(ShippedLevels, FollowedHints, ::testing::ValuesIn(levelNumbers()),
                         [](const auto& row) { return "level" + std::to_string(row.param); });

// A pack of small boards written for the case at hand, with no intro cards.
class HintPack {
public:
    explicit HintPack(const std::vector<std::vector<std::vector<std::string>>>& levels) {
        std::filesystem::create_directories(dir_.path() / "Levels");
        std::filesystem::create_directories(dir_.path() / "Languages");
        std::string introductions;
        for (std::size_t i = 0; i < levels.size(); ++i) {
            std::string rows;
            for (const auto& row : levels[i]) {
                std::string cells;
                for (const auto& cell : row) {
                    cells += (cells.empty() ? "\"" : ", \"") + cell + "\"";
                }
                rows += (rows.empty() ? "" : ", ") + std::string("{\"row\": [") + cells + "]}";
            }
            std::ofstream(dir_.path() / "Levels" / (std::to_string(i + 1) + ".json"))
                << "{\"levelNumber\": " << i + 1 << ", \"level\": [" << rows
                << "], \"rotationY\": 0.0, \"position\": {\"x\": 0, \"y\": 0, \"z\": 0}}";
            introductions += std::string(introductions.empty() ? "" : ", ") + "\"\"";
        }
        std::ofstream(dir_.path() / "Languages" / "English.json")
            << "{\"introduction\": [" << introductions
            << "], \"tutorial\": \"\", \"gameover\": \"Over\", \"play\": \"Play\", \"pause\": \"Pause\", "
               "\"hintNoWin\": \"No win from here\", \"hintNone\": \"No hint available\"}";
    }
    const std::filesystem::path& path() const { return dir_.path(); }

private:
    test::TempDir dir_;
};

// Level 1 is won by up, right, down, right, up; a first step right leaves a board nobody can
// clear, though the character still stands. Level 2 cannot be won at all. Level 3 is won by
// waiting until the timer cube out of reach has run out, then two steps right. Level 4 has more
// than one shortest win.
const std::vector<std::vector<std::vector<std::string>>> NO_WIN_LEVELS = {
    {{"o", "o", "f"}, {"p", "o", "o"}},
    {{"o", "p", "o", "f"}},
    {{"p", "o", "f"}, {"e", "e", "e"}, {"tm01*__02", "e", "e"}},
    // Won from either first step, up or right.
    {{"o", "o", "o"}, {"o", "o", "o"}, {"p", "o", "f"}},
};

const engine::SceneObject* note(GameHarness& h) {
    const engine::SceneObject* panel = h.game().navigation.gamePanel.get();
    return panel != nullptr ? panel->findChild(scene::GAME_HINT_NOTE_OBJECT) : nullptr;
}

bool noteShows(GameHarness& h) { return note(h) != nullptr && note(h)->activeInHierarchy(); }

std::string noteWords(GameHarness& h) {
    const engine::SceneObject* words = note(h) != nullptr ? note(h)->findChild("game.hint.words") : nullptr;
    const auto* text = words != nullptr ? words->getComponent<engine::UiText>() : nullptr;
    return text != nullptr ? text->text : std::string();
}

// The pack of boards above, played.
struct NoWinPlay {
    HintPack pack{NO_WIN_LEVELS};
    GameHarness h{pack.path()};
    HintStage stage{h};
};

// Asks, and the answer is of `kind` (a step: in `direction`).
void expectAnswer(HintStage& stage, game::HintAnswer::Kind kind, solver::Direction direction = solver::Direction::Left) {
    const std::optional<game::HintAnswer> answer = stage.ask();
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(answer->kind, kind);
    if (kind == game::HintAnswer::Kind::Step) {
        EXPECT_EQ(answer->direction, direction);
    }
}

TEST(HintAnswers, AfterALosingStepTheNoteSaysNoWinIsLeftAndPointsAtUndo) {
    NoWinPlay play;
    ASSERT_TRUE(play.stage.start(1));
    expectAnswer(play.stage, game::HintAnswer::Kind::Step, solver::Direction::Up);
    EXPECT_FALSE(noteShows(play.h));

    play.stage.follow({game::HintAnswer::Kind::Step, 0, solver::Direction::Right, 0});
    ASSERT_EQ(play.h.game().rules.outcome, rules::PlayOutcome::Playing);
    expectAnswer(play.stage, game::HintAnswer::Kind::NoWin);
    EXPECT_TRUE(noteShows(play.h));
    EXPECT_EQ(noteWords(play.h), "No win from here");

    // Undo takes the losing step back: the way is open again.
    play.h.game().undo();
    play.h.frames(1);
    EXPECT_FALSE(noteShows(play.h)) << "the note goes once the board changes back";
    expectAnswer(play.stage, game::HintAnswer::Kind::Step, solver::Direction::Up);
}

int marksNamed(GameHarness& h, std::string_view name) {
    int count = 0;
    engine::SceneObject& platform = *h.game().board.platform.get();
    for (std::size_t i = 0; i < platform.childCount(); ++i) {
        count += platform.child(i).name() == name && platform.child(i).activeSelf() ? 1 : 0;
    }
    return count;
}

TEST(HintAnswers, WhereWaitingIsTheMoveAnHourglassShowsUntilTheWaitIsOver) {
    NoWinPlay play;
    ASSERT_TRUE(play.stage.start(3));
    const std::optional<game::HintAnswer> wait = play.stage.ask();
    ASSERT_TRUE(wait.has_value());
    ASSERT_EQ(wait->kind, game::HintAnswer::Kind::Wait);
    EXPECT_GT(wait->waitFrames, 0);
    EXPECT_EQ(marksNamed(play.h, "hintHourglass"), 1);
    play.h.frames(wait->waitFrames + 1);
    EXPECT_EQ(marksNamed(play.h, "hintHourglass"), 0);
    expectAnswer(play.stage, game::HintAnswer::Kind::Step, solver::Direction::Right);
    EXPECT_EQ(marksNamed(play.h, "hintArrow"), 1);
}

// Back at the start, by steps taken back or by a restart, the way already found answers at once,
// in the frame of the key: no search runs again.
TEST(HintAnswers, AfterARestartOrUndoToTheStartTheLevelsOwnWayAnswersAtOnce) {
    NoWinPlay play;
    HintStage& stage = play.stage;
    ASSERT_TRUE(stage.start(1));
    play.h.framesUntil([&] { return stage.guide().fewest().known(); });
    for (const solver::Direction step : {solver::Direction::Right, solver::Direction::Up}) {
        stage.follow({game::HintAnswer::Kind::Step, 0, step, 0});
    }
    expectAnswer(stage, game::HintAnswer::Kind::NoWin);
    play.h.game().undo();
    play.h.game().undo();
    play.h.frames(1);
    play.h.key(app::ScriptKey::Hint);
    ASSERT_TRUE(stage.guide().shown().has_value()) << "answered in the key's own frame";
    EXPECT_EQ(stage.guide().shown()->direction, solver::Direction::Up);

    play.h.game().restartGame();
    ASSERT_TRUE(stage.start(1));
    play.h.key(app::ScriptKey::Hint);
    ASSERT_TRUE(stage.guide().shown().has_value()) << "answered in the key's own frame";
    EXPECT_EQ(stage.guide().shown()->direction, solver::Direction::Up);
}

// Off the level's own way the hint searches and follows its new way; back at the start the
// level's own way answers again without a search.
TEST(HintAnswers, BackOnTheLevelsOwnWayItAnswersWithoutASearch) {
    NoWinPlay play;
    HintStage& stage = play.stage;
    ASSERT_TRUE(stage.start(4));
    const std::optional<game::HintAnswer> first = stage.ask();
    ASSERT_TRUE(first.has_value());
    ASSERT_EQ(first->kind, game::HintAnswer::Kind::Step);
    const solver::Direction other =
        first->direction == solver::Direction::Up ? solver::Direction::Right : solver::Direction::Up;
    stage.follow({game::HintAnswer::Kind::Step, 0, other, 0});
    const std::optional<game::HintAnswer> off = stage.ask();
    ASSERT_TRUE(off.has_value());
    EXPECT_EQ(off->kind, game::HintAnswer::Kind::Step) << "the other first step wins too";
    play.h.game().undo();
    play.h.frames(1);
    // A search now would take many frames.
    stage.guide().workPerFrame = 1;
    play.h.key(app::ScriptKey::Hint);
    ASSERT_TRUE(stage.guide().shown().has_value()) << "answered in the key's own frame";
    EXPECT_EQ(stage.guide().shown()->direction, first->direction);
}

TEST(HintAnswers, ALevelWithoutAWinSaysSoFromTheStart) {
    NoWinPlay play;
    HintStage& stage = play.stage;
    ASSERT_TRUE(stage.start(2));
    expectAnswer(stage, game::HintAnswer::Kind::NoWin);
    EXPECT_TRUE(stage.guide().fewest().known());
    EXPECT_FALSE(stage.guide().fewest().steps().has_value());
}

// The bytes a search may hold bound it as its count of states does: a board whose states pack
// into many words gives up before it takes the memory a phone does not have.
TEST(HintAnswers, ASearchBeyondTheBytesItMayHoldAnswersNoHintAvailable) {
    GameHarness h;
    HintStage stage(h);
    stage.guide().stateBytesLimit = 64 * 1024;
    ASSERT_TRUE(stage.start(40));
    expectAnswer(stage, game::HintAnswer::Kind::Unavailable);
    EXPECT_EQ(noteWords(h), h.game().selectedLanguage.hintNone);
    EXPECT_FALSE(stage.guide().fewest().steps().has_value());
}

TEST(HintAnswers, ASearchBeyondItsStateLimitAnswersNoHintAvailable) {
    GameHarness h;
    HintStage stage(h);
    stage.guide().stateLimit = 3;
    ASSERT_TRUE(stage.start(40));
    expectAnswer(stage, game::HintAnswer::Kind::Unavailable);
    EXPECT_EQ(noteWords(h), h.game().selectedLanguage.hintNone);
    EXPECT_FALSE(noteWords(h).empty());
    EXPECT_TRUE(stage.guide().fewest().known());
    EXPECT_FALSE(stage.guide().fewest().steps().has_value());
}

TEST(HintAnswers, AHintAskedWhileAStepWalksOrBeforeTheBoardIsReleasedDoesNothing) {
    NoWinPlay play;
    GameHarness& h = play.h;
    HintStage& stage = play.stage;
    h.startLevel(1);
    stage.guide().requestHint();
    EXPECT_FALSE(stage.guide().pending()) << "asked during the opening transition";
    ASSERT_TRUE(stage.start(1));
    h.key(app::ScriptKey::Up);
    h.frames(3);
    ASSERT_TRUE(stage.anyoneMoving());
    h.key(app::ScriptKey::Hint);
    EXPECT_FALSE(stage.guide().pending());
    EXPECT_FALSE(stage.guide().shown().has_value());
    EXPECT_FALSE(noteShows(h));
}

TEST(HintAnswers, AHintAskedOverAnIntroCardDoesNothing) {
    GameHarness h;
    HintStage stage(h);
    h.startLevel(1);
    h.frames(200);
    ASSERT_TRUE(h.game().introCard.introductionTextImage.get()->object().activeInHierarchy()) << "the card shows";
    h.key(app::ScriptKey::Hint);
    EXPECT_FALSE(stage.guide().pending());
    EXPECT_FALSE(stage.guide().shown().has_value());
    EXPECT_FALSE(noteShows(h));
}

TEST(HintAnswers, TheArrowShowsUntilThePlayerMovesAndTheControlAsksToo) {
    NoWinPlay play;
    GameHarness& h = play.h;
    HintStage& stage = play.stage;
    ASSERT_TRUE(stage.start(1));
    h.framesUntil([&] { return stage.guide().fewest().known(); });
    h.click(scene::GAME_HINT_OBJECT);
    ASSERT_TRUE(stage.guide().shown().has_value());
    const auto arrows = [&] { return marksNamed(h, "hintArrow"); };
    EXPECT_EQ(arrows(), 1);
    h.frames(120);
    EXPECT_EQ(arrows(), 1) << "the arrow waits for the player";
    h.click(scene::GAME_RESTART_OBJECT);
    ASSERT_TRUE(stage.start(1));
    h.frames(1);
    EXPECT_FALSE(stage.guide().shown().has_value()) << "a restart takes the hint away with the board";
    h.click(scene::GAME_HINT_OBJECT);
    EXPECT_EQ(arrows(), 1);
    h.key(app::ScriptKey::Up);
    h.frames(1);
    EXPECT_EQ(arrows(), 0);
    EXPECT_FALSE(stage.guide().shown().has_value());
}

bool starShows(GameHarness& h, int level) {
    const auto& buttons = h.game().levelSelect.levelButtons;
    const engine::Button* button = buttons.at(static_cast<std::size_t>(level - 1)).get();
    const engine::SceneObject* star = button != nullptr ? button->object().findChild(game::LEVEL_STAR_OBJECT) : nullptr;
    return star != nullptr && star->activeSelf();
}

// Won by following the hints, so in the fewest steps: the level's button carries its star, and
// the prefs keep the steps beside the fewest possible.
TEST(LevelStars, AWinInTheFewestStepsStarsTheLevelsButton) {
    NoWinPlay play;
    ASSERT_TRUE(play.stage.start(1));
    EXPECT_FALSE(starShows(play.h, 1));
    for (int asked = 0; asked < 10 && play.h.game().rules.outcome == rules::PlayOutcome::Playing; ++asked) {
        const std::optional<game::HintAnswer> answer = play.stage.ask();
        ASSERT_TRUE(answer.has_value());
        play.stage.follow(*answer);
    }
    ASSERT_EQ(play.h.game().rules.outcome, rules::PlayOutcome::Won);
    play.h.frames(1);
    EXPECT_TRUE(starShows(play.h, 1));
    EXPECT_FALSE(starShows(play.h, 2));
    engine::PrefsStore& prefs = play.h.engine().prefs();
    const data::ProgressKeys& keys = data::progressKeys(play.h.engine());
    EXPECT_EQ(prefs.getInt(data::BestSteps::bestKey(1, keys)), 5);
    EXPECT_EQ(prefs.getInt(data::BestSteps::fewestKey(1, keys)), 5);
}

struct StartUpCase {
    const char* about;
    std::int32_t best;
    std::int32_t fewest;
    bool starred;
};

class StarsAtStartUp : public ::testing::TestWithParam<StartUpCase> {};

// The stars come from the prefs as the game starts; a damaged entry shows none and leaves the
// progress as it was.
TEST_P(StarsAtStartUp, FollowTheStoredSteps) {
    const StartUpCase& row = GetParam();
    HintPack pack(NO_WIN_LEVELS);
    test::TempDir data;
    const data::ProgressKeys keys = data::progressKeysOf(engine::Resources(STEPFALL_CONTENT_DIR, pack.path()));
    std::ofstream(data.path() / engine::PrefsStore::FILE_NAME)
        << "{\"" << keys.key(data::PlayerController::LAST_LEVEL_KEY) << "\": 1, \"" << data::BestSteps::bestKey(1, keys)
        << "\": " << row.best << ", \"" << data::BestSteps::fewestKey(1, keys) << "\": " << row.fewest << "}";
    GameHarness h(pack.path(), "English", data.path());
    h.frames(1);
    EXPECT_EQ(starShows(h, 1), row.starred);
    EXPECT_EQ(h.game().levelSelect.lastLevel, 1);
    EXPECT_EQ(h.logContains(".level.1.best.steps' holds -5, below 1"), row.best < 1);
}

INSTANTIATE_TEST_SUITE_P(Prefs, StarsAtStartUp,
                         ::testing::Values(StartUpCase{"fewest", 5, 5, true}, StartUpCase{"more", 6, 5, false},
                                           StartUpCase{"damaged", -5, 5, false}),
                         [](const auto& row) { return std::string(row.param.about); });

}  // namespace
