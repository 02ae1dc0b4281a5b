#pragma once
// What drawing one frame cost: the figures a benchmark or an overlay reads.

namespace frontend::gl {

struct DrawStats {
    // glDraw* calls issued for the frame.
    int drawCalls = 0;
    // Mesh renderers drawn (each an instance of a batched draw).
    int meshInstances = 0;
    // Particles drawn, alive or not yet born (the shader hides the latter).
    int particles = 0;
    // Text textures made this frame (the rest came from the cache).
    int textTexturesMade = 0;
    // Programs made ready this frame for a board or a screen still to be shown.
    int programsWarmed = 0;
    // Programs drawn with for the first time this frame, shown or not.
    int programsFirstDrawn = 0;
    // Whether the frame shows the whole screen, not only its backdrop (see FirstFrames).
    bool wholeScreen = false;
    // Whether the frame was drawn at all: one that would show what is on screen already is left
    // out where the caller asks (see RenderFrame::onlyWhenChanged).
    bool drawn = true;
};

}  // namespace frontend::gl
