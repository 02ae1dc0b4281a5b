// The interface's textured pictures read their texels by where each pixel lies: a text's texels
// land one to a screen pixel with its shadow beside them, and a figure cut by the screen's edge
// shows the same pixels it shows standing whole.
#include "frontend/gl/ui_pass.h"
#include "frontend/sdl/gl_window.h"

#include "engine/log.h"
#include "engine/ui.h"
#include "support/test_engine.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

constexpr int WIDTH = 96;
constexpr int HEIGHT = 64;
constexpr std::array<unsigned char, 4> CLEAR = {30, 60, 90, 255};

// The same picture for every text: clear but for the inked texels, given from the top left.
class InkedTexels final : public frontend::gl::TextRasterizer {
public:
    InkedTexels(int width, int height, std::vector<std::array<int, 2>> inked)
        : width_(width), height_(height), inked_(std::move(inked)) {}
    frontend::gl::TextBitmap render(std::string_view, int, int, engine::TextAlignment) override {
        frontend::gl::TextBitmap bitmap{width_, height_, std::vector<std::uint8_t>(static_cast<std::size_t>(width_ * height_))};
        for (const auto& [column, row] : inked_) {
            bitmap.coverage[static_cast<std::size_t>(row * width_ + column)] = 255;
        }
        return bitmap;
    }

private:
    int width_;
    int height_;
    std::vector<std::array<int, 2>> inked_;
};

class UiPassTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        std::string error;
        window_ = frontend::sdl::GlWindow::open({"interface", WIDTH, HEIGHT}, log_, error);
        ASSERT_NE(window_, nullptr) << error;
        glViewport(0, 0, WIDTH, HEIGHT);
    }
    void TearDown() override {
        window_.reset();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    // A canvas holding one object of `size` whose lower left corner is at `origin` (in pixels from
    // the screen's lower left).
    engine::SceneObject& placed(engine::Scene& scene, std::array<float, 2> origin, std::array<float, 2> size) {
        engine::SceneObject& canvas = scene.createObject("canvas");
        canvas.addComponent<engine::UiCanvas>();
        canvas.addComponent<engine::UiRect>();
        engine::SceneObject& object = scene.createObject("object", &canvas);
        auto& rect = object.addComponent<engine::UiRect>();
        rect.anchorMin = {0.0f, 0.0f};
        rect.anchorMax = {0.0f, 0.0f};
        rect.pivot = {0.0f, 0.0f};
        rect.anchoredPosition = {origin[0], origin[1]};
        rect.sizeDelta = {size[0], size[1]};
        return object;
    }

    // One frame of the canvas over the whole window; what it cost.
    static frontend::gl::DrawStats draw(frontend::gl::UiPass& pass, engine::SceneObject& canvas) {
        frontend::gl::DrawList list;
        list.canvases.push_back(&canvas);
        frontend::gl::DrawStats stats;
        const glm::vec2 screen(WIDTH, HEIGHT);
        pass.drawCanvases(list, {1.0f, screen, nullptr, frontend::gl::screenTarget(screen)}, stats, false);
        pass.endFrame();
        return stats;
    }

    // The screen's pixels after drawing the canvas over the clear colour, rows from the bottom.
    std::vector<unsigned char> drawn(frontend::gl::UiPass& pass, engine::SceneObject& canvas) {
        // A figure's mask is cleared in its own colour, which it leaves behind.
        glClearColor(CLEAR[0] / 255.0f, CLEAR[1] / 255.0f, CLEAR[2] / 255.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        draw(pass, canvas);
        std::vector<unsigned char> read(static_cast<std::size_t>(WIDTH * HEIGHT * 4));
        glFinish();
        glReadPixels(0, 0, WIDTH, HEIGHT, GL_RGBA, GL_UNSIGNED_BYTE, read.data());
        return read;
    }

    static std::array<unsigned char, 4> at(const std::vector<unsigned char>& pixels, int x, int y) {
        const auto i = static_cast<std::size_t>((y * WIDTH + x) * 4);
        return {pixels[i], pixels[i + 1], pixels[i + 2], pixels[i + 3]};
    }

    engine::Log log_;
    std::unique_ptr<frontend::sdl::GlWindow> window_;
};

struct TextCase {
    const char* name;
    int width;
    int height;
    // Where the text's lower left corner stands on screen.
    std::array<float, 2> origin;
    // From the picture's top left; each clear of the others' shadows.
    std::vector<std::array<int, 2>> inked;
};

class TextTexelsTest : public UiPassTest, public ::testing::WithParamInterface<TextCase> {};

// White text is light: each inked texel shows white on its own pixel, its shadow darkens the pixel
// one right and two below it (where the text's picture reaches), and every other pixel keeps the
// clear colour.
TEST_P(TextTexelsTest, EachTexelLandsOnItsPixelWithItsShadowBesideIt) {
    const TextCase& c = GetParam();
    InkedTexels rasterizer(c.width, c.height, c.inked);
    frontend::gl::TextCache texts(rasterizer);
    std::string error;
    auto pass = frontend::gl::UiPass::create(window_->profile(), texts, log_, error);
    ASSERT_NE(pass, nullptr) << error;
    test::TestEngine e;
    engine::SceneObject& object =
        placed(e->scene(), c.origin, {static_cast<float>(c.width), static_cast<float>(c.height)});
    auto& text = object.addComponent<engine::UiText>();
    text.text = "ink";
    text.alignment = engine::TextAlignment::Left;
    text.wrap = false;
    const std::vector<unsigned char> pixels = drawn(*pass, *object.parent());

    const int left = static_cast<int>(c.origin[0]);
    const int top = static_cast<int>(c.origin[1]) + c.height - 1;
    std::vector<std::array<int, 2>> inkPixels;
    std::vector<std::array<int, 2>> shadowPixels;
    for (const auto& [column, row] : c.inked) {
        inkPixels.push_back({left + column, top - row});
        // Within the text's own pixels only.
        if (column + 1 < c.width && row + 2 < c.height) {
            shadowPixels.push_back({left + column + 1, top - row - 2});
        }
    }
    const auto listed = [](const std::vector<std::array<int, 2>>& list, int x, int y) {
        return std::find(list.begin(), list.end(), std::array<int, 2>{x, y}) != list.end();
    };
    for (int y = 0; y < HEIGHT; ++y) {
        for (int x = 0; x < WIDTH; ++x) {
            const auto pixel = at(pixels, x, y);
            if (listed(inkPixels, x, y)) {
                EXPECT_EQ(pixel, (std::array<unsigned char, 4>{255, 255, 255, 255})) << "ink at " << x << ", " << y;
            } else if (listed(shadowPixels, x, y)) {
                EXPECT_LT(pixel[0], CLEAR[0]) << "shadow at " << x << ", " << y;
                EXPECT_LT(pixel[2], CLEAR[2]) << "shadow at " << x << ", " << y;
            } else {
                EXPECT_EQ(pixel, CLEAR) << "clear at " << x << ", " << y;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Texts, TextTexelsTest,
    ::testing::Values(TextCase{"oddSize", 9, 7, {10.0f, 20.0f}, {{2, 2}, {6, 2}, {4, 4}}},
                      TextCase{"evenSize", 12, 10, {31.0f, 8.0f}, {{2, 2}, {9, 2}, {5, 5}, {9, 7}}},
                      TextCase{"inTheCorner", 8, 8, {0.0f, 0.0f}, {{2, 2}, {5, 3}}},
                      // Their shadows would fall below the picture's foot, where nothing is drawn.
                      TextCase{"inkOnTheFoot", 8, 6, {40.0f, 30.0f}, {{3, 5}, {6, 4}, {7, 1}}}),
    [](const auto& row) { return row.param.name; });

struct CutCase {
    const char* name;
    // Where the figure stands whole, and how far it is moved past an edge of the screen.
    std::array<float, 2> whole;
    std::array<int, 2> move;
};

class CutFigureTest : public UiPassTest, public ::testing::WithParamInterface<CutCase> {};

// A figure's mask is only as large as the screen shows it; the part on screen is coloured from the
// same texels as when it stands whole, moved by whole pixels.
TEST_P(CutFigureTest, ShowsThePixelsItShowsStandingWhole) {
    const CutCase& c = GetParam();
    InkedTexels rasterizer(1, 1, {});
    frontend::gl::TextCache texts(rasterizer);
    std::string error;
    auto pass = frontend::gl::UiPass::create(window_->profile(), texts, log_, error);
    ASSERT_NE(pass, nullptr) << error;
    constexpr float SIZE = 40.0f;
    const auto figureAt = [&](std::array<float, 2> origin) {
        test::TestEngine e;
        engine::SceneObject& object = placed(e->scene(), origin, {SIZE, SIZE});
        auto& image = object.addComponent<engine::UiImage>();
        image.picture = engine::Picture::UndoButton;
        image.color = {0.9f, 0.5f, 0.2f, 1.0f};
        return drawn(*pass, *object.parent());
    };
    const std::vector<unsigned char> whole = figureAt(c.whole);
    const std::vector<unsigned char> cut =
        figureAt({c.whole[0] + static_cast<float>(c.move[0]), c.whole[1] + static_cast<float>(c.move[1])});
    ASSERT_NE(whole, cut);
    int compared = 0;
    for (int y = 0; y < HEIGHT; ++y) {
        for (int x = 0; x < WIDTH; ++x) {
            const int fromX = x - c.move[0];
            const int fromY = y - c.move[1];
            if (fromX < 0 || fromX >= WIDTH || fromY < 0 || fromY >= HEIGHT) {
                continue;
            }
            ASSERT_EQ(at(cut, x, y), at(whole, fromX, fromY)) << "at " << x << ", " << y;
            compared += at(cut, x, y) != CLEAR ? 1 : 0;
        }
    }
    EXPECT_GT(compared, 200);
}

INSTANTIATE_TEST_SUITE_P(Figures, CutFigureTest,
                         ::testing::Values(CutCase{"pastTheLeft", {13.0f, 10.0f}, {-20, 0}},
                                           CutCase{"pastTheBottom", {30.0f, 12.0f}, {0, -19}},
                                           CutCase{"pastTheTop", {30.0f, 10.0f}, {0, 21}},
                                           CutCase{"pastTheRight", {40.0f, 12.0f}, {31, 0}}),
                         [](const auto& row) { return row.param.name; });

// A level list of ten thousand buttons, each a picture and its number, scrolled to either end or
// its middle: it costs no more draws than the buttons within a view's reach would cost standing
// alone, where drawing every button would cost two draws each.
class LongListTest : public UiPassTest, public ::testing::WithParamInterface<float> {
protected:
    static constexpr float STEP = 20.0f;
    static constexpr float BUTTON = 16.0f;

    void addButton(engine::SceneObject& parent, int index) {
        engine::SceneObject& button = parent.scene().createObject(std::to_string(index + 1), &parent);
        auto& rect = button.addComponent<engine::UiRect>();
        rect.anchorMin = {0.0f, 0.5f};
        rect.anchorMax = {0.0f, 0.5f};
        rect.pivot = {0.0f, 0.5f};
        rect.anchoredPosition = {STEP * static_cast<float>(index), 0.0f};
        rect.sizeDelta = {BUTTON, BUTTON};
        button.addComponent<engine::UiImage>().picture = engine::Picture::LevelButton;
        auto& number = button.addComponent<engine::UiText>();
        number.text = std::to_string(index + 1);
        number.wrap = false;
    }

    // `count` buttons standing in the canvas, no list around them.
    int standingAlone(frontend::gl::UiPass& pass, int count) {
        test::TestEngine e;
        engine::SceneObject& canvas = e->scene().createObject("canvas");
        canvas.addComponent<engine::UiCanvas>();
        canvas.addComponent<engine::UiRect>();
        for (int i = 0; i < count; ++i) {
            addButton(canvas, i);
        }
        return draw(pass, canvas).drawCalls;
    }

    int scrolled(frontend::gl::UiPass& pass, int count, float position) {
        test::TestEngine e;
        engine::SceneObject& canvas = e->scene().createObject("canvas");
        canvas.addComponent<engine::UiCanvas>();
        canvas.addComponent<engine::UiRect>();
        engine::SceneObject& view = e->scene().createObject("list", &canvas);
        auto& viewRect = view.addComponent<engine::UiRect>();
        viewRect.anchorMin = {0.0f, 0.0f};
        viewRect.anchorMax = {1.0f, 1.0f};
        viewRect.sizeDelta = {0.0f, 0.0f};
        auto& scroll = view.addComponent<engine::ScrollView>();
        engine::SceneObject& content = e->scene().createObject("content", &view);
        auto& contentRect = content.addComponent<engine::UiRect>();
        contentRect.anchorMin = {0.0f, 0.0f};
        contentRect.anchorMax = {0.0f, 1.0f};
        contentRect.pivot = {0.0f, 0.5f};
        contentRect.sizeDelta = {STEP * static_cast<float>(count), 0.0f};
        scroll.content = engine::handleOf(contentRect);
        scroll.horizontalNormalizedPosition = position;
        for (int i = 0; i < count; ++i) {
            addButton(content, i);
        }
        return draw(pass, canvas).drawCalls;
    }
};

TEST_P(LongListTest, DrawsOnlyTheButtonsWithinReachOfTheView) {
    InkedTexels rasterizer(4, 4, {{1, 1}});
    frontend::gl::TextCache texts(rasterizer);
    std::string error;
    auto pass = frontend::gl::UiPass::create(window_->profile(), texts, log_, error);
    ASSERT_NE(pass, nullptr) << error;
    // A view's width each side of the 96-pixel view: 288 pixels, at most 15 buttons 20 apart.
    const int reach = standingAlone(*pass, 15);
    ASSERT_GT(reach, standingAlone(*pass, 5)) << "each button costs draws of its own";
    const int drawn = scrolled(*pass, 10000, GetParam());
    EXPECT_LE(drawn, reach);
    EXPECT_GE(drawn, standingAlone(*pass, 5)) << "the buttons in view are drawn";
}

INSTANTIATE_TEST_SUITE_P(Positions, LongListTest, ::testing::Values(0.0f, 0.5f, 1.0f), [](const auto& row) {
    return row.param == 0.0f ? std::string("firstLevels") : row.param == 1.0f ? std::string("lastLevels")
                                                                             : std::string("middle");
});

}  // namespace
