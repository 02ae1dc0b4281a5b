#pragma once
// What the way back one screen needs of the game: leaving the game screen for the level list also
// takes the board and its intro card away, which only the game controller holds together.

namespace screens {

class GameScreenExit {
public:
    virtual ~GameScreenExit() = default;

    virtual void goLevelPanel() = 0;

protected:
    GameScreenExit() = default;
    GameScreenExit(const GameScreenExit&) = default;
    GameScreenExit& operator=(const GameScreenExit&) = default;
};

}  // namespace screens
