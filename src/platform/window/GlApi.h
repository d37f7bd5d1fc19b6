// The one place the window picks its OpenGL: desktop OpenGL 3.3 core through SDL, or OpenGL ES 3.0
// (WebGL 2) in the browser. Shader sources start with DINO_GLSL_HEADER, so both compile them.
#pragma once

#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#define DINO_GLSL_HEADER "#version 300 es\nprecision highp float;\nprecision highp int;\n"
#define DINO_IMGUI_GLSL "#version 300 es"
#else
#include <SDL_opengl.h>
#define DINO_GLSL_HEADER "#version 330 core\n"
#define DINO_IMGUI_GLSL "#version 330"
#endif
