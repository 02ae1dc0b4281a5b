#pragma once
// How large a frame the driver can draw: a window asked for beyond it would be drawn cut or not at all.

namespace frontend::gl {

// The largest width or height, in pixels, of a renderbuffer and of the viewport on the current
// context, whichever is smaller.
int largestFrameSide();

}  // namespace frontend::gl
