/*
 * Sets up the page's single PageRun and lets the browser's main loop drive it. runPage makes the
 * WebGL2 context current, builds the renderer on it, gives the engine its audio and link back
 * ends, then creates the run and registers its callbacks. Each frame measures the time passed,
 * fits the canvas, runs the shared frame step with the input gathered since the last one, and then
 * looks for a new prefs file. The plain function callbacks for status and visibility find the run
 * through pageRun.
 */
#include "frontend/web/run_page.h"

#include "frontend/gl/gl_profile.h"
#include "frontend/gl/renderer.h"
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

class PageRun final {
public:
    // The parameters are moved from first, so the later initialisers read options_ and *renderer_
    // instead. That relies on both members being declared before input_, watch_ and frameStep_.
    PageRun(engine::Engine& engine, PageOptions options, std::unique_ptr<gl::Renderer> renderer)
        : engine_(engine), options_(std::move(options)), renderer_(std::move(renderer)),
          input_(options_.canvas, options_.onEscape), watch_(options_.dataDir / engine::PrefsStore::FILE_NAME),
          frameStep_(engine, *renderer_, options_.hooks) {}

    static void frame(void* self) { static_cast<PageRun*>(self)->frame(); }

    // The page asks between frames, only while a browser test runs.
    const char* status() {
        // Kept in a member because the returned pointer must outlive this call; it holds until the
        // next call replaces the text.
        status_ = options_.status();
        return status_.c_str();
    }

    // last_ is reset before the loop resumes; otherwise the first frame back would measure the
    // whole absence and, even clamped, advance the game by LONGEST_FRAME.
    void setHidden(bool hidden) {
        stepfall_audio_pause(hidden ? 1 : 0);
        if (hidden) {
            emscripten_pause_main_loop();
        } else {
            // The time away is no frame's time.
            last_ = emscripten_get_now();
            emscripten_resume_main_loop();
        }
    }

private:
    void frame() {
        const double now = emscripten_get_now();
        // last_ is 0 only before the first frame, which therefore gets no time. Later, 1016 ms
        // after 1000 ms gives 0.016 seconds.
        const float measured = last_ > 0.0 ? static_cast<float>((now - last_) / MILLISECONDS) : 0.0f;
        last_ = now;
        // Comes before setScreen, as fitCanvas also refreshes ratio_, and the pointer must be
        // converted with the size this frame is drawn at.
        const FrameScreen screen = fitCanvas();
        input_.setScreen(ratio_, screen.pixels.y);
        try {
            frameStep_.run(screen, input_.takeSnapshot(), input_.pointer(), frame_, std::clamp(measured, 0.0f, LONGEST_FRAME));
        } catch (const std::exception& caught) {
            engine_.log().write("frame " + std::to_string(frame_) + ": " + caught.what() + "; the game stops");
            // An exception ends the loop for good; the return also skips the prefs check and the
            // afterFrame hook for this frame.
            emscripten_cancel_main_loop();
            return;
        }
        watch_.afterFrame();
        if (options_.afterFrame) {
            options_.afterFrame();
        }
        // The test of options_.status is what allows status() to call it unchecked: without a
        // function, the page is never given readStatus.
        if (frame_ == 0 && options_.status) {
            stepfall_page_offer_status(readStatus);
        }
        ++frame_;
    }

    // The canvas's drawing buffer follows its size on the page (turns and resizes included) at
    // the screen's own density.
    FrameScreen fitCanvas() {
        double cssWidth = 0.0;
        double cssHeight = 0.0;
        emscripten_get_element_css_size(options_.canvas.c_str(), &cssWidth, &cssHeight);
        // The floor of 0.5 keeps a tiny or zero ratio from shrinking the buffer to nothing.
        ratio_ = static_cast<float>(std::max(emscripten_get_device_pixel_ratio(), 0.5));
        // Rounded, and at least one pixel: 401 CSS pixels at ratio 1.5 are 601.5 and become 602,
        // while a collapsed canvas of width 0 becomes 1.
        const int width = std::max(1, static_cast<int>(std::lround(cssWidth * ratio_)));
        const int height = std::max(1, static_cast<int>(std::lround(cssHeight * ratio_)));
        // Setting a canvas's size clears its drawing buffer even when the size is the same, so it
        // is done only on a change. The initial 0 by 0 never matches, so the first frame sets it.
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
    FrameStep frameStep_;
    std::uint64_t frame_ = 0;
    double last_ = 0.0;
    float ratio_ = 1.0f;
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
    // The context must be current before the renderer is created, since GL calls go to the current
    // context.
    if (context <= 0 || emscripten_webgl_make_context_current(context) != EMSCRIPTEN_RESULT_SUCCESS) {
        engine.log().write("window: this browser offers no WebGL2 context");
        return false;
    }
    std::string error;
    std::unique_ptr<gl::Renderer> renderer =
        gl::Renderer::create(gl::GlProfile::Es30, std::make_unique<CanvasTextRasterizer>(), engine.log(), error,
                             gl::FirstFrames::BackdropUntilReady);
    if (!renderer) {
        engine.log().write("renderer: " + error);
        return false;
    }
    // Installed only once the renderer stands, so a false return leaves the engine's back ends
    // untouched.
    engine.setAudioBackend(std::make_unique<WebAudioBackend>(engine.resources().contentRoot(), engine.log()));
    engine.setLinkOpener(std::make_unique<PageLinkOpener>(engine.log()));
    pageRun = std::make_unique<PageRun>(engine, std::move(options), std::move(renderer));
    stepfall_page_watch_visibility(visibilityChanged);
    // A rate of 0 follows the browser's animation frames, and EM_FALSE makes the call return
    // instead of unwinding the stack, so the caller gets its true.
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
