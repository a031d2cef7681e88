#pragma once
// A linked GLSL program with its uniform locations looked up by name once.
#include <map>
#include <string>

#include "engine/math/color.h"
#include "engine/math/vector.h"
#include "engine/render/gl.h"
#include "engine/render/mat4.h"

namespace eng::render {

class ShaderProgram {
 public:
  // Compile or link errors are logged and leave an empty program that draws nothing.
  ShaderProgram(const char* name, const char* vertexSource, const char* fragmentSource);
  ~ShaderProgram();
  ShaderProgram(const ShaderProgram&) = delete;
  ShaderProgram& operator=(const ShaderProgram&) = delete;

  bool valid() const { return _program != 0; }
  void Use() const { glUseProgram(_program); }
  void Set(const char* uniform, float v);
  void Set(const char* uniform, int v);
  void Set(const char* uniform, Vector2 v);
  void Set(const char* uniform, Vector3 v);
  void Set(const char* uniform, Color c);
  void Set(const char* uniform, const Mat4& m);

 private:
  GLint Location(const char* uniform);
  GLuint _program = 0;
  std::map<std::string, GLint, std::less<>> _locations;
};

}  // namespace eng::render
