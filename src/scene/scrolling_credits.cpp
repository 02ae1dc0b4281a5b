#include "animation/credits_animation_up.h"
#include "engine/scene.h"
#include "game/game_script.h"
#include "scene/credits_texts.h"
#include "scene/ending_parts.h"
#include "scene/ending_scene.h"
#include "scene/night_palette.h"
#include "scene/scene_parts.h"

#include <functional>
#include <string>
#include <vector>

namespace scene {

namespace {

// One line of the scroll: the game's name, or words of the language file.
struct ScrollingLine {
    std::function<game::LanguageText(engine::UiText&)> words;
    float fontSize;
    // World units below the line before it.
    float gap;
};

// The first line stands half a line above the top edge of a ten-unit-high view, so the 11-unit
// lowering puts it just below the bottom edge. The gaps add up to 17 units, so the last line
// leaves the top edge just as the 28-unit scroll ends: the view is never left empty meanwhile.
constexpr float FIRST_LINE_Y = 5.5f;
constexpr float MAKERS_GAP = 2.0f;
constexpr float HEADING_GAP = 3.0f;
constexpr float LIBRARY_LINES_HEIGHT = 8.8f;
constexpr float THANKS_GAP = 3.2f;
// As wide as the screen but for a margin, so a longer translation wraps on a phone held upright.
constexpr float LINE_SIDE_MARGIN = 0.03f;
constexpr float LINE_WIDEST = 1100.0f;
constexpr float LINE_HEIGHT = 60.0f;

std::vector<ScrollingLine> scrollingLines() {
    const auto key = [](std::string data::LanguageDO::*field) {
        return [field](engine::UiText& text) { return game::languageText(text, field); };
    };
    std::vector<ScrollingLine> lines = {{{}, 72.0f, 0.0f},
                                        {key(&data::LanguageDO::creditsMakers), 34.0f, MAKERS_GAP},
                                        {key(&data::LanguageDO::creditsBuiltWith), 30.0f, HEADING_GAP}};
    // However many libraries a build thanks, their lines fill the same height.
    const float libraryGap = LIBRARY_LINES_HEIGHT / static_cast<float>(CREDITED_LIBRARIES.size());
    for (const std::size_t line : CREDITED_LIBRARIES) {
        lines.push_back({[line](engine::UiText& text) {
                             return game::languageText(text, &data::LanguageDO::creditsLibraries, line);
                         },
                         28.0f, libraryGap});
    }
    lines.push_back({key(&data::LanguageDO::creditsThanks), 34.0f, THANKS_GAP});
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
    controller.credits.creditsBgImage = engine::handleOf(backdrop.image);

    float y = FIRST_LINE_Y;
    const std::vector<ScrollingLine> lines = scrollingLines();
    for (std::size_t i = 0; i < lines.size(); ++i) {
        y -= lines[i].gap;
        const std::string name = std::string(SCROLLING_CREDITS_OBJECT) + ".text." + std::to_string(i);
        engine::SceneObject& line =
            makeUiObject(panel, name.c_str(), {0.5f, 0.5f}, engine::Vec2(0.0f), {0.0f, LINE_HEIGHT});
        stretchAcross(line, LINE_SIDE_MARGIN, LINE_WIDEST);
        line.localPosition.y = y;
        auto& label = line.addComponent<engine::UiText>();
        label.fontSize = lines[i].fontSize;
        label.color = MOONLIGHT;
        if (lines[i].words) {
            parts.languageTexts.push_back(lines[i].words(label));
        } else {
            label.text = std::string(GAME_NAME);
        }
        credits.texts.push_back(line.handle());
    }

    panel.setActive(false);
}

}  // namespace scene
