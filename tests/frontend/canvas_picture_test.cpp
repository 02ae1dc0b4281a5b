// The game's icon, drawn by its own picture code into files a desktop can show.
#include "frontend/canvas_picture.h"

#include "frontend/gl/gl_api.h"
#include "frontend/sdl/gl_window.h"

#include "engine/engine.h"
#include "scene/icon_scene.h"
#include "support/screenshot_picture.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

// A square picture with four bytes a pixel and no padding between rows. In the bytes at() points
// to, [0] is red, [2] is blue and [3] is alpha.
struct RgbaPicture {
    int side = 0;
    std::vector<std::uint8_t> rgba;

    // Rows counted from the top, as the file has them.
    const std::uint8_t* at(int x, int y) const { return rgba.data() + (static_cast<std::size_t>(y) * side + x) * 4; }
};

// Gives nullopt when the file can't be opened or decoded, and also when the picture isn't square,
// since at() uses the one side as its row length.
std::optional<RgbaPicture> readSquareRgba(const std::filesystem::path& file) {
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_file(&png, file.c_str()) == 0) {
        return std::nullopt;
    }
    // The format must be set before the size is asked for, because PNG_IMAGE_SIZE works from it:
    // 16 by 16 pixels in RGBA take 1024 bytes.
    png.format = PNG_FORMAT_RGBA;
    RgbaPicture picture;
    picture.side = static_cast<int>(png.width);
    picture.rgba.resize(PNG_IMAGE_SIZE(png));
    // A row stride of 0 means rows packed without gaps, top row first, which is the layout at()
    // counts on.
    const bool read = png_image_finish_read(&png, nullptr, picture.rgba.data(), 0, nullptr) != 0;
    if (!read || png.width != png.height) {
        return std::nullopt;
    }
    return picture;
}

// Returns what saveCanvasPicture returns, 0 for success. The canvas is built in the local engine,
// so the picture has to be saved before this function ends.
int drawIcon(int pixels, const std::filesystem::path& file) {
    engine::Engine engine(engine::EngineConfig{});
    engine::SceneObject& canvas = scene::buildIconScene(engine, pixels);
    return frontend::saveCanvasPicture(canvas, scene::ICON_CANVAS_UNITS, pixels, file, engine.log());
}

// The parameter is the icon's side in pixels.
class IconTest : public ::testing::TestWithParam<int> {
protected:
    test::ScreenshotFolder folder_;
};

TEST_P(IconTest, IsARoundedSquareOfNightWithTheMoonOnAClearGround) {
    const int pixels = GetParam();
    const std::filesystem::path file = folder_.file("icon_" + std::to_string(pixels));
    ASSERT_EQ(drawIcon(pixels, file), 0);
    const auto picture = readSquareRgba(file);
    ASSERT_TRUE(picture.has_value());
    ASSERT_EQ(picture->side, pixels);
    // The rounded corners show what lies behind the icon.
    EXPECT_EQ(picture->at(0, 0)[3], 0);
    EXPECT_EQ(picture->at(pixels - 1, pixels - 1)[3], 0);
    // The sky fills the middle of each edge, opaque and deep blue, blue above red.
    const std::uint8_t* edge = picture->at(1, pixels / 2);
    // At 16 pixels this is column 1 of row 8, just inside the left edge.
    EXPECT_EQ(edge[3], 255);
    EXPECT_GT(edge[2], edge[0]);
    // The moon is the brightest thing in it.
    int brightest = 0;
    // Red is the channel measured, because a blue sky could score high in blue without any moon.
    for (int y = 0; y < pixels; ++y) {
        for (int x = 0; x < pixels; ++x) {
            brightest = std::max(brightest, static_cast<int>(picture->at(x, y)[0]));
        }
    }
    EXPECT_GT(brightest, 200);
}

INSTANTIATE_TEST_SUITE_P(Sizes, IconTest, ::testing::Values(16, 64),
                         [](const ::testing::TestParamInfo<int>& size) { return std::to_string(size.param) + "px"; });

TEST(IconFileTest, AnSvgCarriesThePngOfItsSize) {
    const test::ScreenshotFolder folder;
    // Only the file name differs from the PNG tests: the extension alone makes the saved picture
    // an SVG.
    const std::filesystem::path file = folder.file("icon").replace_extension(".svg");
    ASSERT_EQ(drawIcon(32, file), 0);
    std::ifstream in(file);
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    const std::string svg((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(svg.find("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"32\" height=\"32\""), std::string::npos);
    // "iVBORw0KGgo" is the PNG signature in base64.
    EXPECT_NE(svg.find("href=\"data:image/png;base64,iVBORw0KGgo"), std::string::npos);
}

TEST(IconFileTest, AFileThatCannotBeWrittenFailsWithOneLogLine) {
    engine::Engine engine(engine::EngineConfig{});
    std::vector<std::string> lines;
    engine.log().addSink([&lines](std::string_view line) { lines.emplace_back(line); });
    engine::SceneObject& canvas = scene::buildIconScene(engine, 16);
    EXPECT_EQ(frontend::saveCanvasPicture(canvas, scene::ICON_CANVAS_UNITS, 16, "/no/such/folder/icon.png", engine.log()),
              1);
    // Must stop the test when it fails, as back() on an empty vector is undefined.
    ASSERT_FALSE(lines.empty());
    // rfind with position 0 can match only at the start, so this asks whether the last line begins
    // with the text; a reason may follow it.
    EXPECT_EQ(lines.back().rfind("picture: cannot write /no/such/folder/icon.png", 0), 0u) << lines.back();
}

// The window's own icon is drawn beside a renderer that set its context's state once: that
// context must come back current and as it was, and the picture must be drawn whole.
TEST(WindowIconTest, IsDrawnInAContextOfItsOwnAndLeavesTheWindowsAsItWas) {
    // The driver is chosen during SDL_Init, so the hint has to come first. With "offscreen" no
    // display is needed.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
    {
        // The block around this part destroys the window and the engine before SDL_Quit, so the
        // window's resources are released while SDL still runs.
        engine::Engine engine(engine::EngineConfig{});
        std::vector<std::string> lines;
        engine.log().addSink([&lines](std::string_view line) { lines.emplace_back(line); });
        std::string error;
        const std::unique_ptr<frontend::sdl::GlWindow> window =
            frontend::sdl::GlWindow::open({"Stepfall", 320, 240, false}, engine.log(), error);
        ASSERT_NE(window, nullptr) << error;
        const SDL_GLContext context = SDL_GL_GetCurrentContext();
        GLuint framebuffer = 0;
        // A framebuffer other than 0 and a viewport of four different numbers make it visible if
        // drawing the icon leaves either one changed.
        glGenFramebuffers(1, &framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glViewport(3, 5, 70, 90);
        // Drops whatever was logged while the window opened, so the check for no lines speaks of
        // showIcon alone.
        lines.clear();

        engine::SceneObject& canvas = scene::buildIconScene(engine, 64);
        window->showIcon(canvas, scene::ICON_CANVAS_UNITS, 64, engine.log());

        EXPECT_EQ(SDL_GL_GetCurrentContext(), context);
        GLint bound = 0;
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
        EXPECT_EQ(static_cast<GLuint>(bound), framebuffer);
        GLint viewport[4] = {};
        glGetIntegerv(GL_VIEWPORT, viewport);
        EXPECT_EQ(std::vector<GLint>(viewport, viewport + 4), (std::vector<GLint>{3, 5, 70, 90}));
        // The message is evaluated only when the check fails, so front() is never called on an
        // empty vector.
        EXPECT_TRUE(lines.empty()) << lines.front();
        // Tidying up needs the context, so it happens while the window is still open.
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glDeleteFramebuffers(1, &framebuffer);
    }
    SDL_Quit();
}

}  // namespace
