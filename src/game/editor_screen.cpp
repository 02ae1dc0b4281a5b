/*
 * Runs the level editor's frame: pointer and key input become edits on `editor_`, and the cells,
 * cursor, palette and badge are redrawn from it. An edit that changes the level goes through
 * `edited()`, which drops the maker's win and starts the proof again; `update` then advances that
 * proof while the screen shows. Drawing waits on `boardDirty_`, so several changes in one frame
 * cost one redraw. During a test play `update` only watches the game's outcome, and the editor's
 * input, proof and drawing stand still until `endTestPlay`. Positions are in interface units
 * counted from the bottom left, while rows count from the top.
 */
#include "game/editor_screen.h"

#include "data/my_levels.h"
#include "data/run_my_levels.h"
#include "engine/engine.h"
#include "engine/object_handles.h"
#include "engine/scene_object.h"
#include "game/game_script.h"
#include "game/measured_timing.h"
#include "game/step_counter.h"
#include "rules/play_outcome.h"

#include <algorithm>
#include <cmath>

namespace game {

namespace {

// The link tool takes the palette index just past the last kind, so an index below it casts
// straight to an `EditorKind`.
constexpr std::size_t LINK_ENTRY = EDITOR_KIND_COUNT;
// The largest a cell is drawn, in interface units, and the gap between two cells.
constexpr float LARGEST_CELL = 96.0f;
constexpr float CELL_GAP = 4.0f;
// How long a won test play shows its win, and a lost one its loss, before the editor or the next
// attempt takes over.
constexpr float WIN_SHOWN_SECONDS = 1.5f;
constexpr float LOSS_SHOWN_SECONDS = 2.0f;
constexpr float CHOSEN_ALPHA = 1.0f;
constexpr float UNCHOSEN_ALPHA = 0.45f;
// An empty cell is a dark square, so the board's size shows and the cursor's frame around it too.
constexpr engine::Color EMPTY_CELL_COLOR{0.16f, 0.17f, 0.34f, 1.0f};
constexpr engine::Color LINKED_HIGHLIGHT{1.0f, 0.85f, 0.35f, 1.0f};

// Lower case sets the mark of a linked cell apart from its source's capital: "B1" is the bridge,
// "b1" a cube linked to it.
char linkLetter(EditorKind kind) {
    switch (kind) {
        case EditorKind::Bridge: return 'b';
        case EditorKind::NewSection: return 'n';
        case EditorKind::Remover: return 'r';
        case EditorKind::Transfer: return 't';
        default: return '?';
    }
}

// `withNumber` puts in the first number, then the first "{1}" left in the text becomes the second.
// A label without "{1}" comes back with the first number alone, so a translation may leave the
// second out.
std::string withTwoNumbers(const std::string& label, int first, int second) {
    std::string out = withNumber(label, first);
    const std::string mark = "{1}";
    const std::size_t at = out.find(mark);
    if (at != std::string::npos) {
        out.replace(at, mark.size(), std::to_string(second));
    }
    return out;
}

// Transfers pair by kind and number: source T3 matches the destination numbered 3. The other
// sources are named in the linked cell's own `linkKind` and `linkNumber`, so bridge 2 matches the
// cells holding Bridge and 2. A cell with no `linkKind` compares unequal to any kind, whatever its
// `linkNumber` holds.
bool isLinked(const EditorCell& cell, const EditorCell& source) {
    if (source.kind == EditorKind::Transfer) {
        return cell.kind == EditorKind::TransferDestination && cell.number == source.number;
    }
    return cell.linkKind == source.kind && cell.linkNumber == source.number;
}

}  // namespace

// Joins the cell's own mark and its link's mark, with a space only when both exist: a finish
// linked to bridge 2 reads "F b2", an ordinary cube with the same link just "b2", and an unlinked
// ordinary cube gives an empty text.
std::string editorCellMark(const EditorCell& cell) {
    const std::string number = std::to_string(cell.number);
    std::string own;
    switch (cell.kind) {
        case EditorKind::Empty:
        case EditorKind::Ordinary: break;
        case EditorKind::Character: own = "P" + number; break;
        case EditorKind::Finish: own = "F"; break;
        case EditorKind::Double: own = "2"; break;
        case EditorKind::Bridge: own = "B" + number; break;
        case EditorKind::BridgeMade: own = "+"; break;
        case EditorKind::Lock: own = "L"; break;
        case EditorKind::NewSection: own = "N" + number; break;
        case EditorKind::Transfer: own = "T" + number; break;
        case EditorKind::TransferDestination: own = "t" + number; break;
        case EditorKind::Remover: own = "R" + number; break;
        case EditorKind::Timer: own = std::to_string(cell.seconds) + "s"; break;
    }
    if (cell.linkKind) {
        own += (own.empty() ? "" : " ") + std::string(1, linkLetter(*cell.linkKind)) + std::to_string(cell.linkNumber);
    }
    return own;
}

std::string proofBadgeText(const data::LanguageDO& language, const ProofResult& result) {
    switch (result.kind) {
        case ProofResult::Kind::Searching: return language.proofSearching;
        case ProofResult::Kind::Solvable: {
            // One way has its own wording. From `WAYS_COUNTED` up the number gets a "+", so it
            // reads as "at least this many"; between the two the number stands as it is.
            const std::string ways = result.ways <= 1 ? language.proofOneWay
                                     : result.ways >= LiveProof::WAYS_COUNTED
                                         ? withText(language.proofWays, std::to_string(result.ways) + "+")
                                         : withNumber(language.proofWays, static_cast<std::int64_t>(result.ways));
            return withNumber(language.proofSolvable, result.steps) + " · " + ways + " · " +
                   withTwoNumbers(language.proofLost, result.lost, result.first);
        }
        case ProofResult::Kind::Unsolvable: return language.proofUnsolvable;
        case ProofResult::Kind::Fault: return withText(language.proofFault, result.fault);
        case ProofResult::Kind::TooLarge: return language.proofTooLarge;
    }
    return {};
}

// The constructor and destructor are defined here because the header only declares
// `MeasuredTiming`: destroying the `unique_ptr` to it needs the full type, which this file
// includes.
EditorScreen::EditorScreen(engine::SceneObject& owner) : Component(owner) {}

EditorScreen::~EditorScreen() = default;

bool EditorScreen::shown() const {
    const auto* object = screen.get();
    return object != nullptr && object->activeSelf();
}

// Without a level the editor keeps the board it already holds, so the edits of an earlier visit
// are there again.
bool EditorScreen::open(const std::optional<data::LevelDO>& level) {
    if (level) {
        // The level is converted before anything is touched, so a refused one leaves the board,
        // the panels and the screen as they were.
        std::optional<LevelEditor> made = LevelEditor::fromLevel(*level);
        if (!made) {
            return false;
        }
        editor_ = std::move(*made);
    }
    if (auto* controller = game.get()) {
        controller->hideLobbyPanel();
        controller->hideLevelPanel();
        // The callback holds a handle rather than `this`: the controller keeps it beyond this
        // call, and once the editor is gone the handle gives null and nothing happens.
        controller->madeLevelLeft = [self = engine::handleOf(*this)] {
            if (auto* editor = self.get()) {
                editor->endTestPlay();
            }
        };
    }
    engine::setActive(screen, true);
    // The board opened may be smaller than the last one, and `tapCell` and `showBoard` use the
    // cursor as a cell of the board.
    cursor_ = {std::min(cursor_.first, editor_.rows() - 1), std::min(cursor_.second, editor_.columns() - 1)};
    if (auto* words = note.get()) {
        words->text.clear();
    }
    edited();
    return true;
}

void EditorScreen::close() {
    engine::setActive(screen, false);
    if (auto* controller = game.get()) {
        controller->goLobbyPanel();
    }
}

// Until a proof exists, also when building one failed, callers get a reference to one shared
// default result, so they need no null check.
const ProofResult& EditorScreen::proof() const {
    static const ProofResult searching;
    return proof_ ? proof_->result() : searching;
}

void EditorScreen::edited() {
    boardDirty_ = true;
    // A win counts for the exact level that was played, so an edit takes it back.
    wonByMaker_ = false;
    if (auto* words = note.get()) {
        words->text.clear();
    }
    // Emptied so that `update` takes up the new result and reports it through `onProof` once more.
    shownProof_.reset();
    // The proof is built at the first edit or opening and then reused. If that throws, the editor
    // still works without one, and since `proof_` stays null the next edit tries again.
    if (!proof_) {
        try {
            engine::EngineConfig config;
            config.contentRoot = engine().resources().contentRoot();
            timing_ = std::make_unique<MeasuredTiming>(std::move(config), engine().templates());
            // The proof is built on `*timing_`, so the timing has to come first here. In the class
            // `timing_` is declared before `proof_` and is therefore destroyed after it.
            proof_ = std::make_unique<LiveProof>(*timing_);
        } catch (const std::exception& error) {
            engine().log().write(std::string("editor: no proof of the levels made (") + error.what() + ")");
            return;
        }
    }
    proof_->prove(editor_.level());
}

void EditorScreen::choosePalette(std::size_t entry) {
    if (entry == LINK_ENTRY) {
        tool_ = EditorTool::Link;
        // Choosing the link tool starts with no source picked, even when it was already chosen.
        editor_.dropSource();
    } else if (entry < EDITOR_KIND_COUNT) {
        tool_ = EditorTool::Place;
        editor_.select(static_cast<EditorKind>(entry));
    }
    boardDirty_ = true;
}

// Both a pointer tap and the select key end here. The cell has to lie on the board.
void EditorScreen::tapCell(int row, int column) {
    if (tool_ == EditorTool::Link) {
        // The order of the cases decides what a link tap means: the picked source again lets it
        // go, any other source cell becomes the new source, and only a cell that is no source is
        // linked to the one picked. With nothing picked such a cell does nothing.
        const auto picked = editor_.pickedSource();
        if (picked && *picked == std::pair{row, column}) {
            editor_.dropSource();
        } else if (isLinkSource(editor_.cell(row, column).kind)) {
            editor_.pickSource(row, column);
        } else if (picked && editor_.tap(row, column)) {
            edited();
        }
        boardDirty_ = true;
        return;
    }
    if (editor_.tap(row, column)) {
        edited();
    }
}

void EditorScreen::undo() {
    if (editor_.undo()) {
        edited();
    }
}

void EditorScreen::redo() {
    if (editor_.redo()) {
        edited();
    }
}

void EditorScreen::addLine(Edge edge) {
    if (editor_.addLine(edge)) {
        edited();
    }
}

void EditorScreen::removeLine(Edge edge) {
    if (editor_.removeLine(edge)) {
        // The cursor may have stood on the line just removed, so it is pulled back to the last row
        // or column left. Adding a line needs no such step, as the board only grows.
        cursor_ = {std::min(cursor_.first, editor_.rows() - 1), std::min(cursor_.second, editor_.columns() - 1)};
        edited();
    }
}

void EditorScreen::testPlay() {
    auto* controller = game.get();
    // Only a level with a fault is refused. One still being searched, or found unsolvable, can be
    // played.
    if (controller == nullptr || testPlaying_ || proof().kind == ProofResult::Kind::Fault) {
        return;
    }
    // From here `update` follows the game instead of the screen, and the time an earlier outcome
    // was shown no longer counts.
    testPlaying_ = true;
    outcomeSeconds_ = 0.0f;
    engine::setActive(screen, false);
    controller->playMadeLevel(editor_.level());
}

void EditorScreen::endTestPlay() {
    if (!testPlaying_) {
        return;
    }
    // Cleared before the controller is called: if leaving the level calls `madeLevelLeft`, the
    // second `endTestPlay` returns at once.
    testPlaying_ = false;
    if (auto* controller = game.get()) {
        controller->leaveMadeLevel();
    }
    engine::setActive(screen, true);
    boardDirty_ = true;
}

void EditorScreen::keep() {
    const auto* controller = game.get();
    if (controller == nullptr) {
        return;
    }
    data::MyLevels& levels = data::myLevels(engine());
    const data::LanguageDO& language = controller->selectedLanguage;
    // Tries the default names from 1 up and takes the first that is free: with 1 and 2 taken, the
    // level is kept under 3. Names in use are skipped, so a kept level is not written over. A
    // level that `keep` refuses is logged, and the note and `keptName_` stay as they were.
    for (int number = 1; number <= static_cast<int>(data::MyLevels::MAX_LEVELS); ++number) {
        const std::string name = withNumber(language.editorDefaultName, number);
        if (levels.find(name) != nullptr) {
            continue;
        }
        if (const auto fault = levels.keep(name, editor_.level())) {
            engine().log().write("editor: the level is not kept (" + *fault + ")");
            return;
        }
        keptName_ = name;
        if (auto* words = note.get()) {
            words->text = withText(language.editorKept, name);
        }
        return;
    }
}

std::optional<std::pair<int, int>> EditorScreen::cellAt(engine::Vec2 units) const {
    const auto* area = boardArea ? boardArea->getComponent<engine::UiRect>() : nullptr;
    if (area == nullptr) {
        return std::nullopt;
    }
    const float side = cellSide();
    // The bottom left cell's corner is the board's corner. `cellOrigin` counts from the area's
    // corner, so the area's own origin is added.
    const engine::Vec2 origin = area->laidOutOrigin + cellOrigin(editor_.rows() - 1, 0, side);
    // Rounded down, not cut off: a point a little left of the board gives -0.3, which becomes -1
    // and is refused, where a plain cast would make it column 0.
    const float column = std::floor((units.x - origin.x) / side);
    const float rowFromBottom = std::floor((units.y - origin.y) / side);
    // Turns the count from the bottom into a row from the top: on 5 rows the lowest is row 4, and
    // a point above the board gives -1, caught below.
    const int row = editor_.rows() - 1 - static_cast<int>(rowFromBottom);
    if (column < 0.0f || rowFromBottom < 0.0f || column >= static_cast<float>(editor_.columns()) || row < 0) {
        return std::nullopt;
    }
    return std::pair{row, static_cast<int>(column)};
}

float EditorScreen::cellSide() const {
    const auto* area = boardArea ? boardArea->getComponent<engine::UiRect>() : nullptr;
    if (area == nullptr) {
        return LARGEST_CELL;
    }
    const float across = area->laidOutSize.x / static_cast<float>(editor_.columns());
    const float down = area->laidOutSize.y / static_cast<float>(editor_.rows());
    // The tighter direction decides, so cells stay square: 8 columns and 5 rows in 600 by 400 give
    // 75 and 80, so 75. The lower limit of 1 keeps `cellAt` from dividing by zero.
    return std::max(1.0f, std::min({across, down, LARGEST_CELL}));
}

// Row 0 is the board's top row; the board stands centred in its area.
engine::Vec2 EditorScreen::cellOrigin(int row, int column, float side) const {
    const auto* area = boardArea ? boardArea->getComponent<engine::UiRect>() : nullptr;
    const engine::Vec2 size = area != nullptr ? area->laidOutSize : engine::Vec2(0.0f);
    const engine::Vec2 board{side * static_cast<float>(editor_.columns()), side * static_cast<float>(editor_.rows())};
    // Half the room left over on each side: a 600 by 375 board in a 600 by 400 area starts at (0,
    // 12.5), so with 5 rows of 75 row 4 stands at 12.5 and row 0 at 312.5.
    const engine::Vec2 corner = (size - board) * 0.5f;
    return {corner.x + side * static_cast<float>(column), corner.y + side * static_cast<float>(editor_.rows() - 1 - row)};
}

// Tells a tap from a stroke. A press that goes down outside the board leaves `pressCell_` empty,
// and the rest of that gesture is ignored.
void EditorScreen::followPointer() {
    const engine::InputSnapshot& input = engine().input();
    const float scale = engine().uiScale();
    if (input.primaryWentDown) {
        keysUsed_ = false;
        boardDirty_ = true;
        pressCell_ = cellAt(input.primaryDownPosition / scale);
        lastPaintCell_ = pressCell_;
        painting_ = false;
    }
    if (pressCell_ && input.primaryHeld && tool_ == EditorTool::Place) {
        const auto now = cellAt(input.primaryPosition / scale);
        // A stroke begins only when the pointer reaches another cell, so a press that wavers
        // inside one cell stays a tap. The cell it went down on is painted first, as the stroke
        // starts there.
        if (now && now != lastPaintCell_) {
            if (!painting_) {
                editor_.beginPaint();
                editor_.paint(pressCell_->first, pressCell_->second);
                painting_ = true;
            }
            editor_.paint(now->first, now->second);
            lastPaintCell_ = now;
            boardDirty_ = true;
        }
    }
    if (input.primaryWentUp && pressCell_) {
        const auto up = cellAt(input.primaryUpPosition / scale);
        if (painting_) {
            // The pointer may have moved on since the last held frame, so the cell it was lifted
            // over still belongs to the stroke.
            if (up && up != lastPaintCell_) {
                editor_.paint(up->first, up->second);
            }
            editor_.endPaint();
            // Called once for the whole stroke, so the proof starts again once rather than at each
            // cell painted.
            edited();
        } else if (up == pressCell_) {
            cursor_ = *up;
            tapCell(up->first, up->second);
        }
        pressCell_.reset();
        painting_ = false;
    }
}

void EditorScreen::followKeys() {
    const engine::InputSnapshot& input = engine().input();
    if (input.upWentDown || input.downWentDown || input.leftWentDown || input.rightWentDown || input.selectWentDown) {
        // Brings the cursor's frame up; the next pointer press hides it again.
        keysUsed_ = true;
        boardDirty_ = true;
    }
    const auto move = [this](int rows, int columns) {
        // The cursor stops at the board's edges and does not come round on the other side.
        cursor_.first = std::clamp(cursor_.first + rows, 0, editor_.rows() - 1);
        cursor_.second = std::clamp(cursor_.second + columns, 0, editor_.columns() - 1);
        boardDirty_ = true;
    };
    if (input.upWentDown) {
        move(-1, 0);
    }
    if (input.downWentDown) {
        move(1, 0);
    }
    if (input.leftWentDown) {
        move(0, -1);
    }
    if (input.rightWentDown) {
        move(0, 1);
    }
    if (input.selectWentDown) {
        tapCell(cursor_.first, cursor_.second);
    }
    if (input.undoWentDown) {
        undo();
    }
    if (input.redoWentDown) {
        redo();
    }
    if (input.nextKindWentDown || input.previousKindWentDown) {
        const std::size_t entries = EDITOR_KIND_COUNT + 1;
        const std::size_t now = tool_ == EditorTool::Link ? LINK_ENTRY : static_cast<std::size_t>(editor_.selected());
        // Steps round the kinds and the link tool. Going back adds `entries` before taking 1 away,
        // as the index is unsigned: from entry 0 it lands on `LINK_ENTRY`, and forward from there
        // on 0.
        choosePalette(input.nextKindWentDown ? (now + 1) % entries : (now + entries - 1) % entries);
    }
}

void EditorScreen::followTestPlay(float dt) {
    const auto* controller = game.get();
    if (controller == nullptr) {
        return;
    }
    // An outcome's time is counted over frames and goes back to zero while the game is being
    // played, so each attempt's result is shown for its full time.
    switch (controller->rules.outcome) {
        case rules::PlayOutcome::Won:
            // Returning to the editor does not call `edited()`, so the win lasts until the level
            // is changed.
            wonByMaker_ = true;
            outcomeSeconds_ += dt;
            if (outcomeSeconds_ >= WIN_SHOWN_SECONDS) {
                endTestPlay();
            }
            return;
        case rules::PlayOutcome::Lost:
            outcomeSeconds_ += dt;
            if (outcomeSeconds_ >= LOSS_SHOWN_SECONDS) {
                // Reset before the retry, so that an outcome still reading Lost in the next frame
                // does not start another retry at once.
                outcomeSeconds_ = 0.0f;
                game.get()->retryLevel();
            }
            return;
        case rules::PlayOutcome::Playing: outcomeSeconds_ = 0.0f; return;
    }
}

void EditorScreen::update(float dt) {
    if (testPlaying_) {
        followTestPlay(dt);
        return;
    }
    if (!shown()) {
        return;
    }
    // Comes before the input, as `cellAt` needs the area's size for the current canvas.
    // `arrangedFor_` starts at zero, so the first frame shown lays the screen out.
    if (engine().canvasSize() != arrangedFor_) {
        arrange(engine().canvasSize());
    }
    followPointer();
    followKeys();
    if (proof_ && proof_->searching()) {
        proof_->advance();
    }
    // Asked again after `advance()`, so a proof decided in this frame is reported in it.
    // `shownProof_` then holds the result and keeps it from being reported again.
    if (proof_ && !proof_->searching() && !shownProof_) {
        shownProof_ = proof_->result();
        if (onProof) {
            if (const auto line = proofTraceLine(engine().frameNumber(), *shownProof_)) {
                onProof(*line);
            }
        }
    }
    if (auto* words = badge.get(); words != nullptr && game) {
        words->text = proofBadgeText(game->selectedLanguage, proof());
    }
    // Last in the frame, so the edits the input made above are drawn at once. The flag goes down
    // first, so a change asked for while drawing would be kept for the next frame.
    if (boardDirty_) {
        boardDirty_ = false;
        showBoard();
        showPalette();
    }
}

void EditorScreen::showBoard() {
    const float side = cellSide();
    const auto picked = editor_.pickedSource();
    const EditorCell* source = picked ? &editor_.cell(picked->first, picked->second) : nullptr;
    // Walks the whole grid of `MAX_SIDE` by `MAX_SIDE` views and switches off those outside the
    // board. `cells` has to hold them all, row by row, whatever the board's size.
    for (int row = 0; row < LevelEditor::MAX_SIDE; ++row) {
        for (int column = 0; column < LevelEditor::MAX_SIDE; ++column) {
            const EditorCellView& view = cells[static_cast<std::size_t>(row * LevelEditor::MAX_SIDE + column)];
            const bool onBoard = row < editor_.rows() && column < editor_.columns();
            engine::setActive(view.object, onBoard);
            if (!onBoard) {
                continue;
            }
            const EditorCell& cell = editor_.cell(row, column);
            if (auto* rect = view.object ? view.object->getComponent<engine::UiRect>() : nullptr) {
                // Half the gap on each side: a cell of 75 is drawn 71 wide, 2 units in from its
                // corner.
                rect->anchoredPosition = cellOrigin(row, column, side) + engine::Vec2(CELL_GAP * 0.5f);
                rect->sizeDelta = engine::Vec2(std::max(1.0f, side - CELL_GAP));
            }
            if (auto* image = view.image.get()) {
                image->color = kindColors[static_cast<std::size_t>(cell.kind)];
                // The highlight goes to the picked source and to what is linked to it, and wins
                // over both the kind's colour and the empty cell's, so a linked empty cell shows
                // too.
                const bool marked = source != nullptr && (isLinked(cell, *source) || picked == std::pair{row, column});
                if (marked) {
                    image->color = LINKED_HIGHLIGHT;
                }
                if (cell.kind == EditorKind::Empty && !marked) {
                    image->color = EMPTY_CELL_COLOR;
                }
            }
            if (auto* label = view.label.get()) {
                label->text = editorCellMark(cell);
                // The mark grows with its cell within limits: 75 gives 25.5, while 96 would give
                // 32.6 and is held at 30.
                label->fontSize = std::clamp(side * 0.34f, 10.0f, 30.0f);
            }
        }
    }
    if (auto* frame = boardFrame ? boardFrame->getComponent<engine::UiRect>() : nullptr) {
        frame->anchoredPosition = cellOrigin(editor_.rows() - 1, 0, side);
        frame->sizeDelta = {side * static_cast<float>(editor_.columns()), side * static_cast<float>(editor_.rows())};
    }
    engine::setActive(cursor, keysUsed_);
    if (auto* mark = cursor.get()) {
        if (auto* rect = mark->getComponent<engine::UiRect>()) {
            // The cursor reaches half a gap beyond its cell all round, so on a cell of 75 it is 79
            // wide and frames the drawn square.
            rect->anchoredPosition = cellOrigin(cursor_.first, cursor_.second, side) - engine::Vec2(CELL_GAP * 0.5f);
            rect->sizeDelta = engine::Vec2(side + CELL_GAP);
        }
    }
}

void EditorScreen::arrange(engine::Vec2 canvas) {
    arrangedFor_ = canvas;
    boardDirty_ = true;
    const EditorArrangement& a = arrangement;
    const bool wide = canvas.x > canvas.y;
    const int columns = wide ? a.wideColumns : a.uprightColumns;
    const float step = a.paletteEntry + a.paletteGap;
    // Rounds up so that a part-filled row counts: 15 pictures in 7 columns take 3 rows.
    const int rows = (static_cast<int>(paletteImages.size()) + columns - 1) / columns;
    // The last column has no gap after it: with the default sizes 7 columns take 88 * 7 - 8 = 608
    // units.
    const float paletteWidth = step * static_cast<float>(columns) - a.paletteGap;
    const float paletteHeight = step * static_cast<float>(rows) - a.paletteGap;
    const engine::Vec2 paletteCorner =
        wide ? engine::Vec2{canvas.x - a.margin - paletteWidth, canvas.y - a.topReserved - paletteHeight}
             : engine::Vec2{(canvas.x - paletteWidth) * 0.5f, a.sleeperRoom};
    for (std::size_t entry = 0; entry < paletteImages.size(); ++entry) {
        auto* image = paletteImages[entry].get();
        auto* rect = image != nullptr ? image->object().getComponent<engine::UiRect>() : nullptr;
        if (rect == nullptr) {
            continue;
        }
        const int column = static_cast<int>(entry) % columns;
        const int row = static_cast<int>(entry) / columns;
        rect->anchorMin = rect->anchorMax = engine::Vec2(0.0f);
        // Entry 0 stands at the top left, so the row is counted down from the palette's highest
        // one.
        rect->anchoredPosition = paletteCorner + engine::Vec2{step * static_cast<float>(column),
                                                              step * static_cast<float>(rows - 1 - row)};
        rect->sizeDelta = engine::Vec2(a.paletteEntry);
    }
    auto* area = boardArea ? boardArea->getComponent<engine::UiRect>() : nullptr;
    if (area == nullptr) {
        return;
    }
    const float left = a.edgeRoom;
    // Upright, the board starts above the palette; on a wide canvas the palette takes from its
    // right side instead. With the default sizes a 1920 by 1080 canvas gives the area x from 72 to
    // 1568 and y from 72 to 788.
    const float bottom = (wide ? 0.0f : a.sleeperRoom + paletteHeight) + a.edgeRoom;
    const float top = canvas.y - a.topReserved - a.edgeRoom * 0.5f;
    const float right = canvas.x - (wide ? a.margin + paletteWidth : 0.0f) - a.edgeRoom;
    area->anchorMin = area->anchorMax = engine::Vec2(0.0f);
    area->pivot = engine::Vec2(0.0f);
    area->anchoredPosition = {left, bottom};
    area->sizeDelta = {std::max(1.0f, right - left), std::max(1.0f, top - bottom)};
    // Written here as well because `cellAt` and `cellSide` read the laid out values later in this
    // same `update`. Anchored and pivoted at the bottom left, the area's origin is simply its
    // position.
    area->laidOutOrigin = area->anchoredPosition;
    area->laidOutSize = area->sizeDelta;
}

void EditorScreen::showPalette() {
    // The same index as in `choosePalette`, so exactly one entry is the chosen one: the link
    // tool's, or the selected kind's.
    const std::size_t chosen = tool_ == EditorTool::Link ? LINK_ENTRY : static_cast<std::size_t>(editor_.selected());
    for (std::size_t entry = 0; entry < paletteImages.size(); ++entry) {
        if (auto* image = paletteImages[entry].get()) {
            image->setAlpha(entry == chosen ? CHOSEN_ALPHA : UNCHOSEN_ALPHA);
        }
    }
}

}  // namespace game
