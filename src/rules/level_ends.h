#pragma once
// What the rules need of the game around them when a level ends: the progress to compare the won
// level with, and the ways off the game screen. The game controller answers; the rules never see it.

#include <cstdint>

namespace rules {

class LevelEnds {
public:
    virtual ~LevelEnds() = default;

    // Levels completed in order, and the number of level files.
    virtual std::int32_t lastLevel() const = 0;
    virtual std::int32_t numberOfLevels() const = 0;
    // The newest open level, not the last, was won: the level after it opens and the progress
    // store keeps it.
    virtual void levelCompleted(std::int32_t level) = 0;
    virtual void setLevelBackground() = 0;
    virtual void goGameToGame() = 0;
    virtual void goGameToLevel(float delay) = 0;
    virtual void goGameFinish() = 0;

protected:
    LevelEnds() = default;
    LevelEnds(const LevelEnds&) = default;
    LevelEnds& operator=(const LevelEnds&) = default;
};

}  // namespace rules
