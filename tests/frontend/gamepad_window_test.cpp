// A gamepad plugged into the running window, through SDL's virtual joystick: its stick and d-pad
// walk the character, and pulling it out in the middle of a step leaves nothing stuck.
#include "frontend/run_window.h"

#include "engine/engine.h"
#include "player/player.h"
#include "support/game_harness.h"
#include "support/screenshot_picture.h"
#include "support/test_engine.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <map>
#include <string>

namespace {

// A pad SDL takes for a game controller: its buttons and axes in SDL's own order.
class VirtualPad {
public:
    VirtualPad() {
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.name = "test pad";
        index_ = SDL_JoystickAttachVirtualEx(&desc);
        joystick_ = index_ >= 0 ? SDL_JoystickOpen(index_) : nullptr;
    }
    ~VirtualPad() { unplug(); }
    VirtualPad(const VirtualPad&) = delete;
    VirtualPad& operator=(const VirtualPad&) = delete;

    bool plugged() const { return joystick_ != nullptr; }
    void stick(Sint16 x) { SDL_JoystickSetVirtualAxis(joystick_, SDL_CONTROLLER_AXIS_LEFTX, x); }
    void button(SDL_GameControllerButton which, bool down) {
        SDL_JoystickSetVirtualButton(joystick_, which, down ? 1 : 0);
    }
    // As a cable pulled out: whatever is held at that moment is let go by SDL.
    void unplug() {
        if (joystick_ != nullptr) {
            SDL_JoystickClose(joystick_);
            SDL_JoystickDetachVirtual(index_);
            joystick_ = nullptr;
        }
    }

private:
    int index_ = -1;
    SDL_Joystick* joystick_ = nullptr;
};

using PadActs = std::map<std::uint64_t, std::function<void()>>;

// A small offscreen window at the harness's pace for `frames` frames, doing what the test does to
// the pads on their frames; SDL delivers it in the next frame's events.
frontend::WindowOptions padWindow(const PadActs& acts, std::uint64_t frames) {
    frontend::WindowOptions options;
    options.width = 320;
    options.height = 180;
    options.offscreen = true;
    options.fixedDt = test::GameHarness::DT;
    options.frameLimit = frames;
    options.scriptedInput = [&acts](engine::InputSnapshot&, std::uint64_t frame) {
        if (const auto act = acts.find(frame); act != acts.end()) {
            act->second();
        }
    };
    return options;
}

TEST(GamepadWindowTest, AStepBegunOnThePadEndsWhenThePadIsPulledOutAndTheNextPadWalksOn) {
    // SDL passes a pad's input only to a window that has the focus, which no offscreen one has.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    test::GameHarness h(test::fixtures("player"));
    h.startLevel(1);
    player::Player* walker = h.player();
    ASSERT_NE(walker, nullptr);
    ASSERT_EQ(walker->pInfo.y, 0);

    std::unique_ptr<VirtualPad> pad;
    bool wasWalkingWhenUnplugged = false;
    std::int32_t columnAfterFirstStep = -1;
    bool stillWalkingAfterFirstStep = true;
    // What the test does to the pads, frame by frame; SDL delivers it in the next frame's events.
    const PadActs acts = {
        {1, [&] { pad = std::make_unique<VirtualPad>(); }},
        {5, [&] { pad->stick(30000); }},
        {20, [&] {
             wasWalkingWhenUnplugged = walker->walking;
             pad->unplug();
         }},
        {80, [&] {
             columnAfterFirstStep = walker->pInfo.y;
             stillWalkingAfterFirstStep = walker->walking;
             pad = std::make_unique<VirtualPad>();
         }},
        {84, [&] { pad->button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true); }},
        {86, [&] { pad->button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, false); }},
    };
    const frontend::WindowOptions options = padWindow(acts, 160);
    ASSERT_EQ(frontend::runWindow(h.engine(), options), 0);
    ASSERT_NE(pad, nullptr);
    EXPECT_TRUE(pad->plugged());
    EXPECT_TRUE(wasWalkingWhenUnplugged) << "the stick's push started a step";
    EXPECT_EQ(columnAfterFirstStep, 1) << "the step went on to its cell without the pad";
    EXPECT_FALSE(stillWalkingAfterFirstStep);
    EXPECT_EQ(walker->pInfo.y, 2) << "a pad plugged in afterwards walks on";
    EXPECT_FALSE(walker->walking);
}

// B is the window's way back; a run that gives B a say of its own (the game: a step back while a
// level plays) hears it there instead, and Escape stays Escape. One window a case: SDL takes a
// virtual pad in the first window of a process only.
class GamepadBack : public ::testing::TestWithParam<bool> {};

TEST_P(GamepadBack, GoesToTheRunsOwnHandlerWhereItHasOneAndElseToEscape) {
    const bool ownHandler = GetParam();
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    test::GameHarness h(test::fixtures("player"));
    h.startLevel(1);
    std::unique_ptr<VirtualPad> pad;
    const PadActs acts = {
        {1, [&] { pad = std::make_unique<VirtualPad>(); }},
        {5, [&] { pad->button(SDL_CONTROLLER_BUTTON_B, true); }},
        {7, [&] { pad->button(SDL_CONTROLLER_BUTTON_B, false); }},
    };
    int escapes = 0;
    int backs = 0;
    frontend::WindowOptions options = padWindow(acts, 20);
    options.onEscape = [&] { ++escapes; };
    if (ownHandler) {
        options.onGamepadBack = [&] { ++backs; };
    }
    ASSERT_EQ(frontend::runWindow(h.engine(), options), 0);
    EXPECT_EQ(backs, ownHandler ? 1 : 0);
    EXPECT_EQ(escapes, ownHandler ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(Runs, GamepadBack, ::testing::Values(true, false),
                         [](const auto& row) { return std::string(row.param ? "withItsOwnHandler" : "withEscapeOnly"); });

}  // namespace
