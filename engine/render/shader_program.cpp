/*
 * Builds a GL program from two sources and sets its uniforms through cached locations. A failed
 * compile or link is logged and leaves the program handle at 0 instead of throwing. Construction,
 * use and destruction all need a current GL context.
 */
#include "engine/render/shader_program.h"

#include <string>

#include "engine/core/log.h"

namespace eng::render {
namespace {
// Returns 0 after logging the driver's message, with the failed shader object already deleted, so
// the caller only has to test the handle.
GLuint Compile(const char* name, GLenum kind, const char* source) {
  GLuint shader = glCreateShader(kind);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[2048] = {};
    glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    Log::Error(std::string("Shader ") + name + " does not compile: " + log);
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}
}  // namespace

ShaderProgram::ShaderProgram(const char* name, const char* vertexSource, const char* fragmentSource) {
  GLuint vs = Compile(name, GL_VERTEX_SHADER, vertexSource);
  GLuint fs = Compile(name, GL_FRAGMENT_SHADER, fragmentSource);
  if (vs && fs) {
    _program = glCreateProgram();
    glAttachShader(_program, vs);
    glAttachShader(_program, fs);
    glLinkProgram(_program);
    GLint ok = 0;
    glGetProgramiv(_program, GL_LINK_STATUS, &ok);
    if (!ok) {
      char log[2048] = {};
      glGetProgramInfoLog(_program, sizeof log, nullptr, log);
      Log::Error(std::string("Shader ") + name + " does not link: " + log);
      glDeleteProgram(_program);
      _program = 0;
    }
  }
  // Runs on success and failure alike, as one stage may have compiled when the other did not.
  // Shaders attached to a live program are only marked here, and GL frees them along with it.
  if (vs) glDeleteShader(vs);
  if (fs) glDeleteShader(fs);
}

ShaderProgram::~ShaderProgram() {
  if (_program) glDeleteProgram(_program);
}

GLint ShaderProgram::Location(const char* uniform) {
  auto it = _locations.find(uniform);
  // Asks the driver once per name. A name the program has no active uniform for is cached as -1,
  // which the glUniform calls silently ignore.
  if (it == _locations.end()) it = _locations.emplace(uniform, glGetUniformLocation(_program, uniform)).first;
  return it->second;
}

// The glUniform calls write to the program currently in use, so this one must be bound before any
// Set.
void ShaderProgram::Set(const char* uniform, float v) { glUniform1f(Location(uniform), v); }
void ShaderProgram::Set(const char* uniform, int v) { glUniform1i(Location(uniform), v); }
void ShaderProgram::Set(const char* uniform, Vector2 v) { glUniform2f(Location(uniform), v.x, v.y); }
void ShaderProgram::Set(const char* uniform, Vector3 v) { glUniform3f(Location(uniform), v.x, v.y, v.z); }
void ShaderProgram::Set(const char* uniform, Color c) { glUniform4f(Location(uniform), c.r, c.g, c.b, c.a); }
void ShaderProgram::Set(const char* uniform, const Mat4& m) { glUniformMatrix4fv(Location(uniform), 1, GL_FALSE, m.data()); }

}  // namespace eng::render
