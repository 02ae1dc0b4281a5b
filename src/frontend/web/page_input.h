#pragma once
// Turns the page's touches, mouse and keys into the engine's input snapshot: the first finger down
// (or the mouse's main button) is the primary button, in framebuffer pixels with y growing upward;
// arrow keys and select without key repeat. The first touch, click or key lets the sound start.

#include "frontend/pointer_input.h"

#include "engine/input.h"

#include <glm/vec2.hpp>

#include <functional>
#include <optional>
#include <string>

namespace frontend::web {

class PageInput final {
public:
    // Listens on the canvas named by the CSS selector and, for keys, on the window.
    PageInput(std::string canvas, std::function<void()> onEscape);
    ~PageInput();
    PageInput(const PageInput&) = delete;
    PageInput& operator=(const PageInput&) = delete;

    // Framebuffer pixels per CSS pixel, and the framebuffer's height.
    void setScreen(float pixelRatio, float pixelHeight);
    // This frame's input; the next frame starts empty.
    engine::InputSnapshot takeSnapshot();
    const PointerState& pointer() const { return input_.pointer(); }

    // For the page's event callbacks.
    void fingerDown(long finger, glm::vec2 css);
    void fingerMoved(long finger, glm::vec2 css);
    void fingerUp(long finger, glm::vec2 css);
    void mouseDown(glm::vec2 css);
    void mouseMoved(glm::vec2 css);
    void mouseUp(glm::vec2 css);
    // True when the key is the game's.
    bool keyDown(const std::string& key, bool repeat);
    // The page went out of sight: the next frame tells the game.
    void sightLost();

private:
    glm::vec2 fromPage(glm::vec2 css) const;
    // Sets the callbacks to this input, or takes them away for nullptr.
    void listen(PageInput* input);

    std::string canvas_;
    std::function<void()> onEscape_;
    float pixelRatio_ = 1.0f;
    float pixelHeight_ = 1.0f;
    PointerInput input_;
    // The finger acting as the primary button while it is down.
    std::optional<long> finger_;
    bool mouseHeld_ = false;
};

}  // namespace frontend::web
