/*
 * Feeds made-up SDL controller events to GamepadInput and checks which arrow steps come out.
 * Within a frame, handle takes the events one by one, then readSticks turns the resulting stick
 * positions into key flags on that frame's snapshot. The pad object lives through all frames of a
 * case, because whether a stick may step again depends on where it was before.
 */
#include "frontend/sdl/gamepad_input.h"

#include <SDL_gamecontroller.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using frontend::sdl::GamepadInput;

SDL_Event stick(SDL_JoystickID pad, SDL_GameControllerAxis axis, Sint16 value) {
    SDL_Event event{};
    event.type = SDL_CONTROLLERAXISMOTION;
    event.caxis.which = pad;
    event.caxis.axis = static_cast<Uint8>(axis);
    event.caxis.value = value;
    return event;
}

// For a removal SDL puts the instance id in which, the same id that axis events carry, so it can
// be matched to the pad's stick.
SDL_Event removed(SDL_JoystickID pad) {
    SDL_Event event{};
    event.type = SDL_CONTROLLERDEVICEREMOVED;
    event.cdevice.which = pad;
    return event;
}

constexpr SDL_GameControllerAxis X = SDL_CONTROLLER_AXIS_LEFTX;
constexpr SDL_GameControllerAxis Y = SDL_CONTROLLER_AXIS_LEFTY;
// Axis values run from -32768 to 32767, so this is nearly the full way and can be negated without
// overflow.
constexpr Sint16 FAR_OUT = 30000;
// Nearer to rest, yet not near enough to allow another step.
constexpr Sint16 HALF_BACK = 12000;

// Each frame's events, and the arrow keys that frame must report ("" for none; "lr" for left and right).
struct StickFrame {
    std::vector<SDL_Event> events;
    std::string keys;
};

struct StickCase {
    std::string name;
    std::vector<StickFrame> frames;
};

// Letters are added in the fixed order l, r, u, d, so expected strings must follow it: "lr"
// matches, "rl" would not.
std::string keysOf(const engine::InputSnapshot& snapshot) {
    std::string keys;
    keys += snapshot.leftWentDown ? "l" : "";
    keys += snapshot.rightWentDown ? "r" : "";
    keys += snapshot.upWentDown ? "u" : "";
    keys += snapshot.downWentDown ? "d" : "";
    return keys;
}

class StickTest : public ::testing::TestWithParam<StickCase> {};

TEST_P(StickTest, StepsOnceEachTimeItLeavesItsDeadZone) {
    GamepadInput pads;
    int frame = 0;
    for (const StickFrame& step : GetParam().frames) {
        // A new snapshot each frame, so a flag seen here was set in this frame.
        engine::InputSnapshot snapshot;
        for (const SDL_Event& event : step.events) {
            pads.handle(event, snapshot);
        }
        // Read after all the frame's events: 9000 followed by 20000 gives one step, not two.
        pads.readSticks(snapshot);
        EXPECT_EQ(keysOf(snapshot), step.keys) << "frame " << frame;
        EXPECT_FALSE(snapshot.selectWentDown);
        ++frame;
    }
}

// A value of exactly STICK_STEP is still inside the dead zone. In the turned case X returns to 0
// in the same frame that Y goes to -30000, so the stick is not at rest when it is read and no step
// follows. Unplugging forgets the position: the second 30000 steps again, where a stick merely
// held there would not.
INSTANTIATE_TEST_SUITE_P(
    Sticks, StickTest,
    ::testing::Values(
        StickCase{"PushedRightStepsRightOnce",
                  {{{stick(1, X, 9000), stick(1, X, 20000)}, "r"}, {{stick(1, X, FAR_OUT)}, ""}, {{stick(1, X, FAR_OUT)}, ""}}},
        StickCase{"YGrowsDownward", {{{stick(1, Y, -FAR_OUT)}, "u"}, {{stick(1, Y, 0)}, ""}, {{stick(1, Y, FAR_OUT)}, "d"}}},
        StickCase{"InsideTheDeadZoneNothing",
                  {{{stick(1, X, GamepadInput::STICK_STEP), stick(1, Y, -GamepadInput::STICK_STEP)}, ""}}},
        StickCase{"TheFurtherAxisDecides", {{{stick(1, X, -20000), stick(1, Y, FAR_OUT)}, "d"}}},
        StickCase{"HeldHalfwayBackDoesNotStepAgain",
                  {{{stick(1, X, FAR_OUT)}, "r"}, {{stick(1, X, HALF_BACK)}, ""}, {{stick(1, X, FAR_OUT)}, ""}}},
        StickCase{"BackAtRestItStepsAgain",
                  {{{stick(1, X, FAR_OUT)}, "r"}, {{stick(1, X, 0)}, ""}, {{stick(1, X, -FAR_OUT)}, "l"}}},
        StickCase{"TurnedWithoutComingBackNoSecondStep",
                  {{{stick(1, X, FAR_OUT)}, "r"}, {{stick(1, Y, -FAR_OUT), stick(1, X, 0)}, ""}}},
        StickCase{"EachPadHasItsOwnStick", {{{stick(1, X, FAR_OUT), stick(2, X, -FAR_OUT)}, "lr"}}},
        StickCase{"TheRightStickDoesNotWalk", {{{stick(1, SDL_CONTROLLER_AXIS_RIGHTX, FAR_OUT)}, ""}}},
        StickCase{"APadPluggedInAgainStartsAtRest",
                  {{{stick(1, X, FAR_OUT)}, "r"}, {{removed(1)}, ""}, {{stick(1, X, FAR_OUT)}, "r"}}}),
    [](const auto& row) { return row.param.name; });

}  // namespace
