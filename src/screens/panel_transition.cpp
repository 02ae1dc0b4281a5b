/*
 * Runs five kinds of fade, each switched on by its own flag. A start method loads durations,
 * remaining times and alphas and raises the flag; update then calls the matching step every frame
 * until that step clears it. The steps share the level and game timers, alphas and covers, so
 * starting one kind overwrites the values of another that still uses them.
 */
#include "screens/panel_transition.h"

#include "audio/audio_messages.h"
#include "board/board_messages.h"
#include "engine/object_handles.h"
#include "engine/scene_object.h"
#include "engine/ui.h"
#include "rules/rules_messages.h"
#include "screens/screens_messages.h"

#include <string_view>

namespace screens {

namespace {

// The cover keeps its own red, green and blue; only how much it hides changes. Not clamped: the
// phase that follows decides by time or by the alpha field, not by what the sprite shows.
void setCoverAlpha(const engine::Handle<engine::Sprite>& cover, float alpha) {
    if (auto* sprite = cover.get()) {
        sprite->setAlpha(alpha);
    }
}

}  // namespace

// anyAnimation is taken before the steps run, so it stays true through the frame in which a step
// clears its flag, and a transition started after this call shows in it only from the next update.
// It leaves out game-to-game and finish, which anyTransitionPlaying counts. The flags are tested
// one by one, not as alternatives, so two kinds under way both advance in the same frame.
void PanelTransition::update(float dt) {
    anyAnimation = lobbyToLevel || levelToGame || gameToLevel;
    if (lobbyToLevel) {
        lobbyToLevelStep(dt);
    }
    if (levelToGame) {
        levelToGameStep(dt);
    }
    if (gameToLevel) {
        gameToLevelStep(dt);
    }
    if (gameToGame) {
        gameToGameStep(dt);
    }
    if (gameFinish) {
        gameFinishStep(dt);
    }
}

// Reads the flags themselves, so the answer is right from the moment a start method returns, with
// no update in between.
bool PanelTransition::anyTransitionPlaying() const {
    return lobbyToLevel || levelToGame || gameToLevel || gameToGame || gameFinish;
}

void PanelTransition::uncoverLobby() {
    lobbyAlpha = 0.0f;
    setCoverAlpha(lobbyBlockObject, lobbyAlpha);
}

void PanelTransition::uncoverLevel() {
    levelAlpha = 0.0f;
    setCoverAlpha(levelBlockObject, levelAlpha);
}

void PanelTransition::uncoverGame() {
    gameAlpha = 0.0f;
    setCoverAlpha(gameBlockObject, gameAlpha);
}

// gameToLevelStep switches the game panel off at the swap, so a panel still active means that the
// screens have not changed yet. Until then only the game cover and the timers have moved, and
// clearing that cover is enough to undo the transition.
bool PanelTransition::cancelGameToLevel() {
    if (!gameToLevel || !isActive(gamePanel)) {
        return false;
    }
    gameToLevel = false;
    gameToLevelDelay = 0.0f;
    // The same sum as in update without gameToLevel, so a reader in this frame does not see the
    // cancelled return as still playing.
    anyAnimation = lobbyToLevel || levelToGame;
    uncoverGame();
    return true;
}

// Both halves are timed up front, but the level's time starts to fall only when the lobby's has
// run out. The alphas are the starting points: lobby cover clear, level cover full.
void PanelTransition::lobbyToLevelAnimation(float lobbyAnimationDurationValue, float levelAnimationDurationValue) {
    lobbyAnimationDuration = lobbyAnimationDurationValue;
    lobbyTimeRemaining = lobbyAnimationDurationValue;
    levelAnimationDuration = levelAnimationDurationValue;
    levelTimeRemaining = levelAnimationDurationValue;
    lobbyToLevel = true;
    lobbyAlpha = 0.0f;
    levelAlpha = 1.0f;
}

// The platform is hidden at once, before the cover has risen, and levelToGameStep shows it again
// together with the game panel.
void PanelTransition::levelToGameAnimation(float levelAnimationDurationValue, float gameAnimationDurationValue) {
    levelToGame = true;
    setActive(platform, false);
    levelAnimationDuration = levelAnimationDurationValue;
    levelTimeRemaining = levelAnimationDurationValue;
    gameAnimationDuration = gameAnimationDurationValue;
    gameTimeRemaining = gameAnimationDurationValue;
    levelAlpha = 0.0f;
    gameAlpha = 1.0f;
}

// Clears the game cover directly, as an earlier fade may have left it full. The alpha field is not
// touched; each start method that fades the game cover through it sets it afresh.
void PanelTransition::levelToGameWithoutAnimation() {
    setActive(gamePanel, true);
    setActive(levelObject, false);
    setCoverAlpha(gameBlockObject, 0.0f);
}

void PanelTransition::gameToLevelAnimation(float gameAnimationDurationValue, float levelAnimationDurationValue,
                                           float delay) {
    // The crush and the fall can both ask; the running transition keeps its own timing.
    if (gameToLevel) {
        return;
    }
    // The delay is spent before either timer moves, so the whole transition lasts delay + game
    // duration + level duration, and a few frames.
    gameToLevelDelay = delay;
    levelAnimationDuration = levelAnimationDurationValue;
    levelTimeRemaining = levelAnimationDurationValue;
    gameAnimationDuration = gameAnimationDurationValue;
    gameTimeRemaining = gameAnimationDurationValue;
    gameToLevel = true;
    levelAlpha = 1.0f;
    gameAlpha = 0.0f;
}

void PanelTransition::gameToGameAnimation(float gameAnimationDurationValue) {
    gameAnimationDuration = gameAnimationDurationValue;
    gameTimeRemaining = gameAnimationDurationValue;
    gameAlpha = 0.0f;
    gameToGame = true;
    gameToGameReverse = false;
}

// Uses the game cover but an alpha of its own, and a fixed second for each half.
void PanelTransition::gameFinishAnimation() {
    gameFinishAlpha = 0.0f;
    gameFinish = true;
    gameFinishAnimationDuration = 1.0f;
    gameFinishTimeRemaining = 1.0f;
    gameFinishReverse = false;
}

// The time is tested before it is lowered, so each end comes one frame after the time ran out.
void PanelTransition::lobbyToLevelStep(float dt) {
    if (lobbyTimeRemaining > 0.0f) {
        lobbyAlpha += dt / lobbyAnimationDuration;
        setCoverAlpha(lobbyBlockObject, lobbyAlpha);
        lobbyTimeRemaining -= dt;
        return;
    }
    levelAlpha -= dt / levelAnimationDuration;
    setCoverAlpha(levelBlockObject, levelAlpha);
    if (levelTimeRemaining <= 0.0f) {
        lobbyToLevel = false;
        send(audio::AUDIO_BUTTON_ACTIVATE_MESSAGE);
    }
    if (isActive(lobbyObject)) {
        setActive(lobbyObject, false);
    }
    // The alpha was already lowered once in this frame, so it goes back to 1 to let the fade start
    // full. With a duration of 1 and dt 0.25 the next frames give 0.75, 0.5, 0.25 and 0, and the
    // flag falls in the frame that reaches 0. Later frames find the level active and skip this.
    if (!isActive(levelObject)) {
        setActive(levelObject, true);
        levelAlpha = 1.0f;
        send(LEVEL_SCROLL_RIGHT_MESSAGE);
    }
    levelTimeRemaining -= dt;
}

void PanelTransition::levelToGameStep(float dt) {
    if (levelTimeRemaining > 0.0f) {
        levelAlpha += dt / levelAnimationDuration;
        setCoverAlpha(levelBlockObject, levelAlpha);
        levelTimeRemaining -= dt;
        // Runs once, in the last frame of the level's fade, since the next frame takes the other
        // branch. The message is thus out a frame before the game panel can appear.
        if (levelTimeRemaining <= 0.0f) {
            send(rules::HIDE_GAME_OVER_TEXT_MESSAGE);
        }
        return;
    }
    gameAlpha -= dt / gameAnimationDuration;
    setCoverAlpha(gameBlockObject, gameAlpha);
    if (gameTimeRemaining <= 0.0f) {
        levelToGame = false;
        send(board::UNLOCK_PLAYER_FOR_INTRO_ANIMATION_MESSAGE);
    }
    if (isActive(levelObject)) {
        setActive(levelObject, false);
        send(audio::PLAY_RANDOM_MUSIC_MESSAGE);
    }
    if (!isActive(gamePanel)) {
        setActive(gamePanel, true);
        setActive(platform, true);
        gameAlpha = 1.0f;
    }
    gameTimeRemaining -= dt;
}

void PanelTransition::gameToLevelStep(float dt) {
    // The frame that uses up the delay also returns, so the cover begins to rise on the following
    // frame.
    if (gameToLevelDelay > 0.0f) {
        gameToLevelDelay -= dt;
        return;
    }
    if (gameTimeRemaining > 0.0f) {
        gameAlpha += dt / gameAnimationDuration;
        setCoverAlpha(gameBlockObject, gameAlpha);
        gameTimeRemaining -= dt;
        return;
    }
    levelAlpha -= dt / levelAnimationDuration;
    setCoverAlpha(levelBlockObject, levelAlpha);
    if (levelTimeRemaining <= 0.0f) {
        gameToLevel = false;
    }
    // True only in the first frame after the cover has risen. The clear message goes out before
    // the platform is switched off below.
    if (isActive(gamePanel)) {
        setActive(gamePanel, false);
        send(board::CLEAR_PLATFORM_MESSAGE);
        send(audio::PLAY_GIRIS_MUSIC_MESSAGE);
    }
    if (!isActive(levelObject)) {
        setActive(platform, false);
        setActive(gameOverObject, false);
        setActive(levelObject, true);
        levelAlpha = 1.0f;
        send(LEVEL_SCROLL_RIGHT_MESSAGE);
        send(SET_KIRA_WAKEUP_FIRST_MESSAGE);
    }
    levelTimeRemaining -= dt;
}

// The halves end by the alpha, not by time: the next level is built while the cover is full.
void PanelTransition::gameToGameStep(float dt) {
    if (!gameToGameReverse) {
        gameAlpha += dt / gameAnimationDuration;
        setCoverAlpha(gameBlockObject, gameAlpha);
        // The overshoot is cut so that the way down starts from exactly 1. With a duration of 0.5
        // and dt 0.2 the alpha runs 0.4, 0.8, 1.2 cut to 1, then 0.6, 0.2 and -0.2, which ends it.
        if (gameAlpha >= 1.0f) {
            gameAlpha = 1.0f;
            gameToGameReverse = true;
            send(SELECT_LAST_LEVEL_MESSAGE);
            setActive(platform, true);
            send(audio::PLAY_RANDOM_MUSIC_MESSAGE);
        }
        return;
    }
    gameAlpha -= dt / gameAnimationDuration;
    setCoverAlpha(gameBlockObject, gameAlpha);
    if (gameAlpha <= 0.0f) {
        gameToGame = false;
        send(UNLOCK_PLAYER_FOR_NO_INTRO_ANIMATION_MESSAGE);
    }
}

void PanelTransition::gameFinishStep(float dt) {
    gameFinishTimeRemaining -= dt;
    if (!gameFinishReverse) {
        gameFinishAlpha += dt / gameFinishAnimationDuration;
        setCoverAlpha(gameBlockObject, gameFinishAlpha);
        // The same turn at full cover as in gameToGameStep, but here the platform goes away and
        // stays away while the cover falls. The wake-up message waits until the cover is clear.
        if (gameFinishAlpha >= 1.0f) {
            gameFinishAlpha = 1.0f;
            gameFinishReverse = true;
            setActive(platform, false);
        }
        return;
    }
    gameFinishAlpha -= dt / gameFinishAnimationDuration;
    setCoverAlpha(gameBlockObject, gameFinishAlpha);
    if (gameFinishAlpha <= 0.0f) {
        gameFinish = false;
        send(START_KIRA_WAKEUP_ANIMATION_MESSAGE);
    }
}

}  // namespace screens
