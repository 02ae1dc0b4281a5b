#pragma once
// How dense the drawing buffer is, between one pixel per CSS pixel and the display's own density,
// chosen to hold 60 frames a second: a phone's browser draws in software or on a small GPU, where
// the pixels filled are what limits the frame rate. Measured over a second of frames drawn one
// after another; it steps down at once when they come too slowly and up slowly when they keep up.

namespace frontend {

class DrawingScale final {
public:
    // `densest`: the display's device pixels per CSS pixel.
    explicit DrawingScale(float densest);

    // A frame was drawn `seconds` after the one drawn in the display frame before it.
    void frameDrawn(float seconds);
    // A display frame drew nothing (a still screen): what comes next is no steady run of frames.
    void frameLeftOut();
    // The display changed (a move to another screen, a zoom): start again from its own density.
    void setDensest(float densest);

    // Drawing buffer pixels per CSS pixel.
    float density() const { return density_; }

    // Frames a second below which the density steps down, and at or above which it may step up.
    static constexpr float SLOW_FPS = 55.0f;
    static constexpr float STEADY_FPS = 58.0f;
    // Seconds of frames each judgement is made over, and of steady ones before a step up.
    static constexpr float MEASURED_SECONDS = 1.0f;
    static constexpr float STEADY_SECONDS_TO_RISE = 4.0f;
    // A step up grows the density by this share, never to where frames came too slowly before.
    static constexpr float RISE = 1.1f;

private:
    float densest_;
    float density_;
    // The lowest density at which frames came too slowly; steps up stay below it.
    float ceiling_;
    float measured_ = 0.0f;
    int frames_ = 0;
    float steady_ = 0.0f;
};

}  // namespace frontend
