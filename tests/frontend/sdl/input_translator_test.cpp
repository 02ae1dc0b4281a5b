/*
 * Feeds made-up SDL events to InputTranslator and checks the two ways they come out. Window
 * commands are returned by handle at once, while game input gathers inside the translator until
 * takeSnapshot hands over the frame's flags and positions and clears the one-frame flags. Whether
 * the pointer is held, and where, carries on from one snapshot to the next. Tests with pointer
 * positions call setScreen first, since those are converted from window units or fractions into
 * framebuffer pixels.
 */
#include "frontend/sdl/input_translator.h"

#include <SDL_gamecontroller.h>
#include <SDL_touch.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using frontend::sdl::InputTranslator;
using frontend::sdl::WindowCommand;

// A held key makes SDL send further key-down events with repeat set; these helpers can build one
// without a first press before it.
SDL_Event keyDown(SDL_Keycode key, bool repeat = false) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = key;
    event.key.repeat = repeat ? 1 : 0;
    return event;
}

// Positions are in window units with y growing downward, as SDL reports them. The which field
// names the mouse; SDL_TOUCH_MOUSEID there marks a click that SDL made from a touch.
SDL_Event mouseButton(Uint32 type, int x, int y, Uint32 which = 0, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event event{};
    event.type = type;
    event.button.which = which;
    event.button.button = button;
    event.button.x = x;
    event.button.y = y;
    return event;
}

// SDL gives finger positions as fractions of the window from 0 to 1, with y growing downward. All
// fingers share one touch device, so only the finger id tells them apart.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event event{};
    event.type = type;
    event.tfinger.touchId = 1;
    event.tfinger.fingerId = id;
    event.tfinger.x = x;
    event.tfinger.y = y;
    return event;
}

SDL_Event controllerButton(SDL_GameControllerButton button) {
    SDL_Event event{};
    event.type = SDL_CONTROLLERBUTTONDOWN;
    event.cbutton.button = static_cast<Uint8>(button);
    return event;
}

// All events of a case fall into one frame: they are handled first and a single snapshot is
// compared afterwards.
struct KeyCase {
    std::string name;
    std::vector<SDL_Event> events;
    engine::InputSnapshot expected;
};

// Undo, hint and pointer fields keep their defaults, so a case built this way also expects no
// undo.
engine::InputSnapshot withKeys(bool left, bool right, bool up, bool down, bool select) {
    engine::InputSnapshot snapshot;
    snapshot.leftWentDown = left;
    snapshot.rightWentDown = right;
    snapshot.upWentDown = up;
    snapshot.downWentDown = down;
    snapshot.selectWentDown = select;
    return snapshot;
}

engine::InputSnapshot withUndo() {
    engine::InputSnapshot snapshot;
    snapshot.undoWentDown = true;
    return snapshot;
}

class KeyTest : public ::testing::TestWithParam<KeyCase> {};

TEST_P(KeyTest, KeysAndButtonsSetTheirFlagsOnceWithoutRepeat) {
    InputTranslator input;
    for (const SDL_Event& event : GetParam().events) {
        // Game keys must not double as window commands, and unused keys give none either.
        EXPECT_EQ(input.handle(event), WindowCommand::None);
    }
    const engine::InputSnapshot snapshot = input.takeSnapshot();
    const engine::InputSnapshot& expected = GetParam().expected;
    EXPECT_EQ(snapshot.leftWentDown, expected.leftWentDown);
    EXPECT_EQ(snapshot.rightWentDown, expected.rightWentDown);
    EXPECT_EQ(snapshot.upWentDown, expected.upWentDown);
    EXPECT_EQ(snapshot.downWentDown, expected.downWentDown);
    EXPECT_EQ(snapshot.selectWentDown, expected.selectWentDown);
    EXPECT_EQ(snapshot.undoWentDown, expected.undoWentDown);
    // Keys and pad buttons do not count as a pointer press, even those that select.
    EXPECT_FALSE(snapshot.primaryWentDown);
}

// The repeat cases send a repeated key with no first press, so the repeat mark alone must be
// enough to drop it. Two different keys in one frame both count: left and up set both flags.
INSTANTIATE_TEST_SUITE_P(
    Keys, KeyTest,
    ::testing::Values(KeyCase{"arrows", {keyDown(SDLK_LEFT), keyDown(SDLK_UP)}, withKeys(true, false, true, false, false)},
                      KeyCase{"repeatIgnored", {keyDown(SDLK_RIGHT, true), keyDown(SDLK_DOWN, true)}, withKeys(false, false, false, false, false)},
                      KeyCase{"enter", {keyDown(SDLK_RETURN)}, withKeys(false, false, false, false, true)},
                      KeyCase{"keypadEnter", {keyDown(SDLK_KP_ENTER)}, withKeys(false, false, false, false, true)},
                      KeyCase{"space", {keyDown(SDLK_SPACE)}, withKeys(false, false, false, false, true)},
                      KeyCase{"gamepadA", {controllerButton(SDL_CONTROLLER_BUTTON_A)}, withKeys(false, false, false, false, true)},
                      KeyCase{"gamepadPad", {controllerButton(SDL_CONTROLLER_BUTTON_DPAD_RIGHT), controllerButton(SDL_CONTROLLER_BUTTON_DPAD_DOWN)}, withKeys(false, true, false, true, false)},
                      KeyCase{"z", {keyDown(SDLK_z)}, withUndo()},
                      KeyCase{"backspace", {keyDown(SDLK_BACKSPACE)}, withUndo()},
                      KeyCase{"undoRepeatIgnored", {keyDown(SDLK_z, true), keyDown(SDLK_BACKSPACE, true)}, withKeys(false, false, false, false, false)},
                      KeyCase{"otherKeys", {keyDown(SDLK_a), controllerButton(SDL_CONTROLLER_BUTTON_X)}, withKeys(false, false, false, false, false)}),
    [](const auto& row) { return row.param.name; });

TEST(InputTranslatorTest, HAsksForAHintOnceAPressAndNothingElseDoes) {
    struct Row {
        const char* about;
        std::vector<SDL_Event> events;
        bool hint;
    };
    for (const Row& row : {Row{"h", {keyDown(SDLK_h)}, true}, Row{"h held", {keyDown(SDLK_h, true)}, false},
                           Row{"other keys", {keyDown(SDLK_g), keyDown(SDLK_SPACE), keyDown(SDLK_LEFT)}, false}}) {
        // A new translator for each row keeps a hint from one row out of the next.
        InputTranslator input;
        for (const SDL_Event& event : row.events) {
            EXPECT_EQ(input.handle(event), WindowCommand::None) << row.about;
        }
        EXPECT_EQ(input.takeSnapshot().hintWentDown, row.hint) << row.about;
    }
}

TEST(InputTranslatorTest, WindowKeysAreCommandsNotGameInput) {
    InputTranslator input;
    EXPECT_EQ(input.handle(keyDown(SDLK_F11)), WindowCommand::ToggleFullscreen);
    EXPECT_EQ(input.handle(keyDown(SDLK_F12)), WindowCommand::Screenshot);
    EXPECT_EQ(input.handle(keyDown(SDLK_F12, true)), WindowCommand::None) << "one picture a press";
    EXPECT_EQ(input.handle(keyDown(SDLK_ESCAPE)), WindowCommand::Escape);
    EXPECT_EQ(input.handle(controllerButton(SDL_CONTROLLER_BUTTON_B)), WindowCommand::Escape) << "back one screen";
    EXPECT_EQ(input.handle(controllerButton(SDL_CONTROLLER_BUTTON_START)), WindowCommand::SoundPanel);
    // Holding Escape gives one command, so it does not go back several screens.
    EXPECT_EQ(input.handle(keyDown(SDLK_ESCAPE, true)), WindowCommand::None);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    EXPECT_EQ(input.handle(quit), WindowCommand::Quit);
}

TEST(InputTranslatorTest, MousePositionsAreFramebufferPixelsWithYUp) {
    InputTranslator input;
    // A high-density screen: two framebuffer pixels per window unit.
    input.setScreen({640.0f, 360.0f}, {1280.0f, 720.0f});
    input.handle(mouseButton(SDL_MOUSEBUTTONDOWN, 10, 20));
    input.handle(mouseButton(SDL_MOUSEBUTTONUP, 100, 350));
    const engine::InputSnapshot snapshot = input.takeSnapshot();
    EXPECT_TRUE(snapshot.primaryWentDown);
    EXPECT_TRUE(snapshot.primaryWentUp);
    // Two pixels per unit, and y is turned over: x is 10 * 2 = 20, y is 720 - 20 * 2 = 680.
    EXPECT_EQ(snapshot.primaryDownPosition, engine::Vec2(20.0f, 680.0f));
    // Press and release within one frame keep separate positions: here 100 * 2 = 200 and 720 - 350
    // * 2 = 20.
    EXPECT_EQ(snapshot.primaryUpPosition, engine::Vec2(200.0f, 20.0f));
    EXPECT_FALSE(input.pointer().held);
    // The next frame starts empty.
    EXPECT_FALSE(input.takeSnapshot().primaryWentDown);
}

TEST(InputTranslatorTest, OnlyTheLeftButtonAndRealMiceArePrimary) {
    InputTranslator input;
    input.setScreen({100.0f, 100.0f}, {100.0f, 100.0f});
    input.handle(mouseButton(SDL_MOUSEBUTTONDOWN, 5, 5, 0, SDL_BUTTON_RIGHT));
    // SDL's copy of a touch as a mouse click: the finger itself counts instead.
    input.handle(mouseButton(SDL_MOUSEBUTTONDOWN, 5, 5, SDL_TOUCH_MOUSEID));
    // One snapshot covers both events, so accepting either of them would fail here.
    EXPECT_FALSE(input.takeSnapshot().primaryWentDown);
}

TEST(InputTranslatorTest, TheFirstFingerIsThePrimaryButtonAndOthersAreIgnored) {
    InputTranslator input;
    input.setScreen({400.0f, 800.0f}, {400.0f, 800.0f});
    input.handle(finger(SDL_FINGERDOWN, 7, 0.25f, 0.75f));
    // A second finger while the first is down must not move the press or start a new one.
    input.handle(finger(SDL_FINGERDOWN, 8, 0.9f, 0.9f));
    input.handle(finger(SDL_FINGERMOTION, 7, 0.5f, 0.5f));
    EXPECT_TRUE(input.pointer().held);
    // The pointer can be read before the snapshot is taken and already follows the motion: half of
    // 400 is 200, half of 800 is 400.
    EXPECT_EQ(input.pointer().position, engine::Vec2(200.0f, 400.0f));
    // Lifting the ignored finger must not end the first finger's press; primaryWentUp stays false
    // below.
    input.handle(finger(SDL_FINGERUP, 8, 0.9f, 0.9f));
    engine::InputSnapshot snapshot = input.takeSnapshot();
    EXPECT_TRUE(snapshot.primaryWentDown);
    // The place where the touch began, not where it moved to: 0.25 * 400 = 100 and (1 - 0.75) *
    // 800 = 200.
    EXPECT_EQ(snapshot.primaryDownPosition, engine::Vec2(100.0f, 200.0f));
    EXPECT_FALSE(snapshot.primaryWentUp);
    // Where the finger is at the frame's end, for the lists it drags.
    EXPECT_TRUE(snapshot.primaryHeld);
    EXPECT_EQ(snapshot.primaryPosition, engine::Vec2(200.0f, 400.0f));
    // Finger 7 is still remembered after the snapshot was taken, so its release is recognised a
    // frame later.
    input.handle(finger(SDL_FINGERUP, 7, 0.5f, 0.25f));
    snapshot = input.takeSnapshot();
    EXPECT_TRUE(snapshot.primaryWentUp);
    EXPECT_FALSE(snapshot.primaryHeld);
    // The release position comes from the lifting event itself: (1 - 0.25) * 800 = 600.
    EXPECT_EQ(snapshot.primaryUpPosition, engine::Vec2(200.0f, 600.0f));
    // With the first finger up, the next one to touch is primary.
    input.handle(finger(SDL_FINGERDOWN, 9, 0.5f, 0.5f));
    EXPECT_TRUE(input.takeSnapshot().primaryWentDown);
}

}  // namespace
