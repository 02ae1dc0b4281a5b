#pragma once
// The one place the renderer takes OpenGL from: the OpenGL ES 3.0 calls, which WebGL2 also offers.

#include <GLES3/gl3.h>
