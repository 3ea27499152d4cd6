#pragma once
// The one place that picks the GL API: desktop OpenGL 3.3 core through libepoxy, or WebGL2
// through emscripten's OpenGL ES 3.0 headers. Everything the renderer calls exists in both.
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif
