// Front-end smoke tests: a small scene built by hand, run offscreen, its screenshot read back.
#include "frontend/run_window.h"

#include "frontend/ui_scale.h"

#include "engine/audio_source.h"
#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/mesh_renderer.h"
#include "engine/particle_effect.h"
#include "engine/text_mesh.h"
#include "engine/ui.h"
#include "support/fake_desktop_opener.h"
#include "support/game_harness.h"
#include "support/screenshot_picture.h"
#include "support/test_engine.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

namespace {

// An object whose rectangle fills its parent (or the screen, as a canvas).
engine::SceneObject& filling(engine::Scene& scene, const char* name, engine::SceneObject* parent = nullptr) {
    // Anchors at 0 and 1 tie the rectangle to both edges of its parent, and a zero sizeDelta
    // leaves no margin, so it follows the parent's size. With no parent given the object becomes a
    // root of the scene, and it is then up to the caller to wake it.
    engine::SceneObject& object = scene.createObject(name, parent);
    auto& rect = object.addComponent<engine::UiRect>();
    rect.anchorMin = engine::Vec2(0.0f);
    rect.anchorMax = engine::Vec2(1.0f);
    rect.sizeDelta = engine::Vec2(0.0f);
    return object;
}

// Takes the colours in turn, so `i` must not be negative. buildDemo passes column plus row, which
// shifts the pattern by one a row: the cube at column 3, row 2 gets colour 5 % 4 = 1, and no two
// cubes side by side share a colour.
engine::Color pastel(int i) {
    static const engine::Color colors[] = {{0.86f, 0.84f, 0.95f, 1.0f}, {0.72f, 0.86f, 0.96f, 1.0f},
                                           {0.98f, 0.82f, 0.74f, 1.0f}, {0.78f, 0.93f, 0.8f, 1.0f}};
    return colors[i % 4];
}

// Each call makes a material of its own, so changing one mesh's material, as buildDemo does for
// its ghost, leaves the others alone. An object may be given several meshes this way; the player
// has two. The reference returned lets the caller set scale and offset.
engine::MeshRenderer& addMesh(engine::SceneObject& object, std::string_view mesh, engine::Color color) {
    auto& renderer = object.addComponent<engine::MeshRenderer>();
    renderer.mesh = mesh;
    auto material = std::make_shared<engine::Material>();
    material->color = color;
    renderer.setSharedMaterial(material);
    return renderer;
}

// One line of text in the demo's interface. `y` is measured from the canvas's top edge in canvas
// units, negative downwards. The labels are 100 units tall and 110 apart, which leaves 10 between
// them.
struct LabelSpec {
    const char* name;
    const char* text;
    float y;
};

// The same three lines the game shows in its English, Arabic and Chinese files.
const LabelSpec LABELS[] = {
    {"label.english", "Swipe diagonally or press the arrow keys to move.", -50.0f},
    {"label.arabic", "اسحب قطريًا أو اضغط على مفاتيح الأسهم للتحرك.", -160.0f},
    {"label.chinese", "斜向滑动或按方向键移动。", -270.0f},
};

// What a test needs from the demo after the run. The button's click handler writes to `clicks`
// through a plain pointer, so the DemoScene has to stay alive for as long as the engine may still
// deliver a click.
struct DemoScene {
    // In the order of LABELS: ShowsTheBoardAndTextInEveryScript names label i of this list by
    // LABELS[i].
    std::vector<engine::Handle<engine::UiRect>> labels;
    engine::Handle<engine::UiRect> button;
    int clicks = 0;
};

// A board of `columns` x `rows` bevelled cubes with a character, a timer count, sparkles, a faint
// cover sprite and an interface of three texts and a button.
std::unique_ptr<DemoScene> buildDemo(engine::Engine& engine, int columns, int rows) {
    // On the heap, so the address the click handler keeps is still good once the pointer has been
    // returned to the caller.
    auto demo = std::make_unique<DemoScene>();
    engine::Scene& scene = engine.scene();
    engine::SceneObject& camera = scene.createObject("camera");
    camera.addComponent<engine::Camera>().clearColor = {0.1f, 0.12f, 0.26f, 1.0f};

    // The name matters: offscreen() gives "platform" as the framed object, so the view is fitted
    // to what hangs below this one.
    engine::SceneObject& platform = scene.createObject("platform");
    // Columns run along x and rows away along negative z. Each cell adds two meshes, a cube and
    // its cap, so a 5 x 4 board makes 40 mesh instances; the tests count on this.
    for (int n = 0; n < rows; ++n) {
        for (int i = 0; i < columns; ++i) {
            engine::SceneObject& cube = scene.createObject("cube", &platform);
            cube.localPosition = {static_cast<float>(i), 0.0f, static_cast<float>(-n)};
            addMesh(cube, engine::MESH_BEVEL_CUBE, pastel(i + n)).meshScale = engine::Vec3(0.94f);
            engine::SceneObject& top = scene.createObject("top", &cube);
            // 0.47 is half the cube's scale of 0.94, which puts the cap's middle on the upper face
            // of a cube one unit in size. As a child of the cube, the cap takes its place from it.
            top.localPosition = {0.0f, 0.47f, 0.0f};
            addMesh(top, engine::MESH_CUBE, {1.0f, 1.0f, 1.0f, 1.0f}).meshScale = {0.82f, 0.02f, 0.82f};
        }
    }
    // Body and head are two renderers on the one object, the head moved up by its mesh offset
    // instead of being a child. They count as two mesh instances.
    engine::SceneObject& player = scene.createObject("player", &platform);
    player.localPosition = {1.0f, 0.5f, 0.0f};
    addMesh(player, engine::MESH_SPHERE, {0.98f, 0.62f, 0.7f, 1.0f}).meshScale = {0.45f, 0.65f, 0.45f};
    auto& head = addMesh(player, engine::MESH_SPHERE, {0.99f, 0.86f, 0.78f, 1.0f});
    head.meshOffset = {0.0f, 0.42f, 0.0f};
    head.meshScale = engine::Vec3(0.34f);
    // In the corner of the last column and row: on a 5 x 4 board at (4, 0, -3), the same place as
    // that corner's cube. It is the third of the three instances the tests add to the board's own.
    engine::SceneObject& ghost = scene.createObject("ghost", &platform);
    ghost.localPosition = {static_cast<float>(columns - 1), 0.0f, static_cast<float>(1 - rows)};
    auto& ghostRenderer = addMesh(ghost, engine::MESH_BEVEL_CUBE, {0.6f, 0.9f, 1.0f, 0.45f});
    // The colour's alpha of 0.45 is to be seen through, so this material is switched from opaque
    // to transparent drawing.
    ghostRenderer.material().makeTransparentDiffuse();

    engine::SceneObject& count = scene.createObject("lifeTime", &platform);
    // Just clear of the cap, whose upper side lies near 0.47 + 0.01 = 0.48.
    count.localPosition = {static_cast<float>(columns - 1), 0.52f, 0.0f};
    auto& countText = count.addComponent<engine::TextMesh>();
    countText.text = "3";
    countText.characterSize = 0.4f;
    countText.color = {0.16f, 0.19f, 0.42f, 1.0f};

    engine::SceneObject& sparkles = scene.createObject("finishParticle", &platform);
    sparkles.localPosition = {0.0f, 0.6f, static_cast<float>(1 - rows)};
    auto& effect = sparkles.addComponent<engine::ParticleEffect>();
    effect.kind = engine::PARTICLES_SPARKLE;
    effect.startColor = {1.0f, 1.0f, 0.86f, 1.0f};
    effect.count = 48;
    // Looping keeps the effect going whichever frame a test takes its picture in; the screenshot
    // cases use frames 2, 10 and 30.
    effect.loop = true;
    effect.play();

    // Black at 12 percent, so it darkens what it covers without hiding it. A sprite is not a mesh:
    // the expected instance counts leave it out.
    engine::SceneObject& cover = scene.createObject("cover");
    auto& sprite = cover.addComponent<engine::Sprite>();
    sprite.color = {0.0f, 0.0f, 0.0f, 0.12f};

    engine::SceneObject& canvas = filling(scene, "canvas");
    for (const LabelSpec& spec : LABELS) {
        engine::SceneObject& label = scene.createObject(spec.name, &canvas);
        auto& rect = label.addComponent<engine::UiRect>();
        // Across the screen less a margin, so a phone held upright wraps the longer lines.
        rect.anchorMin = {0.0f, 1.0f};
        // The anchors span the full width along the top edge, and the pivot is the label's top
        // right corner. With a sizeDelta of -240 and a position of -120, a canvas 1280 wide gives
        // a label 1040 wide, from 120 to 1160, with the same margin on both sides.
        rect.anchorMax = rect.pivot = {1.0f, 1.0f};
        rect.anchoredPosition = {-120.0f, spec.y};
        rect.sizeDelta = {-240.0f, 100.0f};
        auto& text = label.addComponent<engine::UiText>();
        text.text = spec.text;
        text.fontSize = 34.0f;
        demo->labels.push_back(engine::handleOf(rect));
    }
    engine::SceneObject& button = scene.createObject("audioButton", &canvas);
    auto& buttonRect = button.addComponent<engine::UiRect>();
    // Anchored by its own top right corner, 24 units in from the screen's. On a 1280 wide canvas
    // it spans 1160 to 1256, so it begins where the labels end. The click test works out the
    // button's centre from these numbers; change them together.
    buttonRect.anchorMin = buttonRect.anchorMax = buttonRect.pivot = {1.0f, 1.0f};
    buttonRect.anchoredPosition = {-24.0f, -24.0f};
    buttonRect.sizeDelta = {96.0f, 96.0f};
    button.addComponent<engine::UiImage>().picture = engine::Picture::AudioButton;
    // Captures the bare pointer, not the unique_ptr: the scene does not own the DemoScene, the
    // calling test does.
    button.addComponent<engine::Button>().addClickHandler([raw = demo.get()] { ++raw->clicks; });
    demo->button = engine::handleOf(buttonRect);

    // The interface is laid out for a 1280 x 720 reference. The tests that turn canvas units into
    // pixels pass the same size to uiScaleFor, and their rectangles would miss the labels if the
    // two differed.
    engine.setCanvas(canvas, {1280.0f, 720.0f});
    // Waking comes last, when the tree is complete and the canvas set. An object added as a root
    // after this loop has to be woken by the test that adds it, as the speaker in the sound test
    // is.
    for (std::size_t i = 0; i < scene.rootCount(); ++i) {
        scene.wake(scene.root(i));
    }
    return demo;
}

// Holds one engine and one screenshot folder per test. A test that needs two runs to compare makes
// engines of its own, so that nothing from the first run reaches the second.
class RunWindowTest : public ::testing::Test {
protected:
    // The log tells why a run failed.
    void TearDown() override {
        if (HasFailure()) {
            for (const std::string& line : engine_.log()) {
                std::cerr << "log: " << line << '\n';
            }
        }
    }

    std::filesystem::path screenshotPath(const std::string& name) const { return shots_.file(name); }

    // The fixed time step makes frame n fall at the same game time on any machine, so pictures can
    // be compared. Nothing here ends the run: the caller sets a frameLimit, or a screenshot with
    // its frame, after which the window closes.
    frontend::WindowOptions offscreen(int width, int height) const {
        frontend::WindowOptions options;
        options.width = width;
        options.height = height;
        options.offscreen = true;
        options.fixedDt = 1.0f / 60.0f;
        options.framedObject = "platform";
        return options;
    }

    test::TestEngine engine_;
    // Set STEPFALL_SCREENSHOT_DIR to keep the screenshots and look at them.
    test::ScreenshotFolder shots_;
};

// The share of a label's pixels bright enough to be its white text.
float inkShare(const test::Picture& picture, const engine::UiRect& rect, float uiScale) {
    // The layout is in canvas units from the lower left, and `uiScale` turns it into pixels. The
    // picture is read with the same coordinates, so y is not flipped.
    const glm::ivec2 low(rect.laidOutOrigin * uiScale);
    const glm::ivec2 high((rect.laidOutOrigin + rect.laidOutSize) * uiScale);
    int bright = 0;
    int total = 0;
    // Clamped to the picture, so a label that reaches past the screen is judged by the part that
    // shows.
    for (int y = std::max(low.y, 0); y < std::min(high.y, picture.height); ++y) {
        for (int x = std::max(low.x, 0); x < std::min(high.x, picture.width); ++x) {
            ++total;
            // Luminance runs from 0 to 255. Above 200 lies the labels' white text.
            bright += picture.luminance(x, y) > 200.0f ? 1 : 0;
        }
    }
    // A label wholly off screen has no pixels and gives 0, which fails the caller's lower bound
    // instead of dividing by zero.
    return total > 0 ? static_cast<float>(bright) / static_cast<float>(total) : 0.0f;
}

// A screen to draw on and the frame to take its picture in. The name goes into the file's name and
// the test's, and GoogleTest accepts no spaces or punctuation such as dashes in the latter.
struct ScreenCase {
    std::string name;
    int width;
    int height;
    std::uint64_t frame;
};

class ScreenshotTest : public RunWindowTest, public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(ScreenshotTest, ShowsTheBoardAndTextInEveryScript) {
    const ScreenCase& screen = GetParam();
    const auto demo = buildDemo(*engine_, 5, 4);
    frontend::WindowOptions options = offscreen(screen.width, screen.height);
    options.screenshot = screenshotPath("smoke_" + screen.name);
    options.screenshotFrame = screen.frame;
    frontend::gl::DrawStats stats;
    // Overwritten on each frame, so after the run it holds the cost of the last frame drawn, the
    // one in the screenshot.
    options.onFrameDrawn = [&stats](const frontend::gl::DrawStats& drawn, std::uint64_t) { stats = drawn; };

    ASSERT_EQ(frontend::runWindow(*engine_, options), 0);
    EXPECT_TRUE(engine_.logContains("screenshot: " + options.screenshot->string()));
    const std::optional<test::Picture> picture = test::readPng(*options.screenshot);
    ASSERT_TRUE(picture);
    ASSERT_EQ(picture->width, screen.width);
    ASSERT_EQ(picture->height, screen.height);

    // Not blank: the pale board stands out of the night sky.
    float darkest = 255.0f;
    float brightest = 0.0f;
    // Every fourth pixel of every fourth row is enough to find the extremes, and keeps the largest
    // case quick: 960 x 540 samples instead of 3840 x 2160.
    for (int y = 0; y < picture->height; y += 4) {
        for (int x = 0; x < picture->width; x += 4) {
            darkest = std::min(darkest, picture->luminance(x, y));
            brightest = std::max(brightest, picture->luminance(x, y));
        }
    }
    EXPECT_GT(brightest - darkest, 120.0f);
    // A tenth of the height below the middle, where the framed board lies: on a 1280 x 720 screen
    // that is pixel (640, 288).
    EXPECT_GT(picture->luminance(screen.width / 2, screen.height / 2 - screen.height / 10), 90.0f);

    // The second size must be the reference buildDemo gave to setCanvas.
    const float uiScale = frontend::uiScaleFor({screen.width, screen.height}, {1280.0f, 720.0f});
    for (std::size_t i = 0; i < demo->labels.size(); ++i) {
        const engine::UiRect* rect = demo->labels[i].get();
        ASSERT_NE(rect, nullptr);
        // Glyphs are thin, so one percent of bright pixels already tells a drawn text from an
        // empty rectangle. A script whose glyphs were missing altogether would leave its label
        // near zero.
        EXPECT_GT(inkShare(*picture, *rect, uiScale), 0.01f) << LABELS[i].name;
    }
    // Every cube and cap, the character's two parts and the see-through cube.
    EXPECT_EQ(stats.meshInstances, 5 * 4 * 2 + 3);
}

INSTANTIATE_TEST_SUITE_P(Screens, ScreenshotTest,
                         ::testing::Values(ScreenCase{"1280x720", 1280, 720, 30}, ScreenCase{"480x800", 480, 800, 10},
                                           ScreenCase{"3840x2160", 3840, 2160, 2}),
                         [](const auto& row) { return "screen" + row.param.name; });

// Places a rectangle of fixed size by a single point that is both anchor and pivot. Because the
// two anchors coincide, `size` is the size itself, not a margin. With anchor (1, 0), position
// (-40, 40) and size 120 x 120 on a 1280 x 720 canvas it spans x 1120 to 1240 and y 40 to 160.
engine::SceneObject& uiObject(engine::Scene& scene, engine::SceneObject& parent, const char* name, engine::Vec2 anchor,
                              engine::Vec2 position, engine::Vec2 size) {
    engine::SceneObject& object = scene.createObject(name, &parent);
    auto& rect = object.addComponent<engine::UiRect>();
    rect.anchorMin = rect.anchorMax = rect.pivot = anchor;
    rect.anchoredPosition = position;
    rect.sizeDelta = size;
    return object;
}

// Returns the image so that a test can go on changing it during a run, as the backdrop test does
// with its lamp.
engine::UiImage& picture(engine::SceneObject& object, engine::Picture shown, engine::Color color) {
    auto& image = object.addComponent<engine::UiImage>();
    image.picture = shown;
    image.color = color;
    return image;
}

// How far a rectangle of the screenshot is, on average, from the sky colour just left of the screen.
float contrastIn(const test::Picture& shot, engine::Vec2 origin, engine::Vec2 size) {
    // The sky's colour changes with height, so each row is compared with its own first pixel. That
    // needs column 0 free of anything drawn, and a rectangle that lies inside the picture, since
    // nothing is clamped here.
    float sum = 0.0f;
    int count = 0;
    for (int y = static_cast<int>(origin.y); y < static_cast<int>(origin.y + size.y); ++y) {
        const float sky = shot.luminance(0, y);
        for (int x = static_cast<int>(origin.x); x < static_cast<int>(origin.x + size.x); ++x) {
            sum += std::abs(shot.luminance(x, y) - sky);
            ++count;
        }
    }
    // An empty rectangle counts as no contrast, so a lower bound on the result fails for it.
    return count > 0 ? sum / static_cast<float>(count) : 0.0f;
}

// Takes canvas units as pixels, with no scale applied, so it suits only shots where the two are
// the same.
float contrastIn(const test::Picture& shot, const engine::UiRect& rect) {
    return contrastIn(shot, rect.laidOutOrigin, rect.laidOutSize);
}

// The largest step between neighbouring pixels: the sky changes smoothly, any drawn edge jumps.
float sharpestStepIn(const test::Picture& shot, engine::Vec2 origin, engine::Vec2 size) {
    // Compares along rows only, so the sky's change from bottom to top adds nothing. Both pixels
    // of a pair lie inside the rectangle; one less than two pixels wide gives 0.
    float sharpest = 0.0f;
    for (int y = static_cast<int>(origin.y); y < static_cast<int>(origin.y + size.y); ++y) {
        for (int x = static_cast<int>(origin.x); x + 1 < static_cast<int>(origin.x + size.x); ++x) {
            sharpest = std::max(sharpest, std::abs(shot.luminance(x + 1, y) - shot.luminance(x, y)));
        }
    }
    return sharpest;
}

// Every picture the interface uses is drawn from shapes where its rectangle is; a faded-out
// element and what a list scrolls out of view are not drawn.
TEST_F(RunWindowTest, InterfacePicturesAreDrawnWhereTheyStand) {
    // The layout leaves the 40 units at the left edge empty, because contrastIn reads the sky from
    // column 0. Rectangles are kept as handles in `shown` and measured after the run, once they
    // have been laid out.
    engine::Scene& scene = engine_->scene();
    engine::SceneObject& canvas = filling(scene, "canvas");
    const engine::Color white{1.0f, 1.0f, 1.0f, 1.0f};
    const engine::Color rose{0.96f, 0.62f, 0.72f, 1.0f};

    engine::SceneObject& panel = uiObject(scene, canvas, "audioPanel", {0.5f, 0.5f}, {0.0f, 60.0f}, {520.0f, 300.0f});
    picture(panel, engine::Picture::AudioPanel, {0.93f, 0.92f, 0.98f, 1.0f});
    std::vector<engine::Handle<engine::UiRect>> shown;
    const std::tuple<const char*, engine::Picture, float> switches[] = {{"musicOn", engine::Picture::MusicOn, -120.0f},
                                                                        {"soundOff", engine::Picture::SoundOff, 120.0f}};
    // The switches stand 120 either side of the panel's middle and are 160 wide, which leaves 80
    // between them. Their marks are children centred on them, so the switch's rectangle, the one
    // measured, takes in both.
    for (const auto& [icon, look, x] : switches) {
        engine::SceneObject& toggle = uiObject(scene, panel, "switch", {0.5f, 0.5f}, {x, 0.0f}, {160.0f, 160.0f});
        picture(toggle, engine::Picture::AudioSwitch, rose);
        toggle.addComponent<engine::Button>();
        engine::SceneObject& mark = uiObject(scene, toggle, icon, {0.5f, 0.5f}, {0.0f, 0.0f}, {110.0f, 110.0f});
        picture(mark, look, white);
        shown.push_back(engine::handleOf(*toggle.getComponent<engine::UiRect>()));
    }
    engine::SceneObject& hand = uiObject(scene, canvas, "hand", {0.0f, 0.0f}, {40.0f, 40.0f}, {120.0f, 120.0f});
    picture(hand, engine::Picture::Hand, white);
    engine::SceneObject& arrow = uiObject(scene, canvas, "arrow", {0.0f, 0.0f}, {200.0f, 40.0f}, {80.0f, 80.0f});
    picture(arrow, engine::Picture::Arrow, {1.0f, 0.85f, 0.4f, 1.0f});
    const std::tuple<const char*, engine::Picture, float> lobbyPictures[] = {
        {"moon", engine::Picture::Moon, 40.0f},
        {"playButton", engine::Picture::PlayButton, 200.0f},
        {"storeButton", engine::Picture::StoreButton, 360.0f},
        {"sleeper", engine::sleeperPicture(0), 520.0f},
        {"bear", engine::Picture::Bear, 680.0f},
        {"restartButton", engine::Picture::RestartButton, 840.0f},
        {"levelsButton", engine::Picture::LevelsButton, 1000.0f}};
    // Seven pictures in a row below the top edge, 120 wide with 160 from one to the next. The last
    // ends at 1120, still on a 1280 wide screen.
    for (const auto& [name, look, x] : lobbyPictures) {
        engine::SceneObject& shownPicture = uiObject(scene, canvas, name, {0.0f, 1.0f}, {x, -40.0f}, {120.0f, 120.0f});
        picture(shownPicture, look, {0.98f, 0.95f, 0.82f, 1.0f});
        shown.push_back(engine::handleOf(*shownPicture.getComponent<engine::UiRect>()));
    }
    engine::SceneObject& locked = uiObject(scene, canvas, "lockedLevel", {1.0f, 0.0f}, {-40.0f, 40.0f}, {120.0f, 120.0f});
    picture(locked, engine::Picture::LevelButton, rose);
    // A button that cannot be clicked must still be drawn, number and all: its rectangle is
    // measured with the others.
    locked.addComponent<engine::Button>().clickable = false;
    auto& number = locked.addComponent<engine::UiText>();
    number.text = "12";
    number.fontSize = 48.0f;
    // An intro card's picture: a sprite with a place of its own in the interface.
    engine::SceneObject& card = uiObject(scene, canvas, "introPicture", {1.0f, 0.5f}, {-40.0f, 0.0f}, {160.0f, 100.0f});
    card.addComponent<engine::Sprite>().color = {0.72f, 0.86f, 0.96f, 1.0f};
    for (engine::SceneObject* object : {&hand, &arrow, &locked, &card}) {
        shown.push_back(engine::handleOf(*object->getComponent<engine::UiRect>()));
    }

    engine::SceneObject& faded = uiObject(scene, canvas, "faded", {0.0f, 0.5f}, {40.0f, 0.0f}, {300.0f, 80.0f});
    // The image keeps its opaque white; the fading comes from the UiAlpha beside it.
    faded.addComponent<engine::UiAlpha>().alpha = 0.0f;
    picture(faded, engine::Picture::None, white);
    const engine::Handle<engine::UiRect> fadedRect = engine::handleOf(*faded.getComponent<engine::UiRect>());

    // A strip of ten level buttons in a list showing three, scrolled to its right end.
    engine::SceneObject& list = uiObject(scene, canvas, "levels", {0.5f, 0.0f}, {0.0f, 40.0f}, {390.0f, 120.0f});
    auto& scroll = list.addComponent<engine::ScrollView>();
    engine::SceneObject& content = uiObject(scene, list, "content", {0.0f, 0.0f}, {0.0f, 0.0f}, {1300.0f, 120.0f});
    scroll.content = engine::handleOf(*content.getComponent<engine::UiRect>());
    // At 1 the content's right end meets the view's: 1300 - 390 = 910 units are scrolled off to
    // the left. Buttons start at 10 + 130 i, so those with i = 7, 8 and 9, at 920, 1050 and 1180,
    // are in view, and the one before them ends at 900, just outside.
    scroll.horizontalNormalizedPosition = 1.0f;
    for (int i = 0; i < 10; ++i) {
        engine::SceneObject& level =
            uiObject(scene, content, "level", {0.0f, 0.0f}, {10.0f + 130.0f * static_cast<float>(i), 10.0f}, {110.0f, 100.0f});
        picture(level, engine::Picture::LevelButton, {0.72f, 0.86f, 0.96f, 1.0f});
        auto& label = level.addComponent<engine::UiText>();
        label.text = std::to_string(i + 1);
        label.color = {0.16f, 0.19f, 0.42f, 1.0f};
    }
    scene.wake(canvas);

    frontend::WindowOptions options = offscreen(1280, 720);
    options.screenshot = screenshotPath("interface_pictures");
    options.screenshotFrame = 1;
    ASSERT_EQ(frontend::runWindow(*engine_, options), 0);
    const std::optional<test::Picture> shot = test::readPng(*options.screenshot);
    ASSERT_TRUE(shot);
    // Checked for null first: a handle whose object is gone would otherwise be dereferenced on the
    // next line.
    for (const auto& rect : shown) {
        ASSERT_NE(rect.get(), nullptr);
        EXPECT_GT(contrastIn(*shot, *rect), 25.0f) << rect->object().name();
    }
    // Bare sky differs by less than 3 from one pixel to the next, so the limit leaves room for its
    // gradient and for little else.
    EXPECT_LT(sharpestStepIn(*shot, fadedRect->laidOutOrigin, fadedRect->laidOutSize), 3.0f);
    // The list shows its last three buttons inside its own rectangle and nothing either side.
    const engine::UiRect* view = list.getComponent<engine::UiRect>();
    // A strip 50 wide that stops 10 short of the list's left edge: x 385 to 435 for a list
    // starting at 445. The button scrolled out just before the view would lie at 325 to 435, so it
    // would show up here if the list did not clip.
    EXPECT_LT(sharpestStepIn(*shot, view->laidOutOrigin - engine::Vec2(60.0f, 0.0f), {50.0f, view->laidOutSize.y}),
              3.0f);
    // The same strip on the right, starting 10 past the list's edge.
    EXPECT_LT(sharpestStepIn(*shot, view->laidOutOrigin + engine::Vec2(view->laidOutSize.x + 10.0f, 0.0f),
                             {50.0f, view->laidOutSize.y}),
              3.0f);
    EXPECT_GT(contrastIn(*shot, *view), 25.0f);
}

// A figure is worked out once where it stands and kept for the frames after: one that moves by a
// fraction of a pixel each frame is worked out again where it now stands, and looks exactly as one
// that stood there from the start. Inside a list's clip and outside it.
TEST_F(RunWindowTest, AMovingFigureEndsAsOneThatStoodThereFromTheStart) {
    constexpr std::uint64_t LAST_FRAME = 4;
    // Runs one engine from start to finish and returns its last frame. A `step` of 0 gives a
    // figure that stands still, so both pictures come from the same code and differ only in how
    // the figures got to their place.
    const auto shotOf = [this](const std::string& shot, float firstX, float step) -> std::optional<test::Picture> {
        test::TestEngine engine;
        engine::Scene& scene = engine->scene();
        engine::SceneObject& canvas = filling(scene, "canvas");
        engine::SceneObject& list = uiObject(scene, canvas, "levels", {0.5f, 0.5f}, {0.0f, -50.0f}, {150.0f, 90.0f});
        list.addComponent<engine::ScrollView>();
        std::vector<engine::UiRect*> moving;
        // One figure directly on the canvas and one inside the list, so that both the clipped and
        // the unclipped way of drawing are compared.
        for (auto [parent, name, shown, y] : {std::tuple{&canvas, "playButton", engine::Picture::PlayButton, 60.0f},
                                              std::tuple{&list, "hand", engine::Picture::Hand, 0.0f}}) {
            engine::SceneObject& figure = uiObject(scene, *parent, name, {0.0f, 0.5f}, {firstX, y}, {80.0f, 80.0f});
            picture(figure, shown, {0.98f, 0.95f, 0.82f, 1.0f});
            moving.push_back(figure.getComponent<engine::UiRect>());
        }
        scene.wake(canvas);
        frontend::WindowOptions options = offscreen(320, 240);
        options.screenshot = screenshotPath(shot);
        options.screenshotFrame = LAST_FRAME;
        options.scriptedInput = [moving, firstX, step](engine::InputSnapshot&, std::uint64_t frame) {
            for (engine::UiRect* rect : moving) {
                // Worked out anew from the frame number instead of added up, so no rounding error
                // gathers. The script runs before its frame is drawn, so the last frame shows the
                // position for frame 4.
                rect->anchoredPosition.x = firstX + step * static_cast<float>(frame);
            }
        };
        // An ASSERT cannot be used in a lambda that returns a value. A failed run gives an empty
        // picture instead, which the test's ASSERT_TRUE catches.
        if (frontend::runWindow(*engine, options) != 0) {
            return std::nullopt;
        }
        return test::readPng(*options.screenshot);
    };
    // Puts the figures at 20.37, 20.74, 21.11 and 21.48, a new fraction each time, so a figure
    // kept from an earlier frame would be off by part of a pixel.
    const float step = 0.37f;
    const std::optional<test::Picture> moved = shotOf("figure_moved", 20.0f, step);
    // The same sum the moving run makes in its last frame, 20 + 0.37 * 4 = 21.48, so both stand at
    // the same position down to the rounding.
    const std::optional<test::Picture> standing =
        shotOf("figure_standing", 20.0f + step * static_cast<float>(LAST_FRAME), 0.0f);
    ASSERT_TRUE(moved && standing);
    EXPECT_EQ(moved->rgb, standing->rgb);
}

// Cubes are instanced: a board ten times larger costs no more draw calls.
TEST_F(RunWindowTest, DrawCallsDoNotGrowWithTheBoard) {
    std::vector<frontend::gl::DrawStats> drawn;
    // Boards of 4 and 120 cubes, each with its own engine and window.
    for (const auto& [columns, rows] : std::vector<std::pair<int, int>>{{2, 2}, {12, 10}}) {
        test::TestEngine engine;
        const auto demo = buildDemo(*engine, columns, rows);
        frontend::WindowOptions options = offscreen(640, 360);
        options.frameLimit = 3;
        options.onFrameDrawn = [&drawn](const frontend::gl::DrawStats& stats, std::uint64_t frame) {
            // Frames count from 0, so with a limit of 3 this is the last one. One entry is kept
            // per board.
            if (frame == 2) {
                drawn.push_back(stats);
            }
        };
        ASSERT_EQ(frontend::runWindow(*engine, options), 0);
    }
    // Guards the indexing below: a run that never reached frame 2 would leave an entry out.
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_EQ(drawn[0].drawCalls, drawn[1].drawCalls);
    // 240 cubes and caps plus the character's two parts and the ghost: 243 instances really were
    // drawn, so the equal number of draws does not come from leaving cubes out.
    EXPECT_EQ(drawn[1].meshInstances, 12 * 10 * 2 + 3);
    // Equality alone would also hold if both boards had become costlier by the same amount; this
    // bound catches that.
    EXPECT_LE(drawn[1].drawCalls, 16);
    RecordProperty("drawCalls", drawn[1].drawCalls);
}

TEST_F(RunWindowTest, AScriptedPressAndReleaseOnAButtonClicksItOnce) {
    const auto demo = buildDemo(*engine_, 3, 3);
    frontend::WindowOptions options = offscreen(1280, 720);
    options.frameLimit = 6;
    // The button's centre on a 1280 x 720 screen, where a unit is a pixel.
    const engine::Vec2 centre{1280.0f - 24.0f - 48.0f, 720.0f - 24.0f - 48.0f};
    // Press and release come two frames apart, at the same point, (1208, 648) from the lower left.
    // Frame 3 lies between them with the button held.
    options.scriptedInput = [centre](engine::InputSnapshot& input, std::uint64_t frame) {
        if (frame == 2) {
            input.primaryWentDown = true;
            input.primaryDownPosition = centre;
        }
        if (frame == 4) {
            input.primaryWentUp = true;
            input.primaryUpPosition = centre;
        }
    };
    ASSERT_EQ(frontend::runWindow(*engine_, options), 0);
    EXPECT_EQ(demo->clicks, 1);
}

TEST_F(RunWindowTest, AFrameThatThrowsClosesTheWindowWithOneLogLine) {
    const auto demo = buildDemo(*engine_, 2, 2);
    frontend::WindowOptions options = offscreen(320, 240);
    options.frameLimit = 10;
    // The exception is thrown from inside the frame loop. runWindow must turn it into a return
    // value of 1 and a log line naming the frame; if it came out of runWindow, the two checks
    // below would never be reached.
    options.scriptedInput = [](engine::InputSnapshot&, std::uint64_t frame) {
        if (frame == 1) {
            throw std::runtime_error("the script broke");
        }
    };
    EXPECT_EQ(frontend::runWindow(*engine_, options), 1);
    EXPECT_TRUE(engine_.logContains("frame 1: the script broke; the window closes"));
}

// With a hook, Escape is the game's to answer and the window stays open; without one, it closes
// the window.
struct EscapeCase {
    std::string name;
    bool hooked;
    int expectedCalls;
};

class EscapeTest : public RunWindowTest, public ::testing::WithParamInterface<EscapeCase> {};

TEST_P(EscapeTest, EscapeRunsTheGamesHookOrClosesTheWindow) {
    const auto demo = buildDemo(*engine_, 2, 2);
    frontend::WindowOptions options = offscreen(320, 240);
    options.frameLimit = 10;
    int calls = 0;
    std::uint64_t lastFrame = 0;
    if (GetParam().hooked) {
        options.onEscape = [&calls] { ++calls; };
    }
    // Keeps the number of the last frame drawn, which tells whether the window ran to its limit or
    // closed early.
    options.onFrameDrawn = [&lastFrame](const frontend::gl::DrawStats&, std::uint64_t frame) { lastFrame = frame; };
    options.scriptedInput = [](engine::InputSnapshot&, std::uint64_t frame) {
        if (frame == 2) {
            // Zeroed, then given just the type and the key. SDL_PushEvent copies the event into
            // SDL's queue, so it may be a local variable, and the window meets it as it would a
            // real key press.
            SDL_Event escape{};
            escape.type = SDL_KEYDOWN;
            escape.key.keysym.sym = SDLK_ESCAPE;
            SDL_PushEvent(&escape);
        }
    };
    ASSERT_EQ(frontend::runWindow(*engine_, options), 0);
    EXPECT_EQ(calls, GetParam().expectedCalls);
    // The hooked run goes on to its limit of 10 frames, numbered 0 to 9. The unhooked one still
    // draws frame 2, in which the key was pressed, and no frame after it.
    EXPECT_EQ(lastFrame, GetParam().hooked ? 9u : 2u);
}

INSTANTIATE_TEST_SUITE_P(Hooks, EscapeTest,
                         ::testing::Values(EscapeCase{"hooked", true, 1}, EscapeCase{"unhooked", false, 0}),
                         [](const auto& row) { return row.param.name; });

TEST_F(RunWindowTest, SoundsWithoutFilesPlaySilentlyAndTheDevicesAreGivenBack) {
    const auto demo = buildDemo(*engine_, 2, 2);
    engine::SceneObject& speaker = engine_->scene().createObject("speaker");
    auto& source = speaker.addComponent<engine::AudioSource>();
    source.clip = engine_->audioClips().clip("noSuchClip");
    // With no file to take a length from, the clip is given one by hand. The run lasts 4 frames of
    // a sixtieth of a second, so the sound is still under way when the window closes.
    source.clip->length = 1.0f;
    // buildDemo has already woken the roots that were there; this one came later.
    engine_->scene().wake(speaker);
    frontend::WindowOptions options = offscreen(320, 240);
    options.frameLimit = 4;
    options.scriptedInput = [&source](engine::InputSnapshot&, std::uint64_t frame) {
        // Played from within the run, when the window has put its own audio in place of the
        // headless one.
        if (frame == 1) {
            source.play();
        }
    };
    ASSERT_EQ(frontend::runWindow(*engine_, options), 0);
    EXPECT_TRUE(engine_.logContains("audio: no file for clip \"noSuchClip\""));
    // Back to the headless ones: the opener writes links to the log again.
    engine_->linkOpener().open("https://example.com");
    EXPECT_TRUE(engine_.logContains("open link: https://example.com"));
}

// The desktop's opener ends soon after it has handed the link on: the window collects it then, not
// at the next link, so no zombie stays while the game runs.
TEST_F(RunWindowTest, AFinishedLinkOpenerIsCollectedInTheNextFrame) {
    // Has to live until the run is over, since the link is opened from inside it.
    const test::FakeDesktopOpener desktop;
    const auto demo = buildDemo(*engine_, 2, 2);
    frontend::WindowOptions options = offscreen(320, 240);
    options.frameLimit = 4;
    pid_t ended = 0;
    options.scriptedInput = [&](engine::InputSnapshot&, std::uint64_t frame) {
        if (frame == 1) {
            engine_->linkOpener().open("https://example.com/stepfall");
            // Holds up frame 1 until the opener has ended. Without this wait the check later in
            // the same frame could come too early and find no ended child merely because it was
            // still running.
            ended = test::waitForEndedChild();
        }
    };
    // Starts as true, so the test fails if frame 1 is never drawn and the question never asked.
    bool zombie = true;
    options.onFrameDrawn = [&zombie](const frontend::gl::DrawStats&, std::uint64_t frame) {
        // Still the frame the link was opened in: the collecting has to happen between the script
        // and this call.
        if (frame == 1) {
            zombie = test::hasEndedChild();
        }
    };
    ASSERT_EQ(frontend::runWindow(*engine_, options), 0);
    // Proves there was a child to collect; otherwise finding none would mean nothing.
    EXPECT_NE(ended, 0);
    EXPECT_FALSE(zombie);
    EXPECT_TRUE(engine_.logContains("open link: https://example.com/stepfall"));
}

// The channels the mixer plays at some volume, its music channel among them.
int audibleChannels() {
    // SDL_mixer keeps music apart from its numbered channels, so it is asked about on its own. A
    // volume of -1 asks for the present volume without changing it. Music playing at volume 0 is
    // not counted.
    int audible = Mix_PlayingMusic() != 0 && Mix_VolumeMusic(-1) > 0 ? 1 : 0;
    // Called with -1, Mix_AllocateChannels returns the number of channels and leaves them as they
    // are.
    for (int channel = 0; channel < Mix_AllocateChannels(-1); ++channel) {
        audible += Mix_Playing(channel) != 0 && Mix_Volume(channel, -1) > 0 ? 1 : 0;
    }
    return audible;
}

// A first screen to start with and how the window brings it up. `backdropFirst` is false unless a
// case sets it.
struct MusicCase {
    std::string name;
    // 0: the lobby, as at launch; else as --level N.
    std::int32_t level;
    // As the game's window shows its first screen: the backdrop alone until the screen is ready.
    bool backdropFirst = false;
};

class WindowMusicTest : public ::testing::TestWithParam<MusicCase> {};

// The game's scene starts its music before the window and its sound device exist; the music is
// heard all the same, from the frame after the first screen is shown whole.
TEST_P(WindowMusicTest, TheFirstScreensMusicIsHeardOnceTheScreenIsShown) {
    // SDL reads this when it opens its audio, so it has to be set before runWindow. The dummy
    // driver needs no sound card, and the 1 replaces a value already set. It stays set for the
    // tests that run after this one in the same process.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    test::GameHarness h;
    // Level 0 leaves the harness in the lobby it starts with.
    if (GetParam().level > 0) {
        h.startLevel(GetParam().level);
    }
    frontend::WindowOptions options;
    options.width = 320;
    options.height = 180;
    options.offscreen = true;
    options.fixedDt = test::GameHarness::DT;
    options.backdropUntilReady = GetParam().backdropFirst;
    // Far more frames than the screen takes to show whole.
    options.frameLimit = 16;
    std::optional<std::uint64_t> shownWhole;
    // No count can be -1, so a run in which the sound was never looked at fails the last check.
    int audible = -1;
    options.onFrameDrawn = [&](const frontend::gl::DrawStats& stats, std::uint64_t frame) {
        // Looked at during the run, while the window still has its sound device open. With frames
        // 0 to 15 the screen has to be whole by frame 14 for there to be a frame after it.
        if (shownWhole && frame == *shownWhole + 1) {
            audible = audibleChannels();
        }
        // Keeps the first whole frame; later ones are whole too and must not move it.
        if (stats.wholeScreen && !shownWhole) {
            shownWhole = frame;
        }
    };
    ASSERT_EQ(frontend::runWindow(h.engine(), options), 0);
    ASSERT_TRUE(shownWhole);
    if (GetParam().backdropFirst) {
        EXPECT_GT(*shownWhole, 0u) << "the backdrop alone first";
    } else {
        EXPECT_EQ(*shownWhole, 0u);
    }
    // Exactly one: 0 would mean the music started before the device existed was lost, 2 that
    // another sound plays along with it.
    EXPECT_EQ(audible, 1) << "one music, and nothing else yet";
}

INSTANTIATE_TEST_SUITE_P(Starts, WindowMusicTest,
                         ::testing::Values(MusicCase{"lobby", 0}, MusicCase{"levelWithIntro", 4},
                                           MusicCase{"levelWithoutIntro", 5},
                                           MusicCase{"lobbyShownAfterItsBackdrop", 0, true},
                                           MusicCase{"levelShownAfterItsBackdrop", 4, true}),
                         [](const auto& row) { return row.param.name; });

// An opaque backdrop behind the world takes the sky's place: a change to it shows in the very next
// frame, and the board is drawn over it.
TEST_F(RunWindowTest, TheBackdropBehindTheBoardShowsEveryChangeAtOnce) {
    engine::Scene& scene = engine_->scene();
    engine::SceneObject& sky = filling(scene, "sky");
    sky.addComponent<engine::UiCanvas>().behindWorld = true;
    engine::SceneObject& backdrop = filling(scene, "background", &sky);
    picture(backdrop, engine::Picture::NightSky, {0.05f, 0.06f, 0.2f, 1.0f});
    engine::SceneObject& lamp = uiObject(scene, sky, "lamp", {0.0f, 0.0f}, {20.0f, 20.0f}, {100.0f, 100.0f});
    // Almost black to begin with, far below the 150 asked for at the end. The reference is kept so
    // that the script can light the lamp.
    engine::UiImage& lampImage = picture(lamp, engine::Picture::Cover, {0.1f, 0.1f, 0.1f, 1.0f});
    engine::SceneObject& platform = scene.createObject("platform");
    engine::SceneObject& cube = scene.createObject("cube", &platform);
    addMesh(cube, engine::MESH_BEVEL_CUBE, {0.95f, 0.95f, 0.95f, 1.0f});
    // Two separate roots, the backdrop's canvas and the board, so each is woken.
    scene.wake(sky);
    scene.wake(platform);

    frontend::WindowOptions options = offscreen(320, 180);
    options.screenshot = screenshotPath("backdrop");
    options.screenshotFrame = 6;
    options.scriptedInput = [&](engine::InputSnapshot&, std::uint64_t frame) {
        // The change comes in the very frame that is saved, after six frames with the lamp dark. A
        // backdrop kept from one of those would still show it dark.
        if (frame == 6) {
            lampImage.color = {1.0f, 0.9f, 0.2f, 1.0f};
        }
    };
    ASSERT_EQ(frontend::runWindow(*engine_, options), 0);
    const std::optional<test::Picture> shot = test::readPng(*options.screenshot);
    ASSERT_TRUE(shot);
    const float uiScale = frontend::uiScaleFor({320.0f, 180.0f}, {1280.0f, 720.0f});
    // The lamp spans 20 to 120 units, so its middle is at 70. Both sides of this screen are a
    // quarter of the reference: at a scale of 0.25 that is 17.5, cut to pixel 17.
    const glm::ivec2 lampCentre(glm::vec2(70.0f) * uiScale);
    EXPECT_GT(shot->luminance(lampCentre.x, lampCentre.y), 150.0f) << "the lamp lit in frame 6 shows in frame 6";
    // The screen's middle, where the framed cube stands.
    EXPECT_GT(shot->luminance(160, 90), 150.0f) << "the board stands over the backdrop";
    EXPECT_LT(shot->luminance(300, 20), 60.0f) << "the night fills the rest of the screen";
}

struct WaitingBoardCase {
    std::string name;
    // Whether the platform holds the board's cubes, and whether it is shown.
    bool built;
    bool shown;
    // What the test expects: programs are made ready only when the board is built and not shown.
    bool readied;
};

class WaitingBoardTest : public RunWindowTest, public ::testing::WithParamInterface<WaitingBoardCase> {
protected:
    // A card over the night and the platform behind it; the programs readied in each frame, and
    // the last frame's picture.
    std::vector<int> run(const char* framedObject, const std::string& shotName) {
        // An engine of its own for each call, since the test below runs the same scene twice.
        test::TestEngine engine;
        engine::Scene& scene = engine->scene();
        scene.createObject("camera").addComponent<engine::Camera>().clearColor = {0.1f, 0.12f, 0.26f, 1.0f};
        engine::SceneObject& canvas = filling(scene, "canvas");
        picture(uiObject(scene, canvas, "card", {0.5f, 0.5f}, {0.0f, 0.0f}, {600.0f, 300.0f}), engine::Picture::IntroCard,
                {0.4f, 0.3f, 0.7f, 1.0f});
        engine::SceneObject& platform = scene.createObject("platform");
        // An inactive platform still holds its cubes; that is the waiting board. The case that is
        // built and shown differs from it in this line alone.
        platform.setActive(GetParam().shown);
        if (GetParam().built) {
            for (int i = 0; i < 3; ++i) {
                engine::SceneObject& cube = scene.createObject("cube", &platform);
                cube.localPosition = {static_cast<float>(i), 0.0f, 0.0f};
                addMesh(cube, engine::MESH_BEVEL_CUBE, pastel(i));
            }
        }
        engine->setCanvas(canvas, {1280.0f, 720.0f});
        for (std::size_t i = 0; i < scene.rootCount(); ++i) {
            scene.wake(scene.root(i));
        }
        frontend::WindowOptions options = offscreen(320, 180);
        // Replaces the "platform" set by offscreen(). With an empty name the renderer is given no
        // board to get ready for.
        options.framedObject = framedObject;
        options.screenshot = screenshotPath(shotName);
        options.screenshotFrame = LAST_FRAME;
        std::vector<int> readied;
        options.onFrameDrawn = [&readied](const frontend::gl::DrawStats& stats, std::uint64_t) {
            // One entry per frame, so the index is the frame's number.
            readied.push_back(stats.programsWarmed);
        };
        // EXPECT, because ASSERT does not compile in a function that returns a value. After a
        // failed run the caller's check of the size stops the test.
        EXPECT_EQ(frontend::runWindow(*engine, options), 0);
        return readied;
    }

    // Time enough for the renderer to wait a few frames and then make every program ready.
    static constexpr std::uint64_t LAST_FRAME = 24;
};

// The programs a board is drawn with are made ready while it waits behind another screen, one a
// frame and unseen; a screen with no board waiting (the lobby) or with the board shown makes none.
TEST_P(WaitingBoardTest, ReadiesTheBoardsProgramsOneAFrameOnlyWhileItWaits) {
    const std::vector<int> readied = run("platform", "waiting_" + GetParam().name);
    // Frames 0 to 24 make 25 entries.
    ASSERT_EQ(readied.size(), LAST_FRAME + 1);
    int total = 0;
    for (const int count : readied) {
        // At most one a frame, so that getting ready never slows the screen in front by more than
        // one program's work.
        EXPECT_LE(count, 1);
        total += count;
    }
    // Nothing was readied, so there is no second picture to compare with.
    if (!GetParam().readied) {
        EXPECT_EQ(total, 0);
        return;
    }
    EXPECT_GT(total, 1);
    EXPECT_EQ(readied.back(), 0) << "all made ready within the frames run";

    const std::string plainName = "waiting_" + GetParam().name + "_unframed";
    // The same scene with no framed object: nothing is made ready, so its last frame is what the
    // screen looks like untouched by that work.
    const std::vector<int> unframed = run("", plainName);
    EXPECT_EQ(std::count(unframed.begin(), unframed.end(), 0), static_cast<std::ptrdiff_t>(unframed.size()));
    const std::optional<test::Picture> shot = test::readPng(screenshotPath("waiting_" + GetParam().name));
    const std::optional<test::Picture> plain = test::readPng(screenshotPath(plainName));
    ASSERT_TRUE(shot && plain);
    // Compared byte for byte: a single pixel left behind by a program's first draw would fail
    // here.
    EXPECT_EQ(shot->rgb, plain->rgb) << "nothing drawn to make them ready shows";
}

INSTANTIATE_TEST_SUITE_P(Boards, WaitingBoardTest,
                         ::testing::Values(WaitingBoardCase{"behindTheIntroCard", true, false, true},
                                           WaitingBoardCase{"noneYetAsInTheLobby", false, false, false},
                                           WaitingBoardCase{"onScreen", true, true, false}),
                         [](const auto& row) { return row.param.name; });

}  // namespace
