/*
 * Edits a level as a grid of cells held in memory: cubes are placed, stepped through their
 * settings or linked, and the board is read from level data and written back as cell codes. An
 * action changes cells_ first; commit then appends a copy of the whole board to history_, and undo
 * and redo move at_ along those copies. A tap commits by itself, while a paint stroke runs from
 * beginPaint to endPaint and becomes one step. A link is stored as its source's kind and number,
 * not its position, so links whose source is gone are cleared when cubes are replaced or lines
 * removed.
 */
#include "game/level_editor.h"

#include "board/cell_code.h"
#include "board/cube_kinds.h"
#include "engine/content_error.h"

#include <algorithm>

namespace game {

namespace {

// Indexed by EditorKind in both directions: editorKindCode reads the entry at the kind's value,
// and kindOfCode turns a position back into a kind. The order here must therefore stay that of the
// enum.
constexpr std::array<std::string_view, EDITOR_KIND_COUNT> KIND_CODES = {
    board::kind::EMPTY,       board::kind::ORDINARY, board::kind::CHARACTER,      board::kind::FINISH,
    board::kind::DOUBLE,      board::kind::BRIDGE,   board::kind::BRIDGE_CREATED, board::kind::LOCK,
    board::kind::NEW_SECTION, board::kind::TRANSFER, board::kind::TRANSFER_DESTINATION,
    board::kind::REMOVER,     board::kind::TIMER};

// The highest number the two digits of numberField can hold.
constexpr std::int32_t LARGEST_NUMBER = 99;

std::optional<EditorKind> kindOfCode(std::string_view code) {
    const auto found = std::find(KIND_CODES.begin(), KIND_CODES.end(), code);
    return found == KIND_CODES.end() ? std::nullopt : std::optional<EditorKind>(static_cast<EditorKind>(found - KIND_CODES.begin()));
}

// Pads a one-character code with an underscore, so that the number after it starts at a fixed
// place.
std::string kindField(EditorKind kind) {
    std::string field(editorKindCode(kind));
    field.resize(2, '_');
    return field;
}

// Two digits with a leading zero: 7 gives "07" and 42 gives "42". Only the last two digits are
// kept, so numbers have to stay within 0 to 99.
std::string numberField(std::int32_t number) {
    return {static_cast<char>('0' + number / 10 % 10), static_cast<char>('0' + number % 10)};
}

// A cube a link shows (bridge, new section) or removes (remover).
constexpr bool linksTargets(EditorKind kind) {
    return kind == EditorKind::Bridge || kind == EditorKind::NewSection || kind == EditorKind::Remover;
}

// Kinds whose own number names them: two of them never share one.
constexpr bool isNumbered(EditorKind kind) {
    return isLinkSource(kind) || kind == EditorKind::Timer || kind == EditorKind::Character;
}

}  // namespace

std::string_view editorKindCode(EditorKind kind) { return KIND_CODES[static_cast<std::size_t>(kind)]; }

// The sides are clamped before the cells are sized from them. The starting board goes into the
// history at once, because commit compares with the entry at at_ and undo needs a board to return
// to.
LevelEditor::LevelEditor(int rows, int columns)
    : rows_(std::clamp(rows, 1, MAX_SIDE)), columns_(std::clamp(columns, 1, MAX_SIDE)),
      cells_(static_cast<std::size_t>(rows_ * columns_)) {
    history_.push_back({rows_, columns_, cells_});
}

// Gives nothing for an empty or oversized level, a cell code that does not decode, or a kind the
// editor does not know. The first row sets the width: a shorter row leaves default cells at its
// end, and the surplus of a longer one is ignored.
std::optional<LevelEditor> LevelEditor::fromLevel(const data::LevelDO& level) {
    const int rows = static_cast<int>(level.level.size());
    const int columns = rows == 0 ? 0 : static_cast<int>(level.level.front().row.size());
    if (rows == 0 || columns == 0 || rows > MAX_SIDE || columns > MAX_SIDE) {
        return std::nullopt;
    }
    LevelEditor editor(rows, columns);
    for (int n = 0; n < rows; ++n) {
        const auto& row = level.level[static_cast<std::size_t>(n)].row;
        for (int i = 0; i < static_cast<int>(row.size()) && i < columns; ++i) {
            board::CubeInfo info;
            try {
                info = board::decodeCellCode(row[static_cast<std::size_t>(i)]);
            } catch (const engine::ContentFault&) {
                return std::nullopt;
            }
            const auto kind = kindOfCode(info.kind());
            if (!kind) {
                return std::nullopt;
            }
            EditorCell& cell = editor.cells_[editor.index(n, i)];
            cell.kind = *kind;
            cell.number = info.cubeNumber;
            if (info.isTimer) {
                cell.seconds = std::clamp(static_cast<std::int32_t>(info.totalTime), MIN_SECONDS, MAX_SECONDS);
            }
            const auto linked = kindOfCode(info.cubeConnectedCode);
            // Only links from a bridge, new section or remover are kept; a link from another kind
            // is dropped and the cube itself still loads.
            if (info.cubeConnected && linked && linksTargets(*linked)) {
                cell.linkKind = linked;
                cell.linkNumber = info.cubeConnectedNumber;
            }
        }
    }
    // Replaces the blank board the constructor recorded, so undo cannot go back past the loaded
    // level.
    editor.history_ = {{editor.rows_, editor.columns_, editor.cells_}};
    return editor;
}

// Dropping the picked source makes the next tap place or step a cube again instead of linking it.
void LevelEditor::select(EditorKind kind) {
    selected_ = kind;
    source_.reset();
}

int LevelEditor::countOf(EditorKind kind) const {
    return static_cast<int>(std::count_if(cells_.begin(), cells_.end(), [&](const EditorCell& cell) { return cell.kind == kind; }));
}

// The lowest number no cube of this kind has, so gaps are filled first: with 1, 2 and 4 taken it
// gives 3.
std::int32_t LevelEditor::freeNumber(EditorKind kind) const {
    for (std::int32_t number = 1; number <= LARGEST_NUMBER; ++number) {
        const bool taken = std::any_of(cells_.begin(), cells_.end(), [&](const EditorCell& cell) {
            return cell.kind == kind && cell.number == number;
        });
        if (!taken) {
            return number;
        }
    }
    return LARGEST_NUMBER;
}

// Changes the board without recording it; tap and endPaint commit. A character put over another
// character does not raise the count, so the limit is not checked there.
bool LevelEditor::place(int row, int column) {
    EditorCell& cell = cells_[index(row, column)];
    if (selected_ == EditorKind::Character && cell.kind != EditorKind::Character && countOf(EditorKind::Character) >= MAX_CHARACTERS) {
        return false;
    }
    EditorCell placed;
    placed.kind = selected_;
    // The new cube keeps the link of the one it replaces, except that an empty cell holds none.
    if (selected_ != EditorKind::Empty) {
        placed.linkKind = cell.linkKind;
        placed.linkNumber = cell.linkNumber;
    }
    // A destination's number is that of the transfer it belongs to. Taking the lowest one no other
    // destination has pairs them in turn: the first destination laid goes with transfer 1, the
    // next with transfer 2.
    if (isNumbered(selected_) || selected_ == EditorKind::TransferDestination) {
        placed.number = freeNumber(selected_);
    }
    if (selected_ == EditorKind::Timer) {
        placed.seconds = DEFAULT_SECONDS;
    }
    cell = placed;
    // The replaced cube may have been the source other cubes were linked to.
    dropDanglingLinks();
    return true;
}

bool LevelEditor::cycle(int row, int column) {
    EditorCell& cell = cells_[index(row, column)];
    if (cell.kind == EditorKind::Timer) {
        // The first step above the present value, wrapping to the lowest after the last. Seconds
        // that lie between two steps move up to the higher one; this relies on SECONDS_STEPS being
        // in ascending order.
        const auto next = std::upper_bound(SECONDS_STEPS.begin(), SECONDS_STEPS.end(), cell.seconds);
        cell.seconds = next == SECONDS_STEPS.end() ? SECONDS_STEPS.front() : *next;
        return true;
    }
    if (isLinkSource(cell.kind) || cell.kind == EditorKind::Empty) {
        return false;
    }
    if (cell.kind == EditorKind::TransferDestination) {
        std::vector<std::int32_t> transfers;
        for (const EditorCell& other : cells_) {
            if (other.kind == EditorKind::Transfer) {
                transfers.push_back(other.number);
            }
        }
        std::sort(transfers.begin(), transfers.end());
        // The next higher transfer number, wrapping round: with transfers 1, 2 and 4, a
        // destination goes from 2 to 4 and from 4 to 1. With a single transfer the number may stay
        // as it was, and commit then records nothing.
        const auto next = std::upper_bound(transfers.begin(), transfers.end(), cell.number);
        if (transfers.empty()) {
            return false;
        }
        cell.number = next == transfers.end() ? transfers.front() : *next;
        return true;
    }
    // Any other cube steps through the sources it may be linked to, in board order, then none.
    std::vector<std::pair<EditorKind, std::int32_t>> sources;
    for (std::size_t k = 0; k < cells_.size(); ++k) {
        if (linksTargets(cells_[k].kind) && k != index(row, column)) {
            sources.emplace_back(cells_[k].kind, cells_[k].number);
        }
    }
    if (sources.empty()) {
        return false;
    }
    // With bridges 1 and 2 on the board, an unlinked cube goes to bridge 1, then bridge 2, then no
    // link. A link that matches none of the sources starts again at the first.
    auto next = sources.begin();
    if (cell.linkKind) {
        const auto current = std::find(sources.begin(), sources.end(), std::pair{*cell.linkKind, cell.linkNumber});
        next = current == sources.end() ? sources.begin() : current + 1;
    }
    if (next == sources.end()) {
        cell.linkKind.reset();
        cell.linkNumber = 0;
    } else {
        cell.linkKind = next->first;
        cell.linkNumber = next->second;
    }
    return true;
}

// Needs a picked source, which tap checks before calling. The source stays picked afterwards, so
// several cubes can be linked one after another.
bool LevelEditor::toggleLink(int row, int column) {
    const auto [sourceRow, sourceColumn] = *source_;
    const EditorCell source = cells_[index(sourceRow, sourceColumn)];
    EditorCell& cell = cells_[index(row, column)];
    if ((row == sourceRow && column == sourceColumn) || cell.kind == EditorKind::Empty) {
        return false;
    }
    // A transfer is joined through the destination's own number, not through a link. An ordinary
    // cube becomes its destination, another transfer's destination is taken over, and tapping its
    // own destination turns that back into an ordinary cube.
    if (source.kind == EditorKind::Transfer) {
        if (cell.kind == EditorKind::TransferDestination && cell.number == source.number) {
            cell.kind = EditorKind::Ordinary;
            cell.number = 0;
        } else if (cell.kind == EditorKind::Ordinary || cell.kind == EditorKind::TransferDestination) {
            cell.kind = EditorKind::TransferDestination;
            cell.number = source.number;
        } else {
            return false;
        }
        return true;
    }
    // A cube holds one link, so linking it to a second source replaces the first.
    if (cell.linkKind == source.kind && cell.linkNumber == source.number) {
        cell.linkKind.reset();
        cell.linkNumber = 0;
    } else {
        cell.linkKind = source.kind;
        cell.linkNumber = source.number;
    }
    return true;
}

// A picked source comes first, then a cube of the selected kind is stepped, and any other cell is
// replaced.
bool LevelEditor::tap(int row, int column) {
    if (!onBoard(row, column)) {
        return false;
    }
    bool changed = false;
    if (source_) {
        changed = toggleLink(row, column);
    } else if (cell(row, column).kind == selected_) {
        changed = cycle(row, column);
    } else {
        changed = place(row, column);
    }
    if (changed) {
        commit();
    }
    return changed;
}

void LevelEditor::beginPaint() {
    painting_ = true;
    paintChanged_ = false;
    source_.reset();
}

// Cells that already have the selected kind are passed over, so dragging back across the stroke
// neither renumbers nor steps them. Changes show at once but reach the history in endPaint.
bool LevelEditor::paint(int row, int column) {
    if (!painting_ || !onBoard(row, column) || cell(row, column).kind == selected_) {
        return false;
    }
    const bool changed = place(row, column);
    paintChanged_ = paintChanged_ || changed;
    return changed;
}

void LevelEditor::endPaint() {
    if (painting_ && paintChanged_) {
        commit();
    }
    painting_ = false;
    paintChanged_ = false;
}

// A refused pick leaves the earlier source in place.
bool LevelEditor::pickSource(int row, int column) {
    if (!onBoard(row, column) || !isLinkSource(cell(row, column).kind)) {
        return false;
    }
    source_ = {row, column};
    return true;
}

// Seconds out of range are refused here, whereas fromLevel clamps them.
bool LevelEditor::setSeconds(int row, int column, std::int32_t seconds) {
    if (!onBoard(row, column) || cell(row, column).kind != EditorKind::Timer || seconds < MIN_SECONDS ||
        seconds > MAX_SECONDS || cell(row, column).seconds == seconds) {
        return false;
    }
    cells_[index(row, column)].seconds = seconds;
    commit();
    return true;
}

bool LevelEditor::addLine(Edge edge) {
    const bool vertical = edge == Edge::Top || edge == Edge::Bottom;
    if ((vertical ? rows_ : columns_) >= MAX_SIDE) {
        return false;
    }
    const int rows = rows_ + (vertical ? 1 : 0);
    const int columns = columns_ + (vertical ? 0 : 1);
    const int rowShift = edge == Edge::Top ? 1 : 0;
    const int columnShift = edge == Edge::Left ? 1 : 0;
    std::vector<EditorCell> cells(static_cast<std::size_t>(rows * columns));
    for (int n = 0; n < rows_; ++n) {
        for (int i = 0; i < columns_; ++i) {
            // A line added at the top or left pushes the old cells along by one. Adding a left
            // column to a board of 2 rows and 3 columns moves the cell at row 1, column 2 to index
            // 1 * 4 + 2 + 1 = 7.
            cells[static_cast<std::size_t>((n + rowShift) * columns + i + columnShift)] = cell(n, i);
        }
    }
    restore({rows, columns, std::move(cells)});
    commit();
    return true;
}

bool LevelEditor::removeLine(Edge edge) {
    const bool vertical = edge == Edge::Top || edge == Edge::Bottom;
    if ((vertical ? rows_ : columns_) <= 1) {
        return false;
    }
    const int rows = rows_ - (vertical ? 1 : 0);
    const int columns = columns_ - (vertical ? 0 : 1);
    const int rowShift = edge == Edge::Top ? 1 : 0;
    const int columnShift = edge == Edge::Left ? 1 : 0;
    std::vector<EditorCell> cells(static_cast<std::size_t>(rows * columns));
    for (int n = 0; n < rows; ++n) {
        for (int i = 0; i < columns; ++i) {
            // Removing the top or left line reads from one further along; for the bottom or right
            // line the smaller bounds leave it out.
            cells[static_cast<std::size_t>(n * columns + i)] = cell(n + rowShift, i + columnShift);
        }
    }
    restore({rows, columns, std::move(cells)});
    // Done before commit, so the recorded board has no links to sources that stood on the removed
    // line.
    dropDanglingLinks();
    commit();
    return true;
}

// Looks at links only: a destination whose transfer is gone keeps its number.
void LevelEditor::dropDanglingLinks() {
    for (EditorCell& cell : cells_) {
        if (!cell.linkKind) {
            continue;
        }
        const bool stands = std::any_of(cells_.begin(), cells_.end(), [&](const EditorCell& other) {
            return &other != &cell && other.kind == *cell.linkKind && other.number == cell.linkNumber;
        });
        if (!stands) {
            cell.linkKind.reset();
            cell.linkNumber = 0;
        }
    }
}

// An unchanged board adds no step. Otherwise the boards ahead of at_ are cut off, which ends redo:
// with four boards and at_ at 1, two are kept, the new one becomes the third and at_ becomes 2.
// The reference to the last board must not be used after the resize and push.
void LevelEditor::commit() {
    const Board& last = history_[at_];
    if (last.rows == rows_ && last.columns == columns_ && last.cells == cells_) {
        return;
    }
    history_.resize(at_ + 1);
    history_.push_back({rows_, columns_, cells_});
    ++at_;
}

// Leaves the history alone, so undo, redo and the line edits can share it. The picked source is a
// position that may no longer hold the same cube, so it is dropped.
void LevelEditor::restore(const Board& board) {
    rows_ = board.rows;
    columns_ = board.columns;
    cells_ = board.cells;
    source_.reset();
}

// Only at_ moves; the later boards stay for redo until the next commit that changes something.
bool LevelEditor::undo() {
    if (!canUndo()) {
        return false;
    }
    --at_;
    restore(history_[at_]);
    return true;
}

bool LevelEditor::redo() {
    if (!canRedo()) {
        return false;
    }
    ++at_;
    restore(history_[at_]);
    return true;
}

// The code can depend on the rest of the board: a lone unlinked character is written without a
// number, and gets one as soon as a second character stands.
std::string LevelEditor::cellCode(int row, int column) const {
    const EditorCell& cell = this->cell(row, column);
    const bool timed = cell.kind == EditorKind::Timer;
    const bool alone = cell.kind == EditorKind::Character && countOf(EditorKind::Character) == 1;
    if (!timed && !cell.linkKind && !isNumbered(cell.kind) && cell.kind != EditorKind::TransferDestination &&
        cell.kind != EditorKind::BridgeMade) {
        return std::string(editorKindCode(cell.kind));
    }
    if (alone && !cell.linkKind) {
        return std::string(board::kind::CHARACTER);
    }
    // A cube that only links carries its link's number as its own, as the shipped levels write it.
    const bool ownNumber = isNumbered(cell.kind) || cell.kind == EditorKind::TransferDestination;
    // An ordinary cube linked to bridge 3 gets 03 as its own number, then the link mark, the
    // bridge's two-character field and 03 again.
    std::string code = kindField(cell.kind) + numberField(ownNumber || !cell.linkKind ? cell.number : cell.linkNumber);
    if (timed) {
        code += board::TIMER_MARK + std::string("__") + numberField(cell.seconds);
    }
    if (cell.linkKind) {
        code += board::LINK_MARK + kindField(*cell.linkKind) + numberField(cell.linkNumber);
    }
    return code;
}

// Builds new level data from the present cells, including changes of a stroke not yet committed.
data::LevelDO LevelEditor::level() const {
    data::LevelDO level;
    level.width = columns_;
    level.height = rows_;
    for (int n = 0; n < rows_; ++n) {
        data::LevelRowDO row;
        for (int i = 0; i < columns_; ++i) {
            row.row.push_back(cellCode(n, i));
        }
        level.level.push_back(std::move(row));
    }
    return level;
}

}  // namespace game
