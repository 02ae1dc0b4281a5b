#pragma once
// The pictures the interface can show, by what they show. The scene names a picture; the front end
// draws each from shapes in code (no image files), and its table of looks covers every value here.

#include <cstdint>

namespace engine {

enum class Picture : std::uint8_t {
    // A flat fill in the element's colour.
    None,
    // The starry night: behind the screens, behind the intro card and the ending's credits, and
    // the game's icon on a rounded square.
    NightSky,
    IntroBackground,
    CreditsBackground,
    AppIcon,
    // Plain dark fills: the screens' covers, the shade over a lost level, and the one over a paused
    // level or under a question.
    Cover,
    GameOverShade,
    PauseShade,
    // Plates under words and controls.
    HintPanel,
    GameOverTextPanel,
    AudioPanel,
    PausePanel,
    QuitPanel,
    IntroCard,
    CreditsCard,
    // Controls.
    PlayButton,
    GoLevelButton,
    StoreButton,
    CreditsButton,
    RestartButton,
    UndoButton,
    LevelsButton,
    BackButton,
    HintButton,
    LevelButton,
    AudioButton,
    AudioSwitch,
    EditorButton,
    RedoButton,
    KeepButton,
    // A cell of the editor's board and an entry of its palette: a flat square in its kind's colour.
    EditorCell,
    PauseButton,
    // A control whose words say what it does.
    WordsButton,
    // Symbols on controls and on their own.
    MusicOn,
    MusicOff,
    SoundOn,
    SoundOff,
    Hand,
    Arrow,
    LevelTutorial,
    LevelStar,
    Moon,
    Stars,
    Logo,
    Bear,
    BearEye,
    // The sleeper from asleep (0) to awake (SLEEPER_POSES - 1), in order.
    Sleeper0,
    Sleeper1,
    Sleeper2,
    Sleeper3,
    Sleeper4,
    Sleeper5,
    Sleeper6,
    Sleeper7,
};

inline constexpr int SLEEPER_POSES = 8;
static_assert(static_cast<int>(Picture::Sleeper7) - static_cast<int>(Picture::Sleeper0) + 1 == SLEEPER_POSES);

// The sleeper's picture in pose `pose`, the last pose for any beyond it.
constexpr Picture sleeperPicture(int pose) {
    const int clamped = pose < 0 ? 0 : (pose >= SLEEPER_POSES ? SLEEPER_POSES - 1 : pose);
    return static_cast<Picture>(static_cast<int>(Picture::Sleeper0) + clamped);
}

}  // namespace engine
