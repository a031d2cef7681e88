#pragma once
// The camera's anti-aliasing as a pass after the 3D scene: the scene is drawn into a texture of the frame's
// size, then resolved into the framebuffer that was bound, smoothed by the fast approximate or by the
// subpixel morphological mode. Each mode's programs and textures are made the first time it is drawn.
#include <memory>
#include <optional>

#include "engine/render/gl.h"
#include "engine/render/shader_program.h"
#include "engine/scene3d/camera_render_data.h"

namespace eng::render {

class Antialiasing {
 public:
  Antialiasing();
  ~Antialiasing();
  Antialiasing(const Antialiasing&) = delete;
  Antialiasing& operator=(const Antialiasing&) = delete;

  // Binds the scene's texture target at the size, remembering the framebuffer bound now.
  void Begin(int width, int height);
  // Draws the scene's texture smoothed over the whole of the remembered framebuffer and binds it again.
  void Resolve(AntialiasingMode mode);

 private:
  struct Target {
    GLuint framebuffer = 0, color = 0, depth = 0;
  };
  struct Morphological {
    Morphological();
    ShaderProgram weights, blend;
  };
  void Free();
  // format: GL_RGBA8, or GL_RG8 for the morphological mode's weights, which use two channels.
  static void Make(Target& target, int width, int height, GLenum format, GLenum filter, bool depth);
  void Pass(ShaderProgram& program, const Target* into);

  int _width = 0, _height = 0;
  Target _scene, _weights;  // the weights for the subpixel morphological mode only
  GLint _previous = 0;
  GLuint _triangle = 0;
  std::optional<ShaderProgram> _fxaa;
  std::unique_ptr<Morphological> _smaa;
};

}  // namespace eng::render
