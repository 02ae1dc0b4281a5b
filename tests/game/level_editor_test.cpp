/*
 * Runs edits on a level editor and compares the cell codes left on its whole board with the
 * expected ones. Most checks are table rows: each gives a board size, a lambda of edits and the
 * grid that must come out, so a wrong size fails as surely as a wrong cell. The order of calls
 * inside a lambda matters: a kind is selected before cells are tapped or painted, a drag is
 * enclosed by beginPaint and endPaint, and pickSource turns the taps after it into links until a
 * kind is selected again. Two tests at the end look at return values, the undo history and reading
 * a level back.
 */
#include "game/level_editor.h"

#include "support/case_name.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using game::Edge;
using game::EditorKind;
using game::LevelEditor;
using Rows = std::vector<std::vector<std::string>>;

// Keeps the strings of each row and nothing else, so a mismatch prints as a nested list of codes;
// the level's other fields take no part in the comparison.
Rows codes(const LevelEditor& editor) {
    Rows rows;
    for (const auto& row : editor.level().level) {
        rows.push_back(row.row);
    }
    return rows;
}

// Places `kind` at each cell by a tap.
void tapAll(LevelEditor& editor, EditorKind kind, std::vector<std::pair<int, int>> cells) {
    // Selecting also ends linking begun by pickSource, so taps place cubes again. The cells are
    // tapped in the order given, and a cell listed twice is tapped twice, which the timer and
    // source-stepping cases rely on.
    editor.select(kind);
    for (const auto& [row, column] : cells) {
        editor.tap(row, column);
    }
}

// One row of the table. The text in `about` becomes the test's name through caseName, so two rows
// must not come out with the same name.
struct EditCase {
    const char* about;
    int rows;
    int columns;
    // Takes the editor by reference, so the edits land on the very board whose codes the test
    // reads afterwards.
    std::function<void(LevelEditor&)> edit;
    Rows expected;
};

class LevelEditorEdits : public testing::TestWithParam<EditCase> {};

TEST_P(LevelEditorEdits, GiveTheCellCodes) {
    LevelEditor editor(GetParam().rows, GetParam().columns);
    GetParam().edit(editor);
    EXPECT_EQ(codes(editor), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Edits, LevelEditorEdits,
    testing::Values(
        EditCase{"an empty board", 2, 3, [](LevelEditor&) {}, {{"e", "e", "e"}, {"e", "e", "e"}}},
        EditCase{"taps place the chosen kinds", 1, 4,
                 [](LevelEditor& e) {
                     // A lone character is plain "p"; numbers come in with the second one, as the
                     // next case shows.
                     tapAll(e, EditorKind::Character, {{0, 0}});
                     tapAll(e, EditorKind::Double, {{0, 1}});
                     tapAll(e, EditorKind::Lock, {{0, 2}});
                     tapAll(e, EditorKind::Finish, {{0, 3}});
                 },
                 {{"p", "d", "l", "f"}}},
        EditCase{"characters are numbered once there are two, and a fourth is refused", 1, 4,
                 [](LevelEditor& e) { tapAll(e, EditorKind::Character, {{0, 0}, {0, 1}, {0, 2}, {0, 3}}); },
                 {{"p_01", "p_02", "p_03", "e"}}},
        EditCase{"a drag paints every cell it crosses", 2, 3,
                 [](LevelEditor& e) {
                     // The drag paints with the kind selected beforehand, here "o".
                     e.select(EditorKind::Ordinary);
                     e.beginPaint();
                     // The path goes right, down and right again, missing (0, 2) and (1, 0). Those
                     // two must stay "e", so filling the rectangle between start and end would
                     // fail.
                     for (const auto& [r, c] : std::vector<std::pair<int, int>>{{0, 0}, {0, 1}, {1, 1}, {1, 2}}) {
                         e.paint(r, c);
                     }
                     e.endPaint();
                 },
                 {{"o", "o", "e"}, {"e", "o", "o"}}},
        EditCase{"a tap on a timer steps its seconds", 1, 1,
                 [](LevelEditor& e) { tapAll(e, EditorKind::Timer, {{0, 0}, {0, 0}, {0, 0}}); }, {{"tm01*__20"}}},
        EditCase{"a timer's seconds set within 1 to 99", 1, 2,
                 [](LevelEditor& e) {
                     // The first tap on a cell places a timer at 10 seconds, which the second
                     // timer still shows at the end.
                     tapAll(e, EditorKind::Timer, {{0, 0}, {0, 1}});
                     e.setSeconds(0, 0, 99);
                     // 100 and 0 are refused, not clamped: clamping would leave the second timer
                     // at 99 and then at 1 instead of its 10.
                     e.setSeconds(0, 1, 100);
                     e.setSeconds(0, 1, 0);
                 },
                 {{"tm01*__99", "tm02*__10"}}},
        EditCase{"sources are numbered per kind", 1, 5,
                 [](LevelEditor& e) {
                     // Each kind counts for itself: the bridges take 01 and 02, and the new
                     // section after them starts at 01 again.
                     tapAll(e, EditorKind::Bridge, {{0, 0}, {0, 1}});
                     tapAll(e, EditorKind::NewSection, {{0, 2}});
                     tapAll(e, EditorKind::Remover, {{0, 3}});
                     tapAll(e, EditorKind::Transfer, {{0, 4}});
                 },
                 {{"b_01", "b_02", "n_01", "rm01", "t_01"}}},
        EditCase{"a bridge's targets are linked by taps, and a second tap unlinks", 1, 4,
                 [](LevelEditor& e) {
                     tapAll(e, EditorKind::Bridge, {{0, 0}});
                     tapAll(e, EditorKind::BridgeMade, {{0, 1}});
                     tapAll(e, EditorKind::Ordinary, {{0, 2}, {0, 3}});
                     // From here a tap links the tapped cube to the bridge at (0, 0) instead of
                     // placing a kind.
                     e.pickSource(0, 0);
                     e.tap(0, 1);
                     e.tap(0, 2);
                     // The first tap makes the cube "o_01-b_01" and the second takes the link
                     // away, leaving a plain "o" with no number left over.
                     e.tap(0, 3);
                     e.tap(0, 3);
                 },
                 {{"b_01", "bc01-b_01", "o_01-b_01", "o"}}},
        EditCase{"a remover, a new section, a timer and a character linked", 1, 5,
                 [](LevelEditor& e) {
                     tapAll(e, EditorKind::Remover, {{0, 0}});
                     tapAll(e, EditorKind::NewSection, {{0, 1}});
                     tapAll(e, EditorKind::Timer, {{0, 2}});
                     tapAll(e, EditorKind::Character, {{0, 3}, {0, 4}});
                     // Linking the timer must not step its seconds as a placing tap would: it
                     // stays at 10 and gains "-rm01".
                     e.pickSource(0, 0);
                     e.tap(0, 2);
                     // A second source can be picked without selecting a kind in between. The
                     // character keeps its own number 02 and gains the new section's code.
                     e.pickSource(0, 1);
                     e.tap(0, 4);
                 },
                 {{"rm01", "n_01", "tm01*__10-rm01", "p_01", "p_02-n_01"}}},
        EditCase{"a transfer's target becomes its destination", 1, 3,
                 [](LevelEditor& e) {
                     tapAll(e, EditorKind::Transfer, {{0, 0}});
                     tapAll(e, EditorKind::Ordinary, {{0, 1}, {0, 2}});
                     // A transfer's link replaces the target's code instead of adding to it: "o"
                     // at (0, 2) becomes "td01", with the number of "t_01", while the untapped "o"
                     // stays as it was.
                     e.pickSource(0, 0);
                     e.tap(0, 2);
                 },
                 {{"t_01", "o", "td01"}}},
        EditCase{"a tap on a linkable cube steps through the sources", 1, 4,
                 [](LevelEditor& e) {
                     tapAll(e, EditorKind::Bridge, {{0, 0}});
                     tapAll(e, EditorKind::Remover, {{0, 1}});
                     // Cell (0, 3) gets three taps: placed, linked to the first source, then to
                     // the remover. Cell (0, 2) gets four, and the fourth goes past the last
                     // source back to a plain "o".
                     tapAll(e, EditorKind::Ordinary, {{0, 2}, {0, 3}, {0, 3}, {0, 3}, {0, 2}, {0, 2}, {0, 2}});
                 },
                 {{"b_01", "rm01", "o", "o_01-rm01"}}},
        EditCase{"removing a source drops its links", 1, 3,
                 [](LevelEditor& e) {
                     tapAll(e, EditorKind::Bridge, {{0, 0}});
                     tapAll(e, EditorKind::Ordinary, {{0, 1}});
                     e.pickSource(0, 0);
                     e.tap(0, 1);
                     // Selecting Empty ends the linking, so this tap clears the bridge. Its linked
                     // cube must go back to "o", since "o_01-b_01" would name a source that is
                     // gone.
                     tapAll(e, EditorKind::Empty, {{0, 0}});
                 },
                 {{"e", "o", "e"}}},
        EditCase{"a row and a column added at each edge", 1, 1,
                 [](LevelEditor& e) {
                     // The finish starts at (0, 0); the new top row and left column move it to (1,
                     // 1), and the other two edges leave it there, in the middle of a 3 by 3
                     // board.
                     tapAll(e, EditorKind::Finish, {{0, 0}});
                     e.addLine(Edge::Top);
                     e.addLine(Edge::Left);
                     e.addLine(Edge::Bottom);
                     e.addLine(Edge::Right);
                 },
                 {{"e", "e", "e"}, {"e", "f", "e"}, {"e", "e", "e"}}},
        EditCase{"a row and a column taken away at each edge", 3, 3,
                 [](LevelEditor& e) {
                     // Without the top row and left column the double cube at (0, 0) is gone, the
                     // finish moves from (1, 1) to (0, 0) and the other double cube from (2, 2) to
                     // (1, 1).
                     tapAll(e, EditorKind::Double, {{0, 0}, {2, 2}});
                     tapAll(e, EditorKind::Finish, {{1, 1}});
                     e.removeLine(Edge::Top);
                     e.removeLine(Edge::Left);
                 },
                 {{"f", "e"}, {"e", "d"}}},
        EditCase{"a resize that takes a source away drops its links", 1, 2,
                 [](LevelEditor& e) {
                     tapAll(e, EditorKind::Bridge, {{0, 0}});
                     tapAll(e, EditorKind::BridgeMade, {{0, 1}});
                     e.pickSource(0, 0);
                     e.tap(0, 1);
                     // Takes the bridge's column away. The cube it made keeps its kind but loses
                     // its link, going from "bc01-b_01" to "bc00".
                     e.removeLine(Edge::Left);
                 },
                 {{"bc00"}}},
        EditCase{"the board stops at 12 and at 1", 12, 1,
                 [](LevelEditor& e) {
                     // The board has 12 rows and one column, so it may neither grow downwards nor
                     // lose its column.
                     e.addLine(Edge::Bottom);
                     e.removeLine(Edge::Left);
                     // Eleven removals take the 12 rows down to one.
                     for (int k = 0; k < 11; ++k) {
                         e.removeLine(Edge::Top);
                     }
                     // The last row cannot be removed, so one empty cell remains.
                     e.removeLine(Edge::Top);
                 },
                 {{"e"}}},
        EditCase{"undo takes back a whole drag", 1, 3,
                 [](LevelEditor& e) {
                     // An edit of its own before the drag: the single undo must clear both painted
                     // cells and still leave this "f".
                     tapAll(e, EditorKind::Finish, {{0, 0}});
                     e.select(EditorKind::Ordinary);
                     e.beginPaint();
                     e.paint(0, 1);
                     e.paint(0, 2);
                     e.endPaint();
                     e.undo();
                 },
                 {{"f", "e", "e"}}},
        EditCase{"undo goes back to the empty board and no further", 2, 2,
                 [](LevelEditor& e) {
                     tapAll(e, EditorKind::Ordinary, {{0, 0}, {1, 1}});
                     e.addLine(Edge::Right);
                     // undo returns false once nothing is left to take back, which ends the loop.
                     // Three edits are undone here, two taps and the added column, so the board is
                     // 2 by 2 again.
                     while (e.undo()) {
                     }
                 },
                 {{"e", "e"}, {"e", "e"}}},
        EditCase{"redo does again what undo took back, a resize too", 1, 1,
                 [](LevelEditor& e) {
                     tapAll(e, EditorKind::Lock, {{0, 0}});
                     e.addLine(Edge::Right);
                     tapAll(e, EditorKind::Finish, {{0, 1}});
                     // Takes back the finish and then the added column. The one redo brings back
                     // the column alone, so the second cell is "e" and not "f".
                     e.undo();
                     e.undo();
                     e.redo();
                 },
                 {{"l", "e"}}},
        EditCase{"a new edit after undo drops what redo would have done", 1, 2,
                 [](LevelEditor& e) {
                     tapAll(e, EditorKind::Lock, {{0, 0}});
                     tapAll(e, EditorKind::Finish, {{0, 1}});
                     e.undo();
                     // This edit replaces the undone finish in the history, so the redo below
                     // finds nothing and the cell stays "d".
                     tapAll(e, EditorKind::Double, {{0, 1}});
                     e.redo();
                 },
                 {{"l", "d"}}}),
    [](const auto& one) { return test::caseName(one.param.about); });

// tap tells whether it changed the board, and a tap that did not must leave no entry in the
// history.
TEST(LevelEditor, ATapThatChangesNothingIsNoEditToUndo) {
    LevelEditor editor(1, 2);
    editor.select(EditorKind::Double);
    EXPECT_TRUE(editor.tap(0, 0));
    EXPECT_FALSE(editor.tap(0, 0)) << "a double cube has no variant";
    // A cell outside the 1 by 2 board is refused with false.
    EXPECT_FALSE(editor.tap(3, 3));
    // One undo empties the history although three taps were made, so the two refused ones were not
    // recorded.
    EXPECT_TRUE(editor.undo());
    EXPECT_FALSE(editor.canUndo());
}

// Writes a level with links, numbers and changed seconds, reads it into a second editor and
// expects the same codes.
TEST(LevelEditor, ALevelReadBackEditsAsItWasMade) {
    LevelEditor made(1, 5);
    tapAll(made, EditorKind::Bridge, {{0, 0}});
    tapAll(made, EditorKind::BridgeMade, {{0, 1}});
    // The second tap moves the timer off its first value, so seconds that fell back to the default
    // on reading would show up.
    tapAll(made, EditorKind::Timer, {{0, 2}, {0, 2}});
    tapAll(made, EditorKind::Character, {{0, 3}, {0, 4}});
    made.pickSource(0, 0);
    made.tap(0, 1);
    // Links the timer too, so its code carries number, seconds and source together.
    made.tap(0, 2);
    const auto read = LevelEditor::fromLevel(made.level());
    ASSERT_TRUE(read);
    EXPECT_EQ(codes(*read), codes(made));
    EXPECT_FALSE(read->canUndo()) << "its history begins with the level as read";

    data::LevelDO unknown = made.level();
    // One code of no known kind is enough for the whole level to be refused.
    unknown.level[0].row[0] = "zz";
    EXPECT_FALSE(LevelEditor::fromLevel(unknown));
    data::LevelDO tooWide;
    // Thirteen columns, one more than the board may have. The codes themselves are valid, so the
    // width is what gets it refused.
    tooWide.level = {{std::vector<std::string>(13, "o")}};
    EXPECT_FALSE(LevelEditor::fromLevel(tooWide));
}

}  // namespace
