#include "frontend/web/run_page.h"

#include "frontend/drawing_scale.h"
#include "frontend/gl/gl_profile.h"
#include "frontend/gl/renderer.h"
#include "frontend/gl/shader_program.h"
#include "frontend/web/canvas_text_rasterizer.h"
#include "frontend/web/page_calls.h"
#include "frontend/web/page_input.h"
#include "frontend/web/page_link_opener.h"
#include "frontend/web/web_audio_backend.h"

#include "engine/engine.h"
#include "engine/prefs_store.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <exception>
#include <cstdlib>
#include <memory>
#include <sstream>

namespace frontend::web {

namespace {

constexpr double MILLISECONDS = 1000.0;
// The first frames make the screen's programs ready, each slow in its own way: the frame rate is
// judged from the frames after them.
constexpr std::uint64_t SETTLING_FRAMES = 30;

// Notices each save of the prefs file (its atomic write makes a new file each time) and has it
// stored in IndexedDB, so a tab closed right after loses nothing.
class SavedDataWatch final {
public:
    // The result of this first changed() is dropped on purpose: it only records the file as it
    // stands, so prefs that already exist at start cause no sync after the first frame.
    explicit SavedDataWatch(std::filesystem::path prefsFile) : file_(std::move(prefsFile)) { changed(); }

    void afterFrame() {
        if (changed()) {
            stepfall_saved_sync();
        }
    }

private:
    bool changed() {
        struct stat now {};
        const bool exists = stat(file_.c_str(), &now) == 0;
        // Appearing and vanishing both count as a change. The inode is needed beside size and
        // time: a new file of the same length written within the same second has equal st_size and
        // st_mtime.
        const bool differs = exists != exists_ || (exists && (now.st_ino != last_.st_ino || now.st_size != last_.st_size ||
                                                              now.st_mtime != last_.st_mtime));
        exists_ = exists;
        last_ = now;
        return differs;
    }

    std::filesystem::path file_;
    bool exists_ = false;
    struct stat last_ {};
};

// The page's way to window.stepfall.status(), for the run below.
const char* readStatus();

// Every GL object the game draws with, made on a context that is current: at the start, and again
// when a lost context is given back, as nothing made on it before survives.
std::unique_ptr<gl::Renderer> makeRenderer(engine::Log& log, std::string& error) {
    return gl::Renderer::create(gl::GlProfile::Es30, std::make_unique<CanvasTextRasterizer>(), log, error,
                                gl::FirstFrames::BackdropUntilReady);
}

class PageRun final {
public:
    PageRun(engine::Engine& engine, PageOptions options, std::unique_ptr<gl::Renderer> renderer)
        : engine_(engine), options_(std::move(options)), renderer_(std::move(renderer)),
          input_(options_.canvas, options_.onEscape), watch_(options_.dataDir / engine::PrefsStore::FILE_NAME),
          frameStep_(std::make_unique<FrameStep>(engine, *renderer_, options_.hooks)),
          scale_(static_cast<float>(emscripten_get_device_pixel_ratio())) {
        frameStep_->setDrawOnDemand(true);
    }

    static void frame(void* self) { static_cast<PageRun*>(self)->frame(); }
    const char* canvas() const { return options_.canvas.c_str(); }

    // The page asks between frames, only while a browser test runs.
    const char* status() {
        // Kept in a member because the returned pointer must outlive this call; it holds until the
        // next call replaces the text.
        status_ = options_.status();
        return status_.c_str();
    }

    void setReducedMotion(bool reduced) { engine_.setReducedMotion(reduced); }

    void keepDrawing(bool on) {
        keepDrawing_ = on;
        frameStep_->setDrawOnDemand(!on);
    }

    // Nothing is drawn, and the game waits where it stands, until the context is given back.
    void contextLost() {
        lost_ = true;
        stepfall_page_picture_lost(options_.restoringText.c_str(), options_.pictureLostText.c_str(),
                                   options_.reloadText.c_str());
    }

    void contextRestored() {
        std::string error;
        // The old objects' names belong to the lost context: letting them go deletes nothing new.
        frameStep_.reset();
        renderer_ = makeRenderer(engine_.log(), error);
        if (!renderer_) {
            engine_.log().write("renderer: " + error + " after the context came back");
            return;
        }
        frameStep_ = std::make_unique<FrameStep>(engine_, *renderer_, options_.hooks);
        frameStep_->setDrawOnDemand(!keepDrawing_);
        // The canvas is drawn again at its size, and the time away is no frame's time.
        width_ = 0;
        height_ = 0;
        last_ = 0.0;
        lost_ = false;
        stepfall_page_picture_lost(nullptr, nullptr, nullptr);
        engine_.log().write("window: the WebGL context came back; every GL object was made again");
    }

    void setHidden(bool hidden) {
        stepfall_audio_pause(hidden ? 1 : 0);
        if (hidden) {
            // The level in play pauses: whoever comes back finds it waiting, not lost.
            input_.sightLost();
            emscripten_pause_main_loop();
        } else {
            // The time away is no frame's time.
            last_ = emscripten_get_now();
            emscripten_resume_main_loop();
        }
    }

private:
    void frame() {
        if (lost_ || !renderer_) {
            return;
        }
        const double now = emscripten_get_now();
        const float measured = last_ > 0.0 ? static_cast<float>((now - last_) / MILLISECONDS) : 0.0f;
        last_ = now;
        const FrameScreen screen = fitCanvas();
        input_.setScreen(density_, screen.pixels.y);
        try {
            const gl::DrawStats stats = frameStep_->run(screen, input_.takeSnapshot(), input_.pointer(), frame_,
                                                        std::clamp(measured, 0.0f, LONGEST_FRAME));
            followFrameRate(stats.drawn, measured);
        } catch (const std::exception& caught) {
            engine_.log().write("frame " + std::to_string(frame_) + ": " + caught.what() + "; the game stops");
            emscripten_cancel_main_loop();
            return;
        }
        watch_.afterFrame();
        if (options_.afterFrame) {
            options_.afterFrame();
        }
        if (frame_ == 0 && options_.status) {
            stepfall_page_offer_status(readStatus);
        }
        ++frame_;
    }

    // Only frames drawn one after another tell how fast frames can be drawn; the first frames
    // (programs made ready) and those after a pause tell nothing.
    void followFrameRate(bool drawn, float measured) {
        if (drawn) {
            stepfall_page_frame_drawn(density_);
        }
        if (drawn && drewLast_ && measured > 0.0f && measured < LONGEST_FRAME && frame_ > SETTLING_FRAMES) {
            scale_.frameDrawn(measured);
        } else if (!drawn) {
            scale_.frameLeftOut();
        }
        drewLast_ = drawn;
    }

    // The canvas's drawing buffer follows its size on the page (turns and resizes included), at a
    // density between the CSS pixel and the screen's own that holds the frame rate.
    FrameScreen fitCanvas() {
        double cssWidth = 0.0;
        double cssHeight = 0.0;
        emscripten_get_element_css_size(options_.canvas.c_str(), &cssWidth, &cssHeight);
        const auto ratio = static_cast<float>(std::max(emscripten_get_device_pixel_ratio(), 0.5));
        if (ratio != ratio_) {
            ratio_ = ratio;
            scale_.setDensest(ratio);
        }
        density_ = std::min(ratio_, scale_.density());
        const int width = std::max(1, static_cast<int>(std::lround(cssWidth * density_)));
        const int height = std::max(1, static_cast<int>(std::lround(cssHeight * density_)));
        if (width != width_ || height != height_) {
            emscripten_set_canvas_element_size(options_.canvas.c_str(), width, height);
            width_ = width;
            height_ = height;
        }
        FrameScreen screen;
        screen.pixels = {static_cast<float>(width), static_cast<float>(height)};
        screen.windowSize = {static_cast<float>(cssWidth), static_cast<float>(cssHeight)};
        return screen;
    }

    engine::Engine& engine_;
    PageOptions options_;
    std::unique_ptr<gl::Renderer> renderer_;
    PageInput input_;
    SavedDataWatch watch_;
    std::unique_ptr<FrameStep> frameStep_;
    DrawingScale scale_;
    std::uint64_t frame_ = 0;
    double last_ = 0.0;
    // The screen's device pixels per CSS pixel, and the drawing buffer's.
    float ratio_ = 0.0f;
    float density_ = 1.0f;
    bool drewLast_ = false;
    bool keepDrawing_ = false;
    bool lost_ = false;
    int width_ = 0;
    int height_ = 0;
    std::string status_;
};

// The one run of the page; it lives as long as the page, as the browser calls its frames until the
// tab closes.
std::unique_ptr<PageRun> pageRun;

// Offered only from the run's first frame, when the run exists.
const char* readStatus() { return pageRun->status(); }

void visibilityChanged(int hidden) {
    if (pageRun != nullptr) {
        pageRun->setHidden(hidden != 0);
    }
}

void reducedMotionChanged(int reduced) {
    if (pageRun != nullptr) {
        pageRun->setReducedMotion(reduced != 0);
    }
}

void keepDrawing(int on) {
    if (pageRun != nullptr) {
        pageRun->keepDrawing(on != 0);
    }
}

// True asks the browser to give the context back.
EM_BOOL contextLost(int, const void*, void*) {
    if (pageRun != nullptr) {
        pageRun->contextLost();
    }
    return EM_TRUE;
}

EM_BOOL contextRestored(int, const void*, void*) {
    if (pageRun != nullptr) {
        pageRun->contextRestored();
    }
    return EM_TRUE;
}

}  // namespace

bool runPage(engine::Engine& engine, PageOptions options) {
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    attributes.alpha = EM_FALSE;
    attributes.depth = EM_TRUE;
    attributes.antialias = EM_TRUE;
    attributes.premultipliedAlpha = EM_FALSE;
    const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = emscripten_webgl_create_context(options.canvas.c_str(), &attributes);
    if (context <= 0 || emscripten_webgl_make_context_current(context) != EMSCRIPTEN_RESULT_SUCCESS) {
        engine.log().write("window: this browser offers no WebGL2 context");
        return false;
    }
    // Where the browser compiles programs on threads of its own, no frame waits for one.
    gl::LazyProgram::compileInParallel(emscripten_webgl_enable_extension(context, "KHR_parallel_shader_compile") ==
                                       EM_TRUE);
    std::string error;
    std::unique_ptr<gl::Renderer> renderer = makeRenderer(engine.log(), error);
    if (!renderer) {
        engine.log().write("renderer: " + error);
        return false;
    }
    engine.setAudioBackend(std::make_unique<WebAudioBackend>(engine.resources().contentRoot(), engine.log()));
    engine.setLinkOpener(std::make_unique<PageLinkOpener>(engine.log()));
    pageRun = std::make_unique<PageRun>(engine, std::move(options), std::move(renderer));
    stepfall_page_watch_visibility(visibilityChanged);
    stepfall_page_watch_reduced_motion(reducedMotionChanged);
    stepfall_page_offer_keep_drawing(keepDrawing);
    emscripten_set_webglcontextlost_callback(pageRun->canvas(), nullptr, EM_FALSE, contextLost);
    emscripten_set_webglcontextrestored_callback(pageRun->canvas(), nullptr, EM_FALSE, contextRestored);
    emscripten_set_main_loop_arg(PageRun::frame, pageRun.get(), 0, EM_FALSE);
    return true;
}

void mountSavedData(const std::filesystem::path& folder, void (*ready)(int kept)) {
    stepfall_saved_mount(folder.c_str(), ready);
}

std::vector<std::string> browserLocales() {
    char* listed = stepfall_page_languages();
    // The stream copies the text, one locale per line, so the page's buffer can be freed before
    // the lines are read.
    std::istringstream lines(listed);
    std::free(listed);
    std::vector<std::string> locales;
    for (std::string locale; std::getline(lines, locale);) {
        locales.push_back(locale);
    }
    return locales;
}

}  // namespace frontend::web
