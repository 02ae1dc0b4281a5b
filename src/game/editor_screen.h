#pragma once
// The level editor's screen: the board a maker taps, drags and links cell by cell, the palette,
// the rows and columns at each edge, undo and redo, the live proof's badge, test play and keeping
// the level in My levels. It turns the screen's input into the editor's edits and shows the result.

#include "data/language_do.h"
#include "data/level_do.h"
#include "engine/component.h"
#include "engine/handle.h"
#include "engine/math.h"
#include "engine/ui.h"
#include "game/level_editor.h"
#include "game/live_proof.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

class GameScript;
class MeasuredTiming;

// What the palette's taps do: place a kind, or pick a link source and tap what it acts on.
enum class EditorTool : std::uint8_t { Place, Link };

// One cell of the board as the screen shows it.
struct EditorCellView {
    engine::Handle<engine::SceneObject> object;
    engine::Handle<engine::UiImage> image;
    engine::Handle<engine::UiText> label;
};

// The short mark a cell shows: its kind's letter and its numbers, the same mark on a link source
// and on every cube linked to it ("b1" on a bridge and on the cubes it shows), a timer's seconds.
std::string editorCellMark(const EditorCell& cell);

// The badge's words for a proof's result in the player's language.
std::string proofBadgeText(const data::LanguageDO& language, const ProofResult& result);

// Where the screen puts its board and palette, in interface units: the palette in rows at the foot
// of a screen held upright (above the sleeper in her corner), in columns down the right of a wide
// one, the board in what is left.
struct EditorArrangement {
    float topReserved = 256.0f;
    float margin = 24.0f;
    float sleeperRoom = 120.0f;
    float edgeRoom = 72.0f;
    float paletteEntry = 80.0f;
    float paletteGap = 8.0f;
    int uprightColumns = 7;
    int wideColumns = 3;
};

class EditorScreen final : public engine::Component {
public:
    explicit EditorScreen(engine::SceneObject& owner);
    ~EditorScreen() override;

    void update(float dt) override;

    // Scene-set: the game controller (language, screens, test play), the screen, the board's
    // area and its cells (row-major, LevelEditor::MAX_SIDE a side), the cursor, the badge, the
    // note under it, and per palette entry its control's picture and the kind's colour.
    engine::Handle<GameScript> game;
    engine::Handle<engine::SceneObject> screen;
    engine::Handle<engine::SceneObject> boardArea;
    // Inside the area, as large as the board itself: the controls at its edges stand on it.
    engine::Handle<engine::SceneObject> boardFrame;
    std::vector<EditorCellView> cells;
    engine::Handle<engine::SceneObject> cursor;
    engine::Handle<engine::UiText> badge;
    engine::Handle<engine::UiText> note;
    std::array<engine::Handle<engine::UiImage>, EDITOR_KIND_COUNT + 1> paletteImages;
    std::array<engine::Color, EDITOR_KIND_COUNT> kindColors{};
    EditorArrangement arrangement;
    // Called with every line a decided proof gives (the --trace output).
    std::function<void(std::string_view line)> onProof;

    // Opens the editor on `level` (a level of up to 12x12 cells), or on an empty board; false,
    // with the board left as it was, when the level is beyond the editor.
    bool open(const std::optional<data::LevelDO>& level = std::nullopt);
    // Back to the lobby; the edits stay for the next visit.
    void close();
    bool shown() const;

    // The palette: a kind to place, or the link tool (index EDITOR_KIND_COUNT).
    void choosePalette(std::size_t entry);
    void tapCell(int row, int column);
    void undo();
    void redo();
    void addLine(Edge edge);
    void removeLine(Edge edge);
    // Plays the level as made; the edits wait for the way back.
    void testPlay();
    // Keeps the level in My levels under the next free default name.
    void keep();

    const LevelEditor& editor() const { return editor_; }
    const ProofResult& proof() const;
    EditorTool tool() const { return tool_; }
    std::pair<int, int> cursorCell() const { return cursor_; }
    // Whether the maker has won the level as it stands now in test play.
    bool wonByMaker() const { return wonByMaker_; }
    // The name the level was last kept under, if any.
    const std::optional<std::string>& keptName() const { return keptName_; }

private:
    void edited();
    void followPointer();
    void followKeys();
    void followTestPlay(float dt);
    void endTestPlay();
    void showBoard();
    void showPalette();
    // Lays the board's area and the palette out for a canvas of that size.
    void arrange(engine::Vec2 canvas);
    std::optional<std::pair<int, int>> cellAt(engine::Vec2 units) const;
    engine::Vec2 cellOrigin(int row, int column, float side) const;
    float cellSide() const;

    LevelEditor editor_;
    std::unique_ptr<MeasuredTiming> timing_;
    std::unique_ptr<LiveProof> proof_;
    EditorTool tool_ = EditorTool::Place;
    std::pair<int, int> cursor_{0, 0};
    // The cursor shows once a key moves it, and goes when the pointer is used, as the other
    // screens' focus does.
    bool keysUsed_ = false;
    // The stroke under the finger: the cell it went down on, and whether it has painted.
    std::optional<std::pair<int, int>> pressCell_;
    std::optional<std::pair<int, int>> lastPaintCell_;
    bool painting_ = false;
    bool boardDirty_ = true;
    engine::Vec2 arrangedFor_{0.0f};
    std::optional<ProofResult> shownProof_;
    bool testPlaying_ = false;
    float outcomeSeconds_ = 0.0f;
    bool wonByMaker_ = false;
    std::optional<std::string> keptName_;
};

}  // namespace game
