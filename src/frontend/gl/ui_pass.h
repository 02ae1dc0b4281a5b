#pragma once
// Draws what lies in front of the 3D world: the cover sprites, then every canvas of the interface
// laid out over the whole screen, its pictures from shapes and its texts from the text cache.

#include "frontend/gl/draw_list.h"
#include "frontend/gl/draw_stats.h"
#include "frontend/gl/figure_masks.h"
#include "frontend/gl/framebuffer_scope.h"
#include "frontend/gl/gl_profile.h"
#include "frontend/gl/picture_library.h"
#include "frontend/gl/shader_program.h"
#include "frontend/gl/text_cache.h"
#include "frontend/gl/ui_quad_values.h"

#include <glm/vec2.hpp>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Log;
class SceneObject;
struct Color;
}  // namespace engine

namespace frontend::gl {

struct UiFrame {
    // Screen pixels per user-interface unit.
    float scale = 1.0f;
    glm::vec2 viewport{0.0f};
    // The button held down under the pointer: drawn pressed. Valid for this frame only.
    const engine::SceneObject* pressedButton = nullptr;
    // What the pass draws into, handed back after a figure's mask is drawn.
    DrawTarget target;
};

class UiPass final {
public:
    // Nothing, with `error` set, when the programs of texts and shapes do not build.
    static std::unique_ptr<UiPass> create(GlProfile profile, TextCache& texts, engine::Log& log, std::string& error);
    UiPass(GlProfile profile, TextCache& texts, engine::Log& log);

    void drawSprites(const DrawList& list, const UiFrame& frame, DrawStats& stats);
    // Whether the canvases behind the world paint every pixel opaquely (as laid out last frame), so
    // that nothing drawn before them would show.
    bool backdropCoversScreen(const DrawList& list, const UiFrame& frame) const;
    // Of the canvases behind the world, laid out, only the opaque pictures over the whole screen,
    // without their stars: what a screen shows while its programs are made ready. False when none
    // covers the screen.
    bool drawBackdrop(const DrawList& list, const UiFrame& frame, DrawStats& stats);
    // The canvases behind the world (drawn before the board), or the ones in front of it.
    void drawCanvases(const DrawList& list, const UiFrame& frame, DrawStats& stats, bool behindWorld);
    // Ends a frame: lets go of the figures' masks it did not show.
    void endFrame();

    struct Vertex {
        float position[2] = {};
        // From the rectangle's centre, and the rectangle's half size, in pixels.
        float local[2] = {};
        float half[2] = {};
        float color[4] = {};
        // What the quad's program reads besides (see ui_quad_values.h).
        QuadValues values;
    };

    // A pixel rectangle drawing is kept inside.
    struct Clip {
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
    };

private:
    struct Look {
        float alpha = 1.0f;
        float brightness = 1.0f;
        float saturation = 1.0f;
    };

    // `scrollView`: the innermost scroll view the object stands in (its own rectangle, in pixels),
    // or nullptr.
    void drawObject(engine::SceneObject& object, Look look, const Clip& clip, const Clip* scrollView,
                    const UiFrame& frame, DrawStats& stats);
    void addPicture(engine::Picture picture, const engine::Color& tint, glm::vec2 origin, glm::vec2 size,
                    const Look& look, DrawStats& stats, bool withStars = true);
    // A ring round a picture's outline: the control the keys or a gamepad have chosen.
    void addFocusRing(engine::Picture picture, glm::vec2 origin, glm::vec2 size, float width, const Look& look,
                      DrawStats& stats);
    // A text placed in a rectangle as its alignment says, with a soft shadow when it is light.
    void addText(const TextRequest& request, const engine::Color& tint, glm::vec2 origin, glm::vec2 size,
                 const Look& look, DrawStats& stats);
    // A figure coloured from its mask, the mask drawn first where none is kept for its place.
    void addFigure(const Outline& figure, glm::vec2 origin, glm::vec2 size, const float color[4], DrawStats& stats);
    // Draws the mask of a figure over the screen pixels from `low` to `high`; false when the
    // figures' program cannot be built.
    bool drawMask(const Outline& figure, const FigurePlace& place, glm::ivec2 low, glm::ivec2 high, DrawStats& stats);
    // The stars of a starry picture, each a small quad of its own.
    void addStars(glm::vec2 origin, glm::vec2 size, const Outline& picture, float alpha, DrawStats& stats);
    // A texture's pixels keep to the quad; a shape gets a pixel of room for its smoothed edge.
    void addQuad(glm::vec2 origin, glm::vec2 size, const float color[4], const QuadValues& values, bool textured);
    // A quad over the pixels from `low` to `high` of a picture centred at `centre`, measured from
    // that centre. A textured quad's pixels find their texels from where they lie in it, without
    // texture coordinates.
    void addVertices(glm::vec2 centre, glm::vec2 half, glm::vec2 low, glm::vec2 high, const float color[4],
                     const QuadValues& values);
    // False when the program cannot be built (said once in the log): what it draws is left out.
    bool useProgram(int program, DrawStats& stats);
    void useTexture(GLuint texture, DrawStats& stats);
    void useClip(const Clip& clip, DrawStats& stats);
    void flush(DrawStats& stats);
    void begin(const UiFrame& frame);

    static constexpr int NO_PROGRAM = -1;

    engine::Log& log_;
    // One for each kind of picture (see ui_shaders.h).
    std::vector<LazyProgram> programs_;
    int currentProgram_ = NO_PROGRAM;
    glm::vec2 viewport_{0.0f};
    TextCache& texts_;
    GlVertexArray vertexArray_;
    GlBuffer vertexBuffer_;
    std::vector<Vertex> vertices_;
    FigureMasks masks_;
    GLuint boundTexture_ = 0;
    // The scissor in force; the whole screen, with the test off, at the start of a pass.
    Clip clip_;
    // The frame's target, and whether the pass has turned the scissor test on in it.
    DrawTarget target_;
};

}  // namespace frontend::gl
