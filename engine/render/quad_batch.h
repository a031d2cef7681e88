#pragma once
// Batched textured quads with one transform: the interface (pixels) and camera-facing overlays in the
// scene (lines, particles, 3D text). Each quad is flat colour, an RGBA texture, or font coverage.
#include <array>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/rect.h"
#include "engine/math/vector.h"
#include "engine/render/gl.h"
#include "engine/render/mat4.h"
#include "engine/render/shader_program.h"

namespace eng::render {

enum class QuadFill { Flat = 0, Texture = 1, Font = 2 };

class QuadBatch {
 public:
  QuadBatch();
  ~QuadBatch();
  QuadBatch(const QuadBatch&) = delete;
  QuadBatch& operator=(const QuadBatch&) = delete;

  // Starts a batch drawn with this matrix; the blend state is the caller's.
  void Begin(const Mat4& matrix);
  // Changing either texture draws what is queued first.
  void SetTexture(GLuint rgba);
  void SetFontTexture(GLuint alpha);
  // Corners bottom-left, top-left, top-right, bottom-right; uv's y runs down from the texture's top. Font
  // quads give uv in texels of the font texture, which may grow between them.
  void Quad(const Vector3 (&corners)[4], Rect uv, Color color, QuadFill fill);
  // A flat quad with a colour per corner (same order).
  void Quad(const Vector3 (&corners)[4], const Color (&colors)[4]);
  // A screen-aligned rectangle.
  void Rectangle(Rect box, Rect uv, Color color, QuadFill fill);
  // Draws what is queued.
  void Flush();

  int drawCalls() const { return _drawCalls; }
  int quadCount() const { return _quads; }
  void ResetCounters() { _drawCalls = _quads = 0; }

 private:
  void Push(const Vector3 (&corners)[4], std::array<Color, 4> colors, Rect uv, QuadFill fill);
  struct Vertex {
    float x, y, z, u, v, r, g, b, a, fill;
  };
  ShaderProgram _program;
  GLuint _vao = 0, _vbo = 0, _ebo = 0;
  std::vector<Vertex> _vertices;
  GLuint _texture = 0, _fontTexture = 0;
  Mat4 _matrix;
  int _drawCalls = 0, _quads = 0;
  size_t _indexCapacity = 0;
};

}  // namespace eng::render
