/*
 * Turns the game's present state into a few short texts and hands them out as JSON only when they
 * differ from the last ones given. newsOf reads the game afresh and keeps nothing; changed
 * compares its result with last_. A caller may therefore ask every frame and gets text once per
 * change.
 */
#include "app/page_announcer.h"

#include "app/screen_on_show.h"
#include "game/game_script.h"
#include "game/hint_guide.h"

#include <nlohmann/json.hpp>

namespace app {

namespace {

// The corner's two lines are read as one.
std::string oneLine(std::string text) {
    // The search resumes at the replaced spot, and ", " holds no line break, so the loop ends.
    // "Level 3\nSteps: 2" becomes "Level 3, Steps: 2".
    for (std::size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at)) {
        text.replace(at, 1, ", ");
    }
    return text;
}

std::string hintNoteOf(const game::GameScript& game) {
    const auto* guide = game.object().getComponent<game::HintGuide>();
    if (guide == nullptr) {
        return {};
    }
    // A note that is not active reads as empty whatever text it holds, so hiding it counts as a
    // change.
    const engine::SceneObject* note = guide->note.get();
    const engine::UiText* words = guide->noteText.get();
    return note != nullptr && words != nullptr && note->activeInHierarchy() ? words->text : std::string();
}

std::string outcomeName(rules::PlayOutcome outcome) {
    switch (outcome) {
    case rules::PlayOutcome::Won:
        return "won";
    case rules::PlayOutcome::Lost:
        return "lost";
    case rules::PlayOutcome::Playing:
        break;
    }
    return "playing";
}

}  // namespace

PageNews PageAnnouncer::newsOf(const game::GameScript& game) {
    PageNews news;
    news.screen = screenOnShow(game);
    // On other screens the remaining fields stay empty, so a change in the level behind them is no
    // news.
    if (news.screen != "game" && news.screen != "gameOver") {
        return news;
    }
    if (const engine::UiText* corner = game.stepCounter.get()) {
        news.counter = oneLine(corner->text);
    }
    news.outcome = outcomeName(game.rules.outcome);
    if (game.rules.outcome == rules::PlayOutcome::Lost) {
        news.loss = game.selectedLanguage.gameover;
    }
    news.hint = hintNoteOf(game);
    return news;
}

std::optional<std::string> PageAnnouncer::changed(const game::GameScript& game) {
    PageNews news = newsOf(game);
    // last_ holds nothing before the first call and then equals no news, so that call returns
    // text.
    if (last_ == news) {
        return std::nullopt;
    }
    last_ = news;
    const nlohmann::json text = {{"screen", news.screen}, {"counter", news.counter}, {"outcome", news.outcome},
                                 {"loss", news.loss},     {"hint", news.hint}};
    return text.dump();
}

}  // namespace app
