// What a screen reader hears of the game in a browser: each screen, the level and its steps and
// the loss, each once when it changes, read from the game's own state.
#include "app/page_announcer.h"

#include "game/hint_stage.h"
#include "screens/flow_stage.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

// The news when they changed; an empty object when they did not.
nlohmann::json changed(app::PageAnnouncer& announcer, test::FlowStage& s) {
    const std::optional<std::string> news = announcer.changed(s.game());
    return news ? nlohmann::json::parse(*news) : nlohmann::json::object();
}

// Runs until the news change, and returns them.
nlohmann::json next(app::PageAnnouncer& announcer, test::FlowStage& s) {
    nlohmann::json news = nlohmann::json::object();
    s.h.framesUntil([&] {
        news = changed(announcer, s);
        return !news.empty();
    }, 1200);
    return news;
}

TEST(PageAnnouncer, TellsEachScreenTheStepsAndTheLossOnceEach) {
    test::FlowStage s(nullptr);
    test::HintStage stage(s.h);
    app::PageAnnouncer announcer;
    s.h.frames(2);
    nlohmann::json news = changed(announcer, s);
    EXPECT_EQ(news["screen"], "lobby");
    EXPECT_EQ(news["counter"], "") << "the lobby has no level";
    EXPECT_TRUE(changed(announcer, s).empty()) << "nothing changed, nothing to say";
    s.h.frames(30);
    EXPECT_TRUE(changed(announcer, s).empty()) << "the lobby's stars move, which is nothing to say";

    ASSERT_TRUE(stage.start(1));
    const app::PageNews playing = app::PageAnnouncer::newsOf(s.game());
    EXPECT_EQ(playing.screen, "game");
    EXPECT_EQ(playing.counter, "Level 1, Steps: 0") << "the corner's two lines read as one";
    EXPECT_EQ(playing.outcome, "playing");
    changed(announcer, s);

    s.h.key(app::ScriptKey::Right);
    news = next(announcer, s);
    EXPECT_EQ(news["counter"], "Level 1, Steps: 1");
    EXPECT_EQ(news["loss"], "");

    // From the cube to the right of the start, a step down falls into the hole.
    s.h.key(app::ScriptKey::Down);
    s.h.framesUntil([&] { return s.game().rules.outcome == rules::PlayOutcome::Lost; }, 1200);
    const app::PageNews lost = app::PageAnnouncer::newsOf(s.game());
    EXPECT_EQ(lost.outcome, "lost");
    EXPECT_EQ(lost.loss, s.game().selectedLanguage.gameover);
    EXPECT_FALSE(lost.loss.empty());
}

}  // namespace
