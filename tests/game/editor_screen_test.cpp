// The editor's screen driven as a maker drives it: clicks on the palette, the cells and the edges,
// drags across cells, keys, then the cell codes the board gives; the badge's words for each proof;
// test play to a win and back to the edits.
#include "data/level_controller.h"
#include "data/run_my_levels.h"
#include "engine/file_text.h"
#include "game/editor_screen.h"
#include "game/game_script.h"
#include "rules/play_outcome.h"
#include "scene/game_scene.h"
#include "scene/screen_flow.h"
#include "support/case_name.h"
#include "support/game_harness.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

using app::ScriptKey;
using test::GameHarness;
using Rows = std::vector<std::vector<std::string>>;

// Row comes first and both count from 0, so cell(0, 3) is "editor.cell.0.3", the fourth cell of
// the top row.
std::string cell(int row, int column) { return "editor.cell." + std::to_string(row) + "." + std::to_string(column); }
std::string kind(std::string_view code) { return "editor.kind." + std::string(code); }

// The editor opened on an empty 5x5 board, from the lobby's control.
struct Maker {
    // Declared before screen because members are initialised in that order, and screen is bound to
    // an object that h owns.
    GameHarness h;
    game::EditorScreen& screen;

    Maker() : screen(*h.session().editor()) {
        h.click(scene::LOBBY_EDITOR_OBJECT);
    }

    // Gives a copy of the codes, so a board taken before a test play can be compared with the one
    // after it.
    Rows codes() const {
        Rows rows;
        for (const auto& row : screen.editor().level().level) {
            rows.push_back(row.row);
        }
        return rows;
    }
    // Where a cell's centre is on the screen, in pixels.
    engine::Vec2 centre(int row, int column) {
        // The layout is brought up to date before the rectangle is read, since added or removed
        // rows may have moved the cells; the centre is in canvas units until uiScale turns it into
        // pixels.
        engine::layoutUi(*h.engine().canvas(), h.engine().canvasSize());
        const auto* object = h.engine().scene().find(cell(row, column));
        return object->getComponent<engine::UiRect>()->centre() * h.engine().uiScale();
    }
    void clicks(const std::vector<std::string>& names) {
        for (const std::string& name : names) {
            h.click(name);
        }
    }
    // Runs frames until the proof is no longer searching, 20000 at the most, then one more before
    // the caller reads what the screen shows. Call it after the edits: each new edit starts the
    // search over.
    void proveToTheEnd() {
        h.framesUntil([this] { return screen.proof().kind != game::ProofResult::Kind::Searching; }, 20000);
        h.frames(1);
    }
};

// One row of the table: about becomes the test's name through caseName, edit drives a fresh
// editor, and expected is the whole board, so a stray change in a cell the case never meant to
// touch fails too.
struct InputCase {
    const char* about;
    std::function<void(Maker&)> edit;
    Rows expected;
};

class EditorInput : public testing::TestWithParam<InputCase> {};

TEST_P(EditorInput, GivesTheCellCodes) {
    Maker m;
    GetParam().edit(m);
    EXPECT_EQ(m.codes(), GetParam().expected);
}

// Five by five is the size the editor opens on; the first case below compares the two, so a new
// opening size shows up there.
const Rows EMPTY(5, std::vector<std::string>(5, "e"));

// For cases that touch the top row alone: rows 1 to 4 stay "e". The row given replaces the old one
// whole, so it needs all five codes.
Rows withRow0(std::vector<std::string> first) {
    Rows rows = EMPTY;
    rows[0] = std::move(first);
    return rows;
}

INSTANTIATE_TEST_SUITE_P(
    ScriptedClicksAndKeys, EditorInput,
    testing::Values(
        InputCase{"the editor opens on an empty board", [](Maker&) {}, EMPTY},
        InputCase{"a tap places the palette's kind",
                  [](Maker& m) { m.clicks({kind("p"), cell(0, 0), kind("o"), cell(0, 1), kind("f"), cell(0, 2)}); },
                  withRow0({"p", "o", "f", "e", "e"})},
        InputCase{"a drag paints every cell it crosses as one edit",
                  [](Maker& m) {
                      m.h.click(kind("o"));
                      // The path runs along row 0 from column 0 to column 3, so those four cells
                      // turn to "o" and column 4 stays "e".
                      m.h.drag(m.centre(0, 0), m.centre(0, 3), 12);
                      m.h.key(ScriptKey::Undo);
                      m.h.key(ScriptKey::Redo);
                  },
                  withRow0({"o", "o", "o", "o", "e"})},
        InputCase{"a tap on a placed timer changes its seconds",
                  [](Maker& m) { m.clicks({kind("tm"), cell(0, 0), cell(0, 0)}); },
                  withRow0({"tm01*__15", "e", "e", "e", "e"})},
        InputCase{"the link tool picks a bridge, then taps link the cubes it shows",
                  [](Maker& m) {
                      // With the link tool on, the tap on 0,0 picks the bridge and the tap on 0,1
                      // links that cube to it. The two taps on 0,2 link and unlink again, which is
                      // why that cube ends as plain "bc00".
                      m.clicks({kind("b"), cell(0, 0), kind("bc"), cell(0, 1), cell(0, 2), kind("link"), cell(0, 0),
                                cell(0, 1), cell(0, 2), cell(0, 2)});
                  },
                  withRow0({"b_01", "bc01-b_01", "bc00", "e", "e"})},
        InputCase{"a transfer's tapped cube becomes its destination",
                  [](Maker& m) { m.clicks({kind("t"), cell(0, 0), kind("o"), cell(0, 3), kind("link"), cell(0, 0), cell(0, 3)}); },
                  withRow0({"t_01", "e", "e", "td01", "e"})},
        InputCase{"rows and columns come and go at each edge",
                  [](Maker& m) {
                      // The cube starts at 0,0; a row on top moves it to 1,0 and a column on the
                      // left to 1,1. The board is then 6 by 6, and two rows off the bottom and two
                      // columns off the right leave 4 by 4.
                      m.clicks({kind("o"), cell(0, 0), "editor.top.add", "editor.left.add", "editor.bottom.remove",
                                "editor.right.remove", "editor.right.remove", "editor.bottom.remove"});
                  },
                  Rows{{"e", "e", "e", "e"}, {"e", "o", "e", "e"}, {"e", "e", "e", "e"}, {"e", "e", "e", "e"}}},
        InputCase{"undo and redo walk the edits by key and by control",
                  [](Maker& m) {
                      // Three edits: the key takes back the third, the control the second, and
                      // redo brings the second back, so two cubes remain. Both ways must work on
                      // one shared history.
                      m.clicks({kind("o"), cell(0, 0), cell(0, 1), cell(0, 2)});
                      m.h.key(ScriptKey::Undo);
                      m.h.click(scene::EDITOR_UNDO_OBJECT);
                      m.h.click(scene::EDITOR_REDO_OBJECT);
                  },
                  withRow0({"o", "o", "e", "e", "e"})},
        InputCase{"undo reaches back to the empty board and no further",
                  [](Maker& m) {
                      m.clicks({kind("o"), cell(0, 0), cell(0, 1)});
                      // There are two edits and four undos, so the last two find nothing to take
                      // back and must leave the board as it is.
                      for (int i = 0; i < 4; ++i) {
                          m.h.key(ScriptKey::Undo);
                      }
                  },
                  EMPTY},
        InputCase{"the arrows move the cursor, select taps under it and Tab walks the palette",
                  [](Maker& m) {
                      // The cursor starts at 0,0 and walks to 1,2, where the kind after "o" in the
                      // palette, "p", is placed. Stepping the palette back and the cursor up then
                      // puts "o" at 0,2.
                      m.h.click(kind("o"));
                      m.h.key(ScriptKey::NextKind);
                      m.h.key(ScriptKey::Right);
                      m.h.key(ScriptKey::Right);
                      m.h.key(ScriptKey::Down);
                      m.h.key(ScriptKey::Select);
                      m.h.key(ScriptKey::PreviousKind);
                      m.h.key(ScriptKey::Up);
                      m.h.key(ScriptKey::Select);
                  },
                  Rows{{"e", "e", "o", "e", "e"}, {"e", "e", "p", "e", "e"}, EMPTY[2], EMPTY[3], EMPTY[4]}}),
    [](const auto& row) { return test::caseName(row.param.about); });

// Four presses take the cursor to row 4, which the removal deletes. It must come to rest on row 3,
// the new last row, or Select would act on a cell that no longer exists.
TEST(EditorInput, TheRowTheCursorStoodOnPlacesAfterTheBoardShrinks) {
    Maker m;
    m.h.click(kind("o"));
    for (int i = 0; i < 4; ++i) {
        m.h.key(ScriptKey::Down);
    }
    m.h.click("editor.bottom.remove");
    m.h.key(ScriptKey::Select);
    EXPECT_EQ(m.codes().size(), 4U);
    EXPECT_EQ(m.codes()[3][0], "o");
}

TEST(EditorProof, TheBadgeFollowsEveryEditInThePlayersLanguage) {
    Maker m;
    m.proveToTheEnd();
    // Looks the badge up anew at each call, so it gives the text of that moment.
    const auto badge = [&m] { return m.h.engine().scene().find(scene::EDITOR_BADGE_OBJECT)->getComponent<engine::UiText>()->text; };
    EXPECT_EQ(badge(), "Not a level yet: the level has no character 'p'");
    m.clicks({kind("p"), cell(0, 0), kind("o"), cell(0, 1), kind("f"), cell(0, 2)});
    // Read before the search is run to its end: the verdict on the old board must not stay up
    // while the new one is being worked out.
    EXPECT_EQ(badge(), "Searching for a way…");
    m.proveToTheEnd();
    // The character walks right over "o" to "f", two steps. Right is the one first step open to it
    // and it does not lose, hence 0 of 1.
    EXPECT_EQ(badge(), "Solvable in 2 steps · one shortest way · 0 of 1 first steps lose");
    // Emptying the middle cell cuts the character off from the finish, so the same board turns
    // from solvable to unsolvable.
    m.clicks({kind("e"), cell(0, 1)});
    m.proveToTheEnd();
    EXPECT_EQ(badge(), "No way to win");
}

// The numbers in result stand for steps, shortest ways, losing first steps and all first steps,
// followed by the fault's text: 7, 1, 0, 2 reads "In 7 steps · one way · 0 of 2 lose".
struct BadgeCase {
    const char* about;
    game::ProofResult result;
    std::string english;
};

class ProofBadge : public testing::TestWithParam<BadgeCase> {};

TEST_P(ProofBadge, SaysTheResult) {
    // Short texts of the test's own stand in for a language file, so a change to the game's
    // wording cannot break these cases; what counts is which texts are joined and how {0} and {1}
    // are filled.
    data::LanguageDO english;
    english.proofSearching = "Searching";
    english.proofSolvable = "In {0} steps";
    english.proofOneWay = "one way";
    english.proofWays = "{0} ways";
    english.proofLost = "{0} of {1} lose";
    english.proofUnsolvable = "No way";
    english.proofFault = "Not yet: {0}";
    english.proofTooLarge = "Too large";
    EXPECT_EQ(game::proofBadgeText(english, GetParam().result), GetParam().english);
}

using Kind = game::ProofResult::Kind;
// A count that reaches WAYS_COUNTED is shown with a plus, as there may be more ways than were
// counted. The expected "3+" is written out, so it has to follow if that constant changes.
INSTANTIATE_TEST_SUITE_P(
    Results, ProofBadge,
    testing::Values(BadgeCase{"searching", {Kind::Searching, 0, 0, 0, 0, ""}, "Searching"},
                    BadgeCase{"one way", {Kind::Solvable, 7, 1, 0, 2, ""}, "In 7 steps · one way · 0 of 2 lose"},
                    BadgeCase{"two ways", {Kind::Solvable, 3, 2, 1, 3, ""}, "In 3 steps · 2 ways · 1 of 3 lose"},
                    BadgeCase{"ways past those counted", {Kind::Solvable, 3, game::LiveProof::WAYS_COUNTED, 0, 1, ""},
                              "In 3 steps · 3+ ways · 0 of 1 lose"},
                    BadgeCase{"no way", {Kind::Unsolvable, 0, 0, 0, 0, ""}, "No way"},
                    BadgeCase{"a fault", {Kind::Fault, 0, 0, 0, 0, "the level has no finish cube 'f'"},
                              "Not yet: the level has no finish cube 'f'"},
                    BadgeCase{"too large", {Kind::TooLarge, 0, 0, 0, 0, ""}, "Too large"}),
    [](const auto& row) { return test::caseName(row.param.about); });

TEST(EditorTestPlay, AWinMarksTheLevelWonByItsMakerAndTheEditsAreKept) {
    Maker m;
    m.clicks({kind("p"), cell(0, 0), kind("o"), cell(0, 1), kind("f"), cell(0, 2)});
    m.proveToTheEnd();
    const Rows made = m.codes();
    // The default of -7 stands for a key not stored yet, so a test play that stores a first value
    // is noticed as well as one that changes it.
    const auto lastLevel = m.h.engine().prefs().getInt("player.last.level", -7);
    m.h.click(scene::EDITOR_PLAY_OBJECT);
    ASSERT_TRUE(m.h.game().playsMadeLevel());
    EXPECT_TRUE(m.h.game().board.platformCubes.has_value());
    m.h.frames(30);
    m.h.key(ScriptKey::Right);
    m.h.frames(40);
    m.h.key(ScriptKey::Right);
    ASSERT_TRUE(m.h.framesUntil([&m] { return m.h.game().rules.outcome == rules::PlayOutcome::Won; }, 300));
    // The outcome is set in the rules first; one more frame passes before the screen is asked
    // about the win.
    m.h.frames(1);
    EXPECT_TRUE(m.screen.wonByMaker());
    // No key or click is given here: after a win the editor must come back by itself, and the
    // board must be gone by then.
    ASSERT_TRUE(m.h.framesUntil([&m] { return m.screen.shown(); }, 300));
    EXPECT_FALSE(m.h.game().playsMadeLevel());
    EXPECT_FALSE(m.h.game().board.platformCubes.has_value());
    EXPECT_EQ(m.codes(), made);
    // The history of edits has to outlive the test play, not just the cells.
    EXPECT_TRUE(m.screen.editor().canUndo());
    EXPECT_EQ(m.h.engine().prefs().getInt("player.last.level", -7), lastLevel);
    // The win belongs to the exact level that was played, so one undone edit takes the mark away.
    m.h.key(ScriptKey::Undo);
    EXPECT_FALSE(m.screen.wonByMaker());
}

// Leaves before the finish is reached: the editor returns at once, and a play broken off must not
// count as a win.
TEST(EditorTestPlay, TheGameScreensWayBackReturnsToTheEditor) {
    Maker m;
    m.clicks({kind("p"), cell(0, 0), kind("o"), cell(0, 1), kind("f"), cell(0, 2)});
    m.proveToTheEnd();
    m.h.click(scene::EDITOR_PLAY_OBJECT);
    m.h.frames(5);
    m.h.click(scene::GAME_LEVELS_OBJECT);
    EXPECT_TRUE(m.screen.shown());
    EXPECT_FALSE(m.h.game().playsMadeLevel());
    EXPECT_FALSE(m.screen.wonByMaker());
}

TEST(EditorKeep, NothingIsKeptUntilTheMakerKeepsIt) {
    Maker m;
    m.clicks({kind("p"), cell(0, 0), kind("f"), cell(0, 1)});
    // Held by reference, so the entries read after the clicks are the game's current ones.
    data::MyLevels& levels = data::myLevels(m.h.engine());
    EXPECT_TRUE(levels.entries().empty());
    m.h.click(scene::EDITOR_KEEP_OBJECT);
    // A second click on an unchanged level keeps another copy under the next free name and does
    // not overwrite the first.
    m.h.click(scene::EDITOR_KEEP_OBJECT);
    ASSERT_EQ(levels.entries().size(), 2U);
    EXPECT_EQ(levels.entries()[0].name, "Level 1");
    EXPECT_EQ(levels.entries()[1].name, "Level 2");
    EXPECT_TRUE(std::filesystem::exists(m.h.dataDir() / "levels" / "Level 1.json"));
    ASSERT_TRUE(levels.entries()[0].level.has_value());
    EXPECT_EQ(levels.entries()[0].level->level, m.screen.editor().level().level);
}

TEST(EditorScreen, OpensALevelOfEveryKindAndGivesItBackCellForCell) {
    GameHarness h;
    game::EditorScreen& screen = *h.session().editor();
    const engine::FileText file = engine::readFileText(test::fixtures("editor") / "every_kind.json", 4096);
    const data::LevelDO level = data::LevelController::levelFromText("every_kind", file.text);
    ASSERT_TRUE(screen.open(level));
    // Just two frames are run and no longer wait follows, so the proof of this board must be
    // finished by then.
    h.frames(2);
    EXPECT_EQ(screen.editor().level().level, level.level);
    EXPECT_EQ(screen.proof().kind, game::ProofResult::Kind::Unsolvable) << "a showcase of kinds, not a puzzle";
}

TEST(EditorScreen, OpensOnAStoredLevelAndRefusesOneBeyondItsBoard) {
    GameHarness h;
    game::EditorScreen& screen = *h.session().editor();
    const data::LevelDO level = data::LevelController::levelFromText("made", R"({"level": [{"row": ["p", "o", "f"]}]})");
    ASSERT_TRUE(screen.open(level));
    EXPECT_EQ(screen.editor().level().level, level.level);
    data::LevelDO wide;
    // Thirteen columns are more than the editor's board takes. The refusal must leave the level
    // already open as it was, which the comparison after it checks.
    wide.level.push_back({std::vector<std::string>(13, "o")});
    EXPECT_FALSE(screen.open(wide));
    EXPECT_EQ(screen.editor().level().level, level.level);
    h.frames(1);
    // From the editor, one screen back is the lobby it was opened from.
    h.game().goBackOneScreen();
    EXPECT_FALSE(screen.shown());
    EXPECT_TRUE(h.engine().scene().find(scene::LOBBY_OBJECT)->activeSelf());
}

}  // namespace
