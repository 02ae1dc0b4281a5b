#include "animation/credits_animation_up.h"
#include "engine/scene.h"
#include "game/game_script.h"
#include "scene/credits_texts.h"
#include "scene/ending_parts.h"
#include "scene/ending_scene.h"
#include "scene/night_palette.h"
#include "scene/scene_parts.h"

#include <string>
#include <string_view>
#include <vector>

namespace scene {

namespace {

struct ScrollingLine {
    std::string_view text;
    float fontSize;
    // World units below the line before it.
    float gap;
};

// The first line stands half a line above the top edge of a ten-unit-high view, so the 11-unit
// lowering puts it just below the bottom edge; the last one clears the top before the 28-unit
// scroll ends.
constexpr float FIRST_LINE_Y = 5.5f;
constexpr float LIBRARY_GAP = 0.8f;
constexpr engine::Vec2 LINE_SIZE{1100.0f, 60.0f};

std::vector<ScrollingLine> scrollingLines() {
    std::vector<ScrollingLine> lines = {{CREDITS_TITLE, 72.0f, 0.0f},
                                        {CREDITS_MAKERS, 34.0f, 1.2f},
                                        {CREDITS_BUILT_WITH, 30.0f, 1.6f}};
    for (std::string_view library : LIBRARY_CREDITS) {
        lines.push_back({library, 28.0f, LIBRARY_GAP});
    }
    lines.push_back({CREDITS_THANKS, 34.0f, 1.6f});
    return lines;
}

}  // namespace

void buildScrollingCredits(SceneParts& parts, game::GameScript& controller) {
    engine::SceneObject& panel = makeScreen(*parts.canvas, SCROLLING_CREDITS_OBJECT);

    const CreditsBackdrop backdrop = makeCreditsBackdrop(panel, SCROLLING_CREDITS_BACKGROUND_OBJECT);
    auto& credits = backdrop.image.object().addComponent<animation::CreditsAnimationUp>();
    credits.gameCreditsPanel = panel.handle();
    credits.gameBlock = parts.gameBlockObject;
    credits.levelBlock = parts.levelBlockObject;
    credits.gamePanel = parts.gamePanel;
    credits.levelPanel = parts.levelSelect;
    credits.background = engine::handleOf(backdrop.fade);
    controller.creditsBgImage = engine::handleOf(backdrop.image);

    float y = FIRST_LINE_Y;
    const std::vector<ScrollingLine> lines = scrollingLines();
    for (std::size_t i = 0; i < lines.size(); ++i) {
        y -= lines[i].gap;
        const std::string name = std::string(SCROLLING_CREDITS_OBJECT) + ".text." + std::to_string(i);
        engine::SceneObject& line = makeUiObject(panel, name.c_str(), {0.5f, 0.5f}, engine::Vec2(0.0f), LINE_SIZE);
        line.localPosition.y = y;
        auto& label = line.addComponent<engine::UiText>();
        label.text = std::string(lines[i].text);
        label.fontSize = lines[i].fontSize;
        label.color = MOONLIGHT;
        credits.texts.push_back(line.handle());
    }

    panel.setActive(false);
}

}  // namespace scene
