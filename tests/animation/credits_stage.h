#pragma once
// The screens a credits sequence swaps, on a bare engine: a game screen and a level-select screen
// with their covers, a hidden credits panel, and a main object that notes how things stood when
// "setKiraWakeupFirst" arrived.

#include "engine/engine.h"
#include "engine/ui.h"
#include "support/test_engine.h"
#include "screens/screens_messages.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace test {

struct SwapMoment {
    float gameBlockAlpha = 0.0f;
    bool gamePanelActive = false;
    float levelBlockAlpha = 0.0f;
    bool levelPanelActive = false;
    // What the sequence itself said at that moment (its state), where the test asks.
    int state = -1;
};

class SwapProbe final : public engine::MessageReceiver<SwapProbe> {
public:
    using MessageReceiver::MessageReceiver;

    static const engine::MessageTable<SwapProbe>& messageTable() {
        static const engine::MessageTable<SwapProbe> table = [] {
            engine::MessageTable<SwapProbe> t;
            t.on(screens::SET_KIRA_WAKEUP_FIRST_MESSAGE, &SwapProbe::setKiraWakeupFirst);
            return t;
        }();
        return table;
    }

    void setKiraWakeupFirst() {
        moments.push_back({gameBlock->alpha(), gamePanel->activeSelf(), levelBlock->alpha(), levelPanel->activeSelf(),
                           readState ? readState() : -1});
    }

    engine::Handle<engine::Sprite> gameBlock;
    engine::Handle<engine::Sprite> levelBlock;
    engine::Handle<engine::SceneObject> gamePanel;
    engine::Handle<engine::SceneObject> levelPanel;
    std::function<int()> readState;
    std::vector<SwapMoment> moments;
};

struct CreditsStage {
    CreditsStage() {
        engine::Scene& scene = e->scene();
        engine::SceneObject& main = scene.createObject("main");
        scene.setMainObject(main);
        probe = &main.addComponent<SwapProbe>();
        engine::SceneObject& canvas = scene.createObject("canvas");
        gamePanel = &scene.createObject("game", &canvas);
        levelPanel = &scene.createObject("levelSelect", &canvas);
        levelPanel->setActive(false);
        gameBlock = &scene.createObject("game.cover", gamePanel).addComponent<engine::Sprite>();
        gameBlock->color = {0.1f, 0.2f, 0.3f, 0.0f};
        levelBlock = &scene.createObject("levelSelect.cover", levelPanel).addComponent<engine::Sprite>();
        levelBlock->color = {0.4f, 0.5f, 0.6f, 1.0f};
        panel = &scene.createObject("credits", &canvas);
        panel->setActive(false);
        probe->gameBlock = engine::handleOf(*gameBlock);
        probe->levelBlock = engine::handleOf(*levelBlock);
        probe->gamePanel = gamePanel->handle();
        probe->levelPanel = levelPanel->handle();
    }

    // Wakes the built scene and runs its start-up frame.
    void wake() {
        for (std::size_t i = 0; i < e->scene().rootCount(); ++i) {
            e->scene().wake(e->scene().root(i));
        }
        e.runFrames(1);
    }

    engine::UiAlpha& element(engine::SceneObject& parent, const std::string& name) {
        auto& alpha = e->scene().createObject(name, &parent).addComponent<engine::UiAlpha>();
        alpha.alpha = 0.0f;
        return alpha;
    }

    // One frame, with the primary button (or the select button) going down in it if asked.
    void frame(float dt, bool press = false, bool select = false) {
        engine::InputSnapshot input;
        input.primaryWentDown = press;
        input.selectWentDown = select;
        e->setInput(input);
        e->frame(dt);
    }

    TestEngine e;
    SwapProbe* probe = nullptr;
    engine::SceneObject* gamePanel = nullptr;
    engine::SceneObject* levelPanel = nullptr;
    engine::Sprite* gameBlock = nullptr;
    engine::Sprite* levelBlock = nullptr;
    engine::SceneObject* panel = nullptr;
};

// What the swap must have done, and in which order: when the character was put back to sleep the
// sequence was already fading out and the game cover opaque, while the game screen still showed and
// the level-select screen did not; afterwards the screens have changed places, the level-select
// cover is clear, and both covers kept their red, green and blue.
inline void expectSwapInOrder(const CreditsStage& s, int fadingOutState) {
    ASSERT_EQ(s.probe->moments.size(), 1u);
    const SwapMoment& moment = s.probe->moments.front();
    EXPECT_EQ(moment.state, fadingOutState);
    EXPECT_EQ(moment.gameBlockAlpha, 1.0f);
    EXPECT_TRUE(moment.gamePanelActive);
    EXPECT_EQ(moment.levelBlockAlpha, 1.0f);
    EXPECT_FALSE(moment.levelPanelActive);
    EXPECT_FALSE(s.gamePanel->activeSelf());
    EXPECT_TRUE(s.levelPanel->activeSelf());
    EXPECT_EQ(s.levelBlock->color, (engine::Color{0.4f, 0.5f, 0.6f, 0.0f}));
    EXPECT_EQ(s.gameBlock->color, (engine::Color{0.1f, 0.2f, 0.3f, 1.0f}));
}

// Runs of equal values, in order: {A, A, B} gives {{A, 2}, {B, 1}}.
template <class T>
std::vector<std::pair<T, int>> runsOf(const std::vector<T>& values) {
    std::vector<std::pair<T, int>> runs;
    for (const T& value : values) {
        if (runs.empty() || runs.back().first != value) {
            runs.emplace_back(value, 0);
        }
        ++runs.back().second;
    }
    return runs;
}

}  // namespace test
