#pragma once
// The GL entry points of the renderer: desktop GL 3.3 core with prototypes, or WebGL2 (GLES 3.0)
// in the browser. Only engine/render includes this header.
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
// GLES names the depth clear with a float; the renderer calls the desktop name.
inline void glClearDepth(double depth) {
  glClearDepthf(static_cast<float>(depth));
}
#else
#include <GL/gl.h>
#include <GL/glext.h>
#endif
