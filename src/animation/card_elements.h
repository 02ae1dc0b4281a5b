#pragma once
// What the cards (the credits and a level's intro) do to their elements: alphas written, moved and
// read back, and the credits' swap of the game screen for the level-select screen under a full
// background.

#include "engine/handle.h"

#include <string_view>

namespace engine {
class Component;
class SceneObject;
class Sprite;
class UiAlpha;
}  // namespace engine

namespace animation {

// Writes the alpha and returns what the element holds afterwards; an element the scene left out
// reads as the value written, so the sequence still moves on.
float writeAlpha(const engine::Handle<engine::UiAlpha>& element, float alpha);
// A sprite's alpha alone changes; its red, green and blue stay.
float writeAlpha(const engine::Handle<engine::Sprite>& sprite, float alpha);
// Moves the alpha by `change`, unclamped: one frame past a fade's duration leaves it a little
// beyond 0 or 1. An element the scene left out is passed over.
void addAlpha(const engine::Handle<engine::UiAlpha>& element, float change);
void addAlpha(const engine::Handle<engine::Sprite>& sprite, float change);

struct CreditsScreens {
    const engine::Handle<engine::Sprite>& gameBlock;
    const engine::Handle<engine::Sprite>& levelBlock;
    const engine::Handle<engine::SceneObject>& gamePanel;
    const engine::Handle<engine::SceneObject>& levelPanel;
};

// The game cover goes opaque, the character is put back to sleep, the game screen goes, the
// level-select cover clears and the level-select screen comes, in this order.
void swapGameForLevelSelect(const engine::Component& sender, const CreditsScreens& screens);

}  // namespace animation
