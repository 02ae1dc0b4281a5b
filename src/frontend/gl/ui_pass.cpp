/*
 * Draws the interface by walking each canvas's objects and turning pictures, sprites and texts
 * into quads in screen pixels, y upwards. Quads gather in one vertex list, which is sent as a
 * single draw call when the program, texture or clip has to change, so painting order is kept.
 * begin() must come before anything is added, and each drawing method flushes at its end. Figures
 * are first drawn into masks that later draws read as textures.
 */
#include "frontend/gl/ui_pass.h"

#include "frontend/gl/canvas_layout.h"
#include "frontend/gl/framebuffer_scope.h"
#include "frontend/gl/picture_library.h"
#include "frontend/gl/star_sprites.h"
#include "frontend/gl/text_raster.h"
#include "frontend/gl/ui_shaders.h"

#include "engine/log.h"
#include "engine/scene_object.h"
#include "engine/ui.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>

namespace frontend::gl {

namespace {

// Pixels right and down of light text where its shadow falls (within the text bitmap's border).
constexpr glm::vec2 TEXT_SHADOW_OFFSET{1.0f, 2.0f};
constexpr float TEXT_SHADOW_STRENGTH = 0.55f;

// The logo's letters fill this share of its height.
constexpr float WORD_MARK_HEIGHT_SHARE = 0.62f;

// The ring round the control the keys or a gamepad have chosen: moonlight, in user-interface units.
constexpr engine::Color FOCUS_RING_COLOR{0.95f, 0.93f, 0.84f, 0.95f};
constexpr float FOCUS_RING_WIDTH = 7.0f;

// The pressed look of a button and the look of one that cannot be clicked now.
constexpr float PRESSED_BRIGHTNESS = 0.78f;
// Both factors multiply into the look that a button's children inherit, so its label greys and
// fades along with its picture.
constexpr float INACTIVE_SATURATION = 0.35f;
constexpr float INACTIVE_ALPHA = 0.55f;

// While a buffer is bound to GL_ARRAY_BUFFER, glVertexAttribPointer reads its pointer argument as
// a byte offset into that buffer.
const void* byteOffset(std::size_t offset) { return reinterpret_cast<const void*>(offset); }

void attribute(GLuint location, GLint size, std::size_t offset) {
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location, size, GL_FLOAT, GL_FALSE, sizeof(UiPass::Vertex), byteOffset(offset));
}

void lookedColor(const engine::Color& color, float alpha, float brightness, float saturation, float out[4]) {
    const float grey = color.r * 0.3f + color.g * 0.59f + color.b * 0.11f;
    out[0] = (grey + (color.r - grey) * saturation) * brightness;
    out[1] = (grey + (color.g - grey) * saturation) * brightness;
    out[2] = (grey + (color.b - grey) * saturation) * brightness;
    // A fade may overshoot; what shows stays between clear and opaque.
    out[3] = std::clamp(color.a, 0.0f, 1.0f) * alpha;
}

UiPass::Clip intersect(const UiPass::Clip& a, const UiPass::Clip& b) {
    const int left = std::max(a.x, b.x);
    const int bottom = std::max(a.y, b.y);
    const int right = std::min(a.x + a.width, b.x + b.width);
    const int top = std::min(a.y + a.height, b.y + b.height);
    // Clips that do not meet give an empty rectangle; glScissor refuses a negative width or
    // height.
    return {left, bottom, std::max(0, right - left), std::max(0, top - bottom)};
}

// Of what a scroll view shows, only what lies within one view's width and height of it is drawn:
// what is about to scroll in is ready, and a list of ten thousand levels costs what a few screens
// of it do. What overhangs its own rectangle by more than a view is left out with it.
bool outOfReach(glm::vec2 origin, glm::vec2 size, const UiPass::Clip& view) {
    const auto x = static_cast<float>(view.x);
    const auto y = static_cast<float>(view.y);
    const auto width = static_cast<float>(view.width);
    const auto height = static_cast<float>(view.height);
    // For a view at x 100 and 200 wide, what ends left of -100 or starts right of 500 is dropped.
    return origin.x + size.x < x - width || origin.x > x + 2.0f * width || origin.y + size.y < y - height ||
           origin.y > y + 2.0f * height;
}

bool sameClip(const UiPass::Clip& a, const UiPass::Clip& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

}  // namespace

std::unique_ptr<UiPass> UiPass::create(GlProfile profile, TextCache& texts, engine::Log& log, std::string& error) {
    auto pass = std::make_unique<UiPass>(profile, texts, log);
    // Texts and plain shapes are on every screen: a driver that cannot build them fails here. The
    // others are built when first drawn, each holding a megabyte or two of the driver's memory.
    for (const int kind : {UI_TEXT_PROGRAM, UI_SHAPE_PROGRAM}) {
        if (!pass->programs_[static_cast<std::size_t>(kind)].build(error)) {
            return nullptr;
        }
    }
    return pass;
}

UiPass::UiPass(GlProfile profile, TextCache& texts, engine::Log& log)
    : log_(log),
      texts_(texts),
      vertexArray_(makeVertexArray()),
      vertexBuffer_(makeBuffer()) {
    // Added in order of their numbers, since a program's number is its index in programs_.
    for (int program = 0; program < UI_PROGRAM_COUNT; ++program) {
        programs_.emplace_back(profile, "interface " + std::to_string(program), uiVertexShader(program),
                               uiFragmentShader(program));
    }
    // The vertex array records this layout together with the buffer it reads, so begin() only has
    // to bind it. The locations must agree with the inputs of the vertex shaders.
    glBindVertexArray(vertexArray_.get());
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_.get());
    attribute(0, 2, offsetof(Vertex, position));
    attribute(1, 2, offsetof(Vertex, local));
    attribute(2, 2, offsetof(Vertex, half));
    attribute(3, 4, offsetof(Vertex, color));
    attribute(4, 4, offsetof(Vertex, values) + offsetof(QuadValues, shape));
    attribute(5, 4, offsetof(Vertex, values) + offsetof(QuadValues, extra));
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

void UiPass::begin(const UiFrame& frame) {
    viewport_ = frame.viewport;
    target_ = frame.target;
    // drawMask hands target_ to its framebuffer scope, so this flag has to follow the scissor
    // test: off here, on from the first useClip that changes the clip.
    target_.scissored = false;
    // Other passes may have changed the program since, so the first useProgram must set everything
    // again.
    currentProgram_ = NO_PROGRAM;
    glActiveTexture(GL_TEXTURE0);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that coverage adds up: 0.5 drawn over 0.5 leaves 0.75, where
    // the colour factors would leave 0.5.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glBindVertexArray(vertexArray_.get());
    // Bound separately because a vertex array does not remember the GL_ARRAY_BUFFER binding, and
    // flush() uploads to whatever is bound there.
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_.get());
    vertices_.clear();
    boundTexture_ = 0;
    clip_ = {0, 0, static_cast<int>(frame.viewport.x), static_cast<int>(frame.viewport.y)};
    glDisable(GL_SCISSOR_TEST);
}

// Each sprite here fills the whole viewport, in list order. They share one program and use no
// texture, so they go out together in the flush at the end.
void UiPass::drawSprites(const DrawList& list, const UiFrame& frame, DrawStats& stats) {
    if (list.sprites.empty()) {
        return;
    }
    begin(frame);
    for (const SpriteItem& sprite : list.sprites) {
        const PictureStyle style = pictureStyle(sprite.picture);
        Outline cover;
        cover.shading = style.shading;
        float color[4] = {};
        lookedColor(sprite.color, 1.0f, 1.0f, 1.0f, color);
        if (useProgram(UI_SHAPE_PROGRAM, stats)) {
            addQuad(glm::vec2(0.0f), frame.viewport, color, shapeValues(cover), false);
        }
    }
    flush(stats);
    glBindVertexArray(0);
}

bool UiPass::backdropCoversScreen(const DrawList& list, const UiFrame& frame) const {
    // frame.scale is pixels per interface unit: 1920 pixels at a scale of 1.5 make a canvas 1280
    // units wide.
    const glm::vec2 canvasSize = frame.viewport / frame.scale;
    return std::any_of(list.canvases.begin(), list.canvases.end(), [canvasSize](const engine::SceneObject* canvas) {
        return behindTheWorld(*canvas) && canvasCovered(*canvas, canvasSize);
    });
}

// Lays out the canvases behind the world and collects their covering pictures, then draws just
// those, without stars. Layout comes first because the drawing reads the laid out rectangles. The
// result tells whether a picture was found.
bool UiPass::drawBackdrop(const DrawList& list, const UiFrame& frame, DrawStats& stats) {
    begin(frame);
    const glm::vec2 canvasSize = frame.viewport / frame.scale;
    std::vector<const engine::SceneObject*> pictures;
    for (engine::SceneObject* canvas : list.canvases) {
        if (behindTheWorld(*canvas)) {
            layOutCanvas(*canvas, canvasSize);
            findCovers(*canvas, canvasSize, pictures);
        }
    }
    for (const engine::SceneObject* picture : pictures) {
        // Both components are read without a check, so findCovers must list only objects that have
        // them.
        const auto* image = picture->getComponent<engine::UiImage>();
        const auto* rect = picture->getComponent<engine::UiRect>();
        addPicture(image->picture, image->color, rect->laidOutOrigin * frame.scale, rect->laidOutSize * frame.scale,
                   Look{}, stats, false);
    }
    flush(stats);
    glBindVertexArray(0);
    return !pictures.empty();
}

void UiPass::drawCanvases(const DrawList& list, const UiFrame& frame, DrawStats& stats, bool behindWorld) {
    const auto onThisSide = [behindWorld](const engine::SceneObject* canvas) {
        return behindTheWorld(*canvas) == behindWorld;
    };
    // Leaves before begin() when no canvas is on this side, so the GL state stays untouched.
    if (std::none_of(list.canvases.begin(), list.canvases.end(), onThisSide)) {
        return;
    }
    begin(frame);
    const glm::vec2 canvasSize = frame.viewport / frame.scale;
    // A copy, because useClip overwrites clip_ during the walk and each canvas has to start from
    // the whole screen.
    const Clip screen = clip_;
    for (engine::SceneObject* canvas : list.canvases) {
        if (!onThisSide(canvas)) {
            continue;
        }
        layOutCanvas(*canvas, canvasSize);
        drawObject(*canvas, Look{}, screen, nullptr, frame, stats);
    }
    flush(stats);
    // Otherwise the last clip would go on cutting whatever is drawn next.
    glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(0);
}

// Draws an object, then its children over it. Look is taken by value, so fades and button states
// reach the children but not the siblings. An early return leaves out the whole subtree.
void UiPass::drawObject(engine::SceneObject& object, Look look, const Clip& clip, const Clip* scrollView,
                        const UiFrame& frame, DrawStats& stats) {
    if (!object.activeSelf()) {
        return;
    }
    if (const auto* fade = object.getComponent<engine::UiAlpha>(); fade != nullptr && fade->enabled()) {
        // Fades multiply down the tree: 0.5 inside 0.5 shows at 0.25.
        look.alpha *= std::clamp(fade->alpha, 0.0f, 1.0f);
    }
    if (look.alpha <= 0.0f) {
        return;
    }
    bool focused = false;
    if (const auto* button = object.getComponent<engine::Button>(); button != nullptr) {
        focused = button->focused && button->clickable && button->enabled();
        if (!button->clickable || !button->enabled()) {
            look.saturation *= INACTIVE_SATURATION;
            look.alpha *= INACTIVE_ALPHA;
        } else if (&object == frame.pressedButton) {
            look.brightness *= PRESSED_BRIGHTNESS;
        }
    }
    const auto* rect = object.getComponent<engine::UiRect>();
    Clip inner = clip;
    const Clip* innerView = scrollView;
    // Declared out here because innerView may point to it until the children below have been
    // drawn.
    Clip view;
    if (rect != nullptr) {
        const glm::vec2 origin = rect->laidOutOrigin * frame.scale;
        const glm::vec2 size = rect->laidOutSize * frame.scale;
        if (scrollView != nullptr && outOfReach(origin, size, *scrollView)) {
            return;
        }
        // Set again for each object with a rectangle, since an earlier sibling's children may have
        // left a narrower clip behind.
        useClip(clip, stats);
        if (const auto* image = object.getComponent<engine::UiImage>(); image != nullptr && image->enabled()) {
            if (focused) {
                addFocusRing(image->picture, origin, size, FOCUS_RING_WIDTH * frame.scale, look, stats);
            }
            addPicture(image->picture, image->color, origin, size, look, stats);
        }
        // A sprite placed in the interface is drawn in its rectangle, in the interface's order.
        if (const auto* sprite = object.getComponent<engine::Sprite>(); sprite != nullptr && sprite->enabled()) {
            addPicture(sprite->picture, sprite->color, origin, size, look, stats);
        }
        if (const auto* text = object.getComponent<engine::UiText>(); text != nullptr && text->enabled()) {
            // Size and wrapping width are turned into screen pixels, so the text is rasterised at
            // the size it is shown. The width is rounded down to keep lines inside the rectangle.
            const TextRequest request{text->text, static_cast<int>(std::lround(text->fontSize * frame.scale)),
                                      text->wrap ? static_cast<int>(std::floor(size.x)) : 0, text->alignment};
            addText(request, text->color, origin, size, look, stats);
        }
        if (const auto* scroll = object.getComponent<engine::ScrollView>(); scroll != nullptr && scroll->enabled()) {
            view = {static_cast<int>(std::floor(origin.x)), static_cast<int>(std::floor(origin.y)),
                    static_cast<int>(std::ceil(size.x)), static_cast<int>(std::ceil(size.y))};
            // Cutting with the inherited clip keeps a nested scroll view inside the outer one.
            // Only children get the narrower clip; the object's own picture and text above were
            // drawn with the wider one.
            inner = intersect(clip, view);
            innerView = &view;
        }
    }
    for (std::size_t i = 0; i < object.childCount(); ++i) {
        drawObject(object.child(i), look, inner, innerView, frame, stats);
    }
}

void UiPass::addPicture(engine::Picture picture, const engine::Color& tint, glm::vec2 origin, glm::vec2 size,
                        const Look& look, DrawStats& stats, bool withStars) {
    const PictureStyle style = pictureStyle(picture);
    if (style.wordMark) {
        // The word mark is drawn as a text: a rectangle 100 pixels high gives letters of 62
        // pixels, centred in it.
        const TextRequest request{WORD_MARK_TEXT, static_cast<int>(std::lround(size.y * WORD_MARK_HEIGHT_SHARE)), 0,
                                  engine::TextAlignment::Center};
        addText(request, tint, origin, size, look, stats);
        return;
    }
    // A figure without a base has no corners; that place carries its pose.
    const Outline outline{style.base, style.base == PictureBase::None ? style.pose : style.corner, style.icon,
                          style.crossedOut, style.shading};
    float color[4] = {};
    lookedColor(tint, look.alpha, look.brightness, look.saturation, color);
    // Needs the final alpha, because the opaque program runs with blending off and would ignore
    // any transparency.
    const bool backdrop = uiOpaqueBackdrop(style, color[3], origin, size, viewport_);
    const int program = backdrop ? UI_OPAQUE_PROGRAM : uiProgramFor(style);
    if (program == UI_FIGURE_PROGRAM) {
        addFigure(outline, origin, size, color, stats);
    } else if (useProgram(program, stats)) {
        addQuad(origin, size, color, shapeValues(outline), false);
    }
    // Added after the picture, so that the stars lie on top of it.
    if (style.starry && withStars) {
        addStars(origin, size, outline, color[3], stats);
    }
}

// Draws a figure through a mask of its pixels: finds the screen pixels it reaches, takes the kept
// mask for this place or makes one, then draws a tinted quad that reads it. Tint and alpha are not
// part of the place, so a change of colour alone needs no new mask.
void UiPass::addFigure(const Outline& figure, glm::vec2 origin, glm::vec2 size, const float color[4],
                       DrawStats& stats) {
    if (color[3] <= 0.0f || size.x <= 0.0f || size.y <= 0.0f) {
        return;
    }
    const FigurePlace place{maskValues(figure).shape, size * 0.5f, origin + size * 0.5f};
    // The pixels the figure's quad (with a pixel of room for its smoothed edge) reaches on screen.
    const glm::ivec2 low = glm::max(glm::ivec2(glm::floor(place.centre - place.half - 1.0f)), glm::ivec2(0));
    // With a centre of 50.5 and a half size of 10, the pixels run from 39 to 62, a mask 23 wide,
    // before the viewport cuts it. A figure wholly off screen ends with high at or below low.
    const glm::ivec2 high =
        glm::min(glm::ivec2(glm::ceil(place.centre + place.half + 1.0f)), glm::ivec2(glm::ceil(viewport_)));
    if (high.x <= low.x || high.y <= low.y) {
        return;
    }
    const FigureMask* mask = masks_.find(place);
    if (mask == nullptr) {
        if (!drawMask(figure, place, low, high, stats)) {
            return;
        }
        mask = masks_.find(place);
    }
    // Has to follow drawMask, which switches to another program and forgets the current one.
    if (!useProgram(UI_PICTURE_PROGRAM, stats)) {
        return;
    }
    useTexture(mask->texture.get(), stats);
    // From the mask's top left corner to the figure's centre. The vertical part is measured down
    // from high.y because the mask's rows run from the top.
    const glm::vec2 maskReach(place.centre.x - static_cast<float>(low.x), static_cast<float>(high.y) - place.centre.y);
    addVertices(place.centre, place.half, glm::vec2(low) - place.centre, glm::vec2(high) - place.centre, color,
                maskedFigureValues(figure, maskReach));
}

bool UiPass::drawMask(const Outline& figure, const FigurePlace& place, glm::ivec2 low, glm::ivec2 high,
                      DrawStats& stats) {
    const ShaderProgram* program = programs_[static_cast<std::size_t>(UI_FIGURE_PROGRAM)].get(log_);
    if (program == nullptr) {
        return false;
    }
    // Quads still waiting belong to the screen, so they must go out before the framebuffer and
    // program change.
    flush(stats);
    const FigureMask& mask = masks_.make(place, low, high);
    // Not read while it is drawn.
    glBindTexture(GL_TEXTURE_2D, 0);
    const glm::ivec2 size = high - low;
    {
        const float clear[4] = {};
        const FramebufferScope target(masks_.framebuffer(), mask.texture.get(), size, clear, target_);
        // The mask must receive the program's values as they are, not mixed with the cleared ones.
        glDisable(GL_BLEND);
        program->use();
        // Set directly and not through useProgram, which would give the size of the screen instead
        // of the mask's.
        setUniform(program->uniform("uViewport"), glm::vec2(size));
        setUniform(program->uniform("uFigure"), static_cast<int>(figure.icon));
        // The figure's quad as it stands on screen, moved by whole pixels onto the mask and turned
        // upside down there, so that the mask's rows run from the top as a text's do and each of its
        // texels is worked out at the centre of the screen pixel that reads it.
        const float white[4] = {1.0f, 1.0f, 1.0f, 1.0f};
        addVertices(place.centre, place.half, -place.half - 1.0f, place.half + 1.0f, white, maskValues(figure));
        // The flush above emptied the list, so this moves only the figure's own six vertices. With
        // high.y at 62, a height of 50.5 becomes 11.5.
        for (Vertex& vertex : vertices_) {
            vertex.position[0] -= static_cast<float>(low.x);
            vertex.position[1] = static_cast<float>(high.y) - vertex.position[1];
        }
        // Must happen inside the block, while the mask is still the target.
        flush(stats);
    }
    // The next picture picks its program, its blending and its texture again.
    currentProgram_ = NO_PROGRAM;
    boundTexture_ = 0;
    return true;
}

void UiPass::endFrame() { masks_.endFrame(); }

void UiPass::addStars(glm::vec2 origin, glm::vec2 size, const Outline& picture, float alpha, DrawStats& stats) {
    const glm::vec2 half = size * 0.5f;
    const glm::vec2 centre = origin + half;
    // The picture's pixels on screen, from its centre (with the pixel its smoothed edge takes).
    const glm::vec2 low = glm::max(-half - 1.0f, -centre);
    // For a picture 3000 pixels wide centred on a 1920 pixel screen, this leaves -960 to 960. Off
    // screen, high falls below low and starsBetween returns nothing.
    const glm::vec2 high = glm::min(half + 1.0f, viewport_ - centre);
    const std::vector<StarSprite> stars = starsBetween(low, high);
    if (stars.empty()) {
        return;
    }
    // As opaque as the picture they are on; their light is the program's own.
    const float color[4] = {0.0f, 0.0f, 0.0f, alpha};
    if (!useProgram(UI_STAR_PROGRAM, stats)) {
        return;
    }
    for (const StarSprite& star : stars) {
        // A pixel of room round the star's reach, for the fragments at the quad's edge.
        const float reach = starReach(star.radius) + 1.0f;
        // The quad spans only the star, but carries the picture's half size and positions from the
        // picture's centre, so the star can be shaded in relation to the picture's outline.
        addVertices(centre, half, star.centre - reach, star.centre + reach, color, starValues(picture, star));
    }
}

void UiPass::addFocusRing(engine::Picture picture, glm::vec2 origin, glm::vec2 size, float width, const Look& look,
                          DrawStats& stats) {
    // The picture's own outline, grown by the ring's width; the picture drawn over it leaves the ring.
    const PictureStyle style = pictureStyle(picture);
    const PictureBase base = style.base == PictureBase::None ? PictureBase::RoundedRectangle : style.base;
    Outline ring;
    ring.base = base;
    ring.cornerOrPose = style.corner;
    float color[4] = {};
    // The ring follows the fade of its control but not its brightness, so it stays as light when
    // the button is pressed.
    lookedColor(FOCUS_RING_COLOR, look.alpha, 1.0f, 1.0f, color);
    if (useProgram(UI_SHAPE_PROGRAM, stats)) {
        // A 200 by 80 button with a ring of 7 pixels gets an outline of 214 by 94, starting 7
        // pixels further left and down.
        addQuad(origin - glm::vec2(width), size + glm::vec2(2.0f * width), color, shapeValues(ring), false);
    }
}

void UiPass::addText(const TextRequest& request, const engine::Color& tint, glm::vec2 origin, glm::vec2 size,
                     const Look& look, DrawStats& stats) {
    // Null means there is nothing to draw, as for a text without visible content.
    const TextTexture* texture = texts_.texture(request);
    if (texture == nullptr) {
        return;
    }
    const glm::vec2 textSize(static_cast<float>(texture->width), static_cast<float>(texture->height));
    // Whole pixels keep the glyphs as sharp as they were drawn.
    const glm::vec2 place(std::round(origin.x + (size.x - textSize.x) * alignmentShare(request.alignment)),
                          std::round(origin.y + (size.y - textSize.y) * 0.5f));
    if (!useProgram(UI_TEXT_PROGRAM, stats)) {
        return;
    }
    useTexture(texture->texture.get(), stats);
    float color[4] = {};
    lookedColor(tint, look.alpha, look.brightness, look.saturation, color);
    // Only light text gets a shadow. White under a pressed button comes to 0.78 and keeps it;
    // greying does not change this weighted sum, as the weights add up to 1.
    const float light = color[0] * 0.3f + color[1] * 0.59f + color[2] * 0.11f;
    addQuad(place, textSize, color, textValues(TEXT_SHADOW_OFFSET, light > 0.5f ? TEXT_SHADOW_STRENGTH : 0.0f), true);
}

void UiPass::addQuad(glm::vec2 origin, glm::vec2 size, const float color[4], const QuadValues& values,
                     bool textured) {
    if (color[3] <= 0.0f || size.x <= 0.0f || size.y <= 0.0f) {
        return;
    }
    const glm::vec2 half = size * 0.5f;
    // A shape gets one more pixel all round for its smoothed edge, while half keeps the true size:
    // 100 pixels wide, local runs from -51 to 51. A text needs none, and its quad matches its
    // texture pixel for pixel.
    const float margin = textured ? 0.0f : 1.0f;
    addVertices(origin + half, half, -half - margin, half + margin, color, values);
}

// Here low and high are offsets from the centre, and half is the size the shader is told. The two
// may differ, as they do for stars and masked figures.
void UiPass::addVertices(glm::vec2 centre, glm::vec2 half, glm::vec2 low, glm::vec2 high, const float color[4],
                         const QuadValues& values) {
    if (color[3] <= 0.0f) {
        return;
    }
    const glm::vec2 corners[4] = {{-1.0f, -1.0f}, {1.0f, -1.0f}, {1.0f, 1.0f}, {-1.0f, 1.0f}};
    Vertex quad[4] = {};
    for (int i = 0; i < 4; ++i) {
        const glm::vec2 local(corners[i].x < 0.0f ? low.x : high.x, corners[i].y < 0.0f ? low.y : high.y);
        const glm::vec2 position = centre + local;
        Vertex& vertex = quad[i];
        vertex.position[0] = position.x;
        vertex.position[1] = position.y;
        vertex.local[0] = local.x;
        vertex.local[1] = local.y;
        vertex.half[0] = half.x;
        vertex.half[1] = half.y;
        for (int c = 0; c < 4; ++c) {
            vertex.color[c] = color[c];
        }
        vertex.values = values;
    }
    // Two triangles sharing the diagonal from corner 0 to corner 2, written out as six vertices
    // because flush() draws without an index buffer.
    for (const int index : {0, 1, 2, 0, 2, 3}) {
        vertices_.push_back(quad[index]);
    }
}

void UiPass::useTexture(GLuint texture, DrawStats& stats) {
    if (texture == boundTexture_) {
        return;
    }
    // The waiting quads were meant for the texture bound until now.
    flush(stats);
    glBindTexture(GL_TEXTURE_2D, texture);
    boundTexture_ = texture;
}

// Makes a program current, sending the waiting quads first. Quads may be added only after it
// returns true; otherwise they would be drawn later with a program not meant for them.
bool UiPass::useProgram(int program, DrawStats& stats) {
    if (program == currentProgram_) {
        return true;
    }
    flush(stats);
    const ShaderProgram* chosen = programs_[static_cast<std::size_t>(program)].get(log_);
    if (chosen == nullptr) {
        currentProgram_ = NO_PROGRAM;
        return false;
    }
    // Blending is part of the switch, so quads of the opaque program never share a draw call with
    // blended ones.
    if (program == UI_OPAQUE_PROGRAM) {
        glDisable(GL_BLEND);
    } else {
        glEnable(GL_BLEND);
    }
    chosen->use();
    setUniform(chosen->uniform("uViewport"), viewport_);
    // Texture unit 0, the one begin() made active and useTexture binds to.
    setUniform(chosen->uniform("uText"), 0);
    currentProgram_ = program;
    return true;
}

void UiPass::useClip(const Clip& clip, DrawStats& stats) {
    if (sameClip(clip, clip_)) {
        return;
    }
    // The scissor applies when a draw call is made, so quads added under the old clip must go out
    // before it changes.
    flush(stats);
    clip_ = clip;
    target_.scissored = true;
    glEnable(GL_SCISSOR_TEST);
    glScissor(clip.x, clip.y, clip.width, clip.height);
}

// Uploads and draws the gathered vertices with whatever program, texture and clip are set, which
// is why each change of those calls it first. With an empty list it does nothing, so extra calls
// cost no draw call.
void UiPass::flush(DrawStats& stats) {
    if (vertices_.empty()) {
        return;
    }
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)), vertices_.data(),
                 GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size()));
    ++stats.drawCalls;
    vertices_.clear();
}

}  // namespace frontend::gl
