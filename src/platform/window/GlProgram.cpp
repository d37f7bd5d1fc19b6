// The 3D pass's shader programs.
#include "platform/window/GlProgram.h"

#include <string>

#include "platform/log.h"

namespace eng::window {
namespace {

GLuint compileShader(GLenum kind, const char* source, const char* what) {
  GLuint shader = glCreateShader(kind);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    // Zeroed, so the message ends properly even when the driver writes no log; a log over 1023
    // characters is cut.
    char log[1024] = {};
    glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    Debug::LogError(std::string("Window: the ") + what + " shader does not compile: " + log);
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

}  // namespace

GLuint linkProgram(const char* vertex, const char* fragment, const char* what) {
  // Both stages are compiled before either is checked, so errors in both reach the log in one run.
  // The one that did compile is then freed.
  const GLuint vs = compileShader(GL_VERTEX_SHADER, vertex, what);
  const GLuint fs = compileShader(GL_FRAGMENT_SHADER, fragment, what);
  if (!vs || !fs) {
    if (vs) glDeleteShader(vs);
    if (fs) glDeleteShader(fs);
    return 0;
  }
  GLuint program = glCreateProgram();
  glAttachShader(program, vs);
  glAttachShader(program, fs);
  glLinkProgram(program);
  // OpenGL only marks an attached shader for deletion and frees it along with the program, so this
  // is right whether or not the link worked.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (!ok) {
    Debug::LogError(std::string("Window: the ") + what + " shaders do not link");
    glDeleteProgram(program);
    return 0;
  }
  return program;
}

}  // namespace eng::window
