#pragma once
// The level editor's board: what a maker places, paints and links, cell by cell, with every edit
// kept so that it can be taken back to the empty board and done again. Nobody types a cell code:
// the editor numbers the cubes and writes the codes.

#include "data/level_do.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// What the palette places. The order is the palette's, left to right.
enum class EditorKind : std::uint8_t {
    Empty,
    Ordinary,
    Character,
    Finish,
    Double,
    Bridge,
    BridgeMade,
    Lock,
    NewSection,
    Transfer,
    TransferDestination,
    Remover,
    Timer,
};
inline constexpr std::size_t EDITOR_KIND_COUNT = 13;

// The cell code kind ("o", "bc", ...) that the palette's entry places.
std::string_view editorKindCode(EditorKind kind);

// A cube that acts on others: a bridge or a new section shows the cubes linked to it, a remover
// takes them away, a transfer sends a character to its destination.
constexpr bool isLinkSource(EditorKind kind) {
    return kind == EditorKind::Bridge || kind == EditorKind::NewSection || kind == EditorKind::Remover ||
           kind == EditorKind::Transfer;
}

struct EditorCell {
    EditorKind kind = EditorKind::Empty;
    // The cube's own number: a link source's, a timer's, a character's, a destination's (its transfer's).
    std::int32_t number = 0;
    std::int32_t seconds = 0;  // a timer's
    // The source this cube is linked to (a bridge, new section or remover), if any.
    std::optional<EditorKind> linkKind;
    std::int32_t linkNumber = 0;

    friend bool operator==(const EditorCell&, const EditorCell&) = default;
};

enum class Edge : std::uint8_t { Top, Bottom, Left, Right };

class LevelEditor {
public:
    static constexpr int MAX_SIDE = 12;
    static constexpr int MAX_CHARACTERS = 3;
    static constexpr std::int32_t MIN_SECONDS = 1;
    static constexpr std::int32_t MAX_SECONDS = 99;
    static constexpr std::int32_t DEFAULT_SECONDS = 10;
    // The steps a tap on a placed timer moves its seconds through, then round again.
    static constexpr std::array<std::int32_t, 6> SECONDS_STEPS = {5, 10, 15, 20, 30, 60};

    // An empty board of `rows` x `columns` (each 1 to MAX_SIDE).
    explicit LevelEditor(int rows = 5, int columns = 5);
    // A level's board to edit further; its cells in the editor's own forms (codes it cannot make
    // are read by kind, number and link). Nothing when it is beyond MAX_SIDE or holds a code of
    // no known kind.
    static std::optional<LevelEditor> fromLevel(const data::LevelDO& level);

    int rows() const { return rows_; }
    int columns() const { return columns_; }
    const EditorCell& cell(int row, int column) const { return cells_[index(row, column)]; }

    // The palette's choice, which taps and paint place.
    EditorKind selected() const { return selected_; }
    void select(EditorKind kind);

    // A tap places the chosen kind; on a cube of that kind already, it changes its variant (a
    // timer's seconds, a character's or link source's number); false when nothing changed (a
    // fourth character, a cell off the board). With a link source picked, the tap links or
    // unlinks the cell instead (see pickSource).
    bool tap(int row, int column);
    // A drag: the first cell and each one after it get the chosen kind, without changing a cube
    // already of that kind; the whole stroke is one edit.
    void beginPaint();
    bool paint(int row, int column);
    void endPaint();

    // Picks the link source at the cell (a bridge, new section, remover or transfer), whose
    // targets the next taps toggle; false when the cell holds none. A transfer's target becomes
    // its destination.
    bool pickSource(int row, int column);
    void dropSource() { source_.reset(); }
    std::optional<std::pair<int, int>> pickedSource() const { return source_; }

    bool setSeconds(int row, int column, std::int32_t seconds);

    bool addLine(Edge edge);
    bool removeLine(Edge edge);

    bool canUndo() const { return at_ > 0; }
    bool canRedo() const { return at_ + 1 < history_.size(); }
    bool undo();
    bool redo();

    // The board as a level file's rows, the editor's numbering in every code.
    data::LevelDO level() const;
    // One cell's code.
    std::string cellCode(int row, int column) const;

private:
    struct Board {
        int rows = 0;
        int columns = 0;
        std::vector<EditorCell> cells;
    };

    std::size_t index(int row, int column) const {
        return static_cast<std::size_t>(row) * static_cast<std::size_t>(columns_) + static_cast<std::size_t>(column);
    }
    bool onBoard(int row, int column) const { return row >= 0 && row < rows_ && column >= 0 && column < columns_; }
    bool place(int row, int column);
    bool cycle(int row, int column);
    bool toggleLink(int row, int column);
    // The lowest number no other cube of the kind (or, for a character, no other character) holds.
    std::int32_t freeNumber(EditorKind kind) const;
    int countOf(EditorKind kind) const;
    // Clears every link to a source that no longer stands, and destinations without a transfer.
    void dropDanglingLinks();
    void commit();
    void restore(const Board& board);

    int rows_ = 0;
    int columns_ = 0;
    std::vector<EditorCell> cells_;
    EditorKind selected_ = EditorKind::Ordinary;
    std::optional<std::pair<int, int>> source_;
    bool painting_ = false;
    bool paintChanged_ = false;
    std::vector<Board> history_;
    std::size_t at_ = 0;
};

}  // namespace game
