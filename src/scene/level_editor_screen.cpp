/*
 * Builds the level editor's interface: a badge and a note, a grid of cells with a cursor, controls
 * at the board's edges and a palette of kinds with a link tool. The pieces are wired to one
 * game::EditorScreen component, which receives handles to them and the measures to arrange them
 * by. Much is made without size or place here, since that component does the arranging. Taps on
 * the edges and the palette reach it through click handlers, while the cells have none.
 */
#include "board/cube_kinds.h"
#include "engine/engine.h"
#include "engine/scene.h"
#include "engine/ui.h"
#include "game/editor_screen.h"
#include "scene/control_lists.h"
#include "scene/control_wiring.h"
#include "scene/cube_looks.h"
#include "scene/night_palette.h"
#include "scene/scene_parts.h"
#include "scene/screen_flow.h"

#include <string>

namespace scene {

namespace {

// Clear of the row of controls along the top and of the badge under it.
constexpr float TOP_RESERVED = 256.0f;
// The rows stack down from the top: the badge from 120 to 204 units, the note from 204 to 244,
// which leaves 12 units before TOP_RESERVED ends at 256. Changing one of these heights means
// checking the others.
constexpr float BADGE_TOP = -120.0f;
constexpr float BADGE_HEIGHT = 84.0f;
constexpr float NOTE_HEIGHT = 40.0f;
constexpr float SIDE_MARGIN = 24.0f;
// Above the sleeper in the bottom left corner, on a screen held upright.
constexpr float SLEEPER_ROOM = 130.0f;
// Room around the board for the controls that add and take away its edges.
constexpr float EDGE_ROOM = 72.0f;
constexpr engine::Vec2 EDGE_CONTROL_SIZE{56.0f, 56.0f};
// Half the distance between the centres of an edge's two controls: 68 units apart and 56 wide,
// they leave a gap of 12. With their offset of 8 they reach 64 units out from the frame, inside
// EDGE_ROOM.
constexpr float EDGE_CONTROL_STEP = 34.0f;
// The palette: two rows of seven at the foot of a screen held upright, and on a wide screen three
// columns of five down its left side, below the top row.
constexpr float PALETTE_ENTRY = 80.0f;
constexpr float PALETTE_GAP = 8.0f;
constexpr int PALETTE_COLUMNS_UPRIGHT = 7;
constexpr int PALETTE_COLUMNS_WIDE = 3;
constexpr engine::Color EMPTY_CELL_COLOR{0.55f, 0.58f, 0.80f, 1.0f};
constexpr engine::Color LINK_TOOL_COLOR{1.0f, 0.85f, 0.35f, 1.0f};
constexpr float PALETTE_FONT = 22.0f;

// The palette's words: the kind's mark as the board shows it, so an entry reads as the cells it
// makes.
constexpr std::array<const char*, game::EDITOR_KIND_COUNT + 1> PALETTE_MARKS = {
    "×", "o", "P", "F", "2", "B", "+", "L", "N", "T", "t", "R", "10s", "<->"};

// `anchor` is a point on the board's frame as a share of its size, `pivot` the point of the
// control that is put there, and `offset` the shift between them in units.
struct EdgeControl {
    game::Edge edge;
    const char* name;
    engine::Vec2 anchor;
    engine::Vec2 pivot;
    engine::Vec2 offset;
    bool adds;
};

// Each pivot faces its anchor, so the controls stand outside the frame. At the top, the control's
// bottom centre meets the middle of the frame's upper edge, then moves 34 units sideways and 8 up.
// Along each edge the removing control comes first, on the left or below.
constexpr std::array EDGE_CONTROLS{
    EdgeControl{game::Edge::Top, "editor.top.remove", {0.5f, 1.0f}, {0.5f, 0.0f}, {-EDGE_CONTROL_STEP, 8.0f}, false},
    EdgeControl{game::Edge::Top, "editor.top.add", {0.5f, 1.0f}, {0.5f, 0.0f}, {EDGE_CONTROL_STEP, 8.0f}, true},
    EdgeControl{game::Edge::Bottom, "editor.bottom.remove", {0.5f, 0.0f}, {0.5f, 1.0f}, {-EDGE_CONTROL_STEP, -8.0f}, false},
    EdgeControl{game::Edge::Bottom, "editor.bottom.add", {0.5f, 0.0f}, {0.5f, 1.0f}, {EDGE_CONTROL_STEP, -8.0f}, true},
    EdgeControl{game::Edge::Left, "editor.left.remove", {0.0f, 0.5f}, {1.0f, 0.5f}, {-8.0f, -EDGE_CONTROL_STEP}, false},
    EdgeControl{game::Edge::Left, "editor.left.add", {0.0f, 0.5f}, {1.0f, 0.5f}, {-8.0f, EDGE_CONTROL_STEP}, true},
    EdgeControl{game::Edge::Right, "editor.right.remove", {1.0f, 0.5f}, {0.0f, 0.5f}, {8.0f, -EDGE_CONTROL_STEP}, false},
    EdgeControl{game::Edge::Right, "editor.right.add", {1.0f, 0.5f}, {0.0f, 0.5f}, {8.0f, EDGE_CONTROL_STEP}, true},
};

engine::UiText& addLabel(engine::SceneObject& object, const std::string& name, float fontSize) {
    engine::SceneObject& label = makeScreen(object, name.c_str());
    auto& text = label.addComponent<engine::UiText>();
    text.fontSize = fontSize;
    text.color = engine::Color{0.08f, 0.08f, 0.20f, 1.0f};
    // Keeps a mark such as "10s" on one line however narrow its control is.
    text.wrap = false;
    return text;
}

// A text across the screen but for its margins, its top `top` below the screen's.
engine::UiText& addTextRow(engine::SceneObject& editor, const char* name, float top, float height) {
    engine::SceneObject& row = makeUiObject(editor, name, {0.5f, 1.0f}, {0.0f, top}, {0.0f, height});
    auto& rect = *row.getComponent<engine::UiRect>();
    // Replaces the single anchor point given above with the parent's whole upper edge. The width
    // then follows the parent's, and sizeDelta.x is what is added to it: -48, a margin of 24 at
    // each side.
    rect.anchorMin = {0.0f, 1.0f};
    rect.anchorMax = {1.0f, 1.0f};
    rect.pivot = {0.5f, 1.0f};
    rect.sizeDelta.x = -2.0f * SIDE_MARGIN;
    return row.addComponent<engine::UiText>();
}

// Makes cells for the largest board the editor allows, MAX_SIDE by MAX_SIDE, once and up front, so
// a change of the board's size needs no new objects. Cells and cursor start with no size and are
// placed by their lower left corners.
void buildCells(engine::SceneObject& area, game::EditorScreen& screen) {
    engine::SceneObject& cursor = makeUiObject(area, "editor.cursor", {0.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, 0.0f});
    cursor.getComponent<engine::UiRect>()->pivot = {0.0f, 0.0f};
    auto& cursorImage = cursor.addComponent<engine::UiImage>();
    cursorImage.picture = engine::Picture::EditorCell;
    cursorImage.color = MOONLIGHT;
    screen.cursor = cursor.handle();
    for (int row = 0; row < game::LevelEditor::MAX_SIDE; ++row) {
        for (int column = 0; column < game::LevelEditor::MAX_SIDE; ++column) {
            // Rows and columns count from zero: the cell in row 2 and column 3 is
            // "editor.cell.2.3". Scripts depend on this form.
            const std::string name = "editor.cell." + std::to_string(row) + "." + std::to_string(column);
            engine::SceneObject& cell = makeUiObject(area, name.c_str(), {0.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, 0.0f});
            cell.getComponent<engine::UiRect>()->pivot = {0.0f, 0.0f};
            auto& image = cell.addComponent<engine::UiImage>();
            image.picture = engine::Picture::EditorCell;
            engine::UiText& label = addLabel(cell, name + ".mark", 24.0f);
            // A button without a handler: the screen reads taps and strokes itself, and scripts
            // can name the cell.
            cell.addComponent<engine::Button>();
            // Pushed row by row, so a cell's index is row * MAX_SIDE + column, with MAX_SIDE as
            // the stride even when the board is smaller. Swapping the loops would change which
            // cell an index means.
            screen.cells.push_back({cell.handle(), engine::handleOf(image), engine::handleOf(label)});
            cell.setActive(false);
        }
    }
}

// The controls are children of the frame and anchored to its edges, so they follow when the frame
// is moved or resized and need no placing of their own.
void buildEdges(engine::SceneObject& area, game::EditorScreen& screen) {
    engine::SceneObject& frame = makeUiObject(area, "editor.frame", {0.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, 0.0f});
    frame.getComponent<engine::UiRect>()->pivot = {0.0f, 0.0f};
    screen.boardFrame = frame.handle();
    for (const EdgeControl& spec : EDGE_CONTROLS) {
        engine::SceneObject& control = makeUiObject(frame, spec.name, spec.anchor, spec.offset, EDGE_CONTROL_SIZE);
        control.getComponent<engine::UiRect>()->pivot = spec.pivot;
        auto& image = control.addComponent<engine::UiImage>();
        image.picture = engine::Picture::EditorCell;
        image.color = DREAM_LAVENDER;
        addLabel(control, std::string(spec.name) + ".label", 34.0f).text = spec.adds ? "+" : "−";
        auto& button = control.addComponent<engine::Button>();
        // Holds a handle and copies of the edge and the direction, as the handler outlives this
        // function. The handle is looked up at each tap, and a tap does nothing once the screen is
        // gone.
        button.addClickHandler([self = engine::handleOf(screen), edge = spec.edge, adds = spec.adds] {
            if (auto* editor = self.get()) {
                adds ? editor->addLine(edge) : editor->removeLine(edge);
            }
        });
    }
}

void buildPalette(engine::Engine& engine, engine::SceneObject& editor, game::EditorScreen& screen) {
    // Runs one past the last kind on purpose: the entry at EDITOR_KIND_COUNT is the link tool. The
    // same number indexes the marks, the images and choosePalette, so they must keep one order.
    for (std::size_t entry = 0; entry <= game::EDITOR_KIND_COUNT; ++entry) {
        const bool link = entry == game::EDITOR_KIND_COUNT;
        // The link tool has no EditorKind, so its number must not be cast to one; "link" only
        // serves its object's name.
        const std::string code = link ? "link" : std::string(game::editorKindCode(static_cast<game::EditorKind>(entry)));
        const std::string name = "editor.kind." + code;
        engine::SceneObject& control = makeUiObject(editor, name.c_str(), {0.0f, 0.0f}, {0.0f, 0.0f},
                                                    {PALETTE_ENTRY, PALETTE_ENTRY});
        control.getComponent<engine::UiRect>()->pivot = {0.0f, 0.0f};
        auto& image = control.addComponent<engine::UiImage>();
        image.picture = engine::Picture::EditorCell;
        if (link) {
            image.color = LINK_TOOL_COLOR;
        } else {
            const auto kind = static_cast<game::EditorKind>(entry);
            // For the other kinds the code also finds the cube's looks, and the entry takes the
            // colour of its top. The empty cell takes a fixed colour and reads no looks.
            const engine::Color color = kind == game::EditorKind::Empty ? EMPTY_CELL_COLOR : readCubeLooks(engine, code).top;
            // Filled for real kinds only; the link tool's colour goes to its image alone.
            screen.kindColors[entry] = color;
            image.color = color;
        }
        // A new kind needs its mark at the same index, before the link's. One left out still
        // compiles, but shifts the later marks and leaves a null pointer at the end.
        addLabel(control, name + ".label", PALETTE_FONT).text = PALETTE_MARKS[entry];
        screen.paletteImages[entry] = engine::handleOf(image);
        // The entry is captured by value, so each control keeps its own number after the loop's
        // counter has moved on.
        control.addComponent<engine::Button>().addClickHandler([self = engine::handleOf(screen), entry] {
            if (auto* target = self.get()) {
                target->choosePalette(entry);
            }
        });
    }
}

}  // namespace

// Needs parts.editor and parts.canvas to be set already, as both are used unchecked. The component
// is made first because the helpers below write their handles into it.
void buildEditorScreen(engine::Engine& engine, SceneParts& parts) {
    engine::SceneObject& editor = *parts.editor;
    // On the canvas, which stays active: the screen is hidden while its level is test played.
    auto& screen = parts.canvas->addComponent<game::EditorScreen>();
    screen.screen = editor.handle();

    auto& badgeText = addTextRow(editor, EDITOR_BADGE_OBJECT, BADGE_TOP, BADGE_HEIGHT);
    badgeText.fontSize = 28.0f;
    badgeText.color = MOONLIGHT;
    screen.badge = engine::handleOf(badgeText);
    // A negative offset leads downwards, so the note begins where the badge ends: -120 - 84 =
    // -204.
    auto& noteText = addTextRow(editor, EDITOR_NOTE_OBJECT, BADGE_TOP - BADGE_HEIGHT, NOTE_HEIGHT);
    noteText.fontSize = 22.0f;
    noteText.color = DREAM_LAVENDER;
    screen.note = engine::handleOf(noteText);

    engine::SceneObject& area = makeUiObject(editor, EDITOR_BOARD_OBJECT, {0.5f, 0.5f}, {0.0f, 0.0f}, {0.0f, 0.0f});
    screen.boardArea = area.handle();
    buildCells(area, screen);
    buildEdges(area, screen);
    buildPalette(engine, editor, screen);
    // Filled by position: the six lengths are all floats, so two of them swapped would still
    // compile and only show as a wrong arrangement.
    screen.arrangement = {TOP_RESERVED,  SIDE_MARGIN, SLEEPER_ROOM, EDGE_ROOM, PALETTE_ENTRY, PALETTE_GAP,
                          PALETTE_COLUMNS_UPRIGHT, PALETTE_COLUMNS_WIDE};
    makeControls(editor, EDITOR_CONTROLS, parts);
}

}  // namespace scene
