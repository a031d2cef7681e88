/*
 * Collects quads as four vertices each and draws them together. Push queues them, and Flush
 * uploads and draws the queue with the matrix and textures held at that moment, which is why a
 * texture change flushes first. Begin drops whatever is still queued, so the caller must end each
 * batch with Flush.
 */
#include "engine/render/quad_batch.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>

#include "engine/render/shader_sources.h"

namespace eng::render {
namespace {
constexpr size_t kMaxQuads = 16384;
constexpr size_t kFewestIndexedQuads = 256;
}  // namespace

QuadBatch::QuadBatch() : _program("quad", shaders::kQuadVertex, shaders::kQuadFragment) {
  glGenVertexArrays(1, &_vao);
  glGenBuffers(1, &_vbo);
  glGenBuffers(1, &_ebo);
  glBindVertexArray(_vao);
  glBindBuffer(GL_ARRAY_BUFFER, _vbo);
  // The vertex array remembers this binding, so Flush can fill the index buffer with only the
  // array bound. GL_ARRAY_BUFFER is not remembered that way and is bound again there.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _ebo);
  const GLsizei stride = sizeof(Vertex);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, x)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, u)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, r)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, fill)));
  glBindVertexArray(0);
}

QuadBatch::~QuadBatch() {
  glDeleteBuffers(1, &_ebo);
  glDeleteBuffers(1, &_vbo);
  glDeleteVertexArrays(1, &_vao);
}

void QuadBatch::Begin(const Mat4& matrix) {
  _vertices.clear();
  _matrix = matrix;
}

void QuadBatch::SetTexture(GLuint rgba) {
  if (rgba == _texture) return;
  Flush();
  _texture = rgba;
}

void QuadBatch::SetFontTexture(GLuint alpha) {
  if (alpha == _fontTexture) return;
  Flush();
  _fontTexture = alpha;
}

void QuadBatch::Quad(const Vector3 (&c)[4], Rect uv, Color color, QuadFill fill) {
  if (color.a <= 0) return;
  Push(c, {color, color, color, color}, uv, fill);
}

void QuadBatch::Quad(const Vector3 (&c)[4], const Color (&colors)[4]) {
  Push(c, {colors[0], colors[1], colors[2], colors[3]}, Rect(0, 0, 1, 1), QuadFill::Flat);
}

void QuadBatch::Push(const Vector3 (&c)[4], std::array<Color, 4> colors, Rect uv, QuadFill fill) {
  // Keeps a batch within kMaxQuads, the cap of the index buffer in Flush.
  if (_vertices.size() / 4 >= kMaxQuads) Flush();
  // The fill goes along with the vertices, so flat, textured and font quads can share a draw call.
  const float f = static_cast<float>(fill);
  const float us[4] = {uv.xMin(), uv.xMin(), uv.xMax(), uv.xMax()};
  // The bottom corners take yMax: the full Rect(0, 0, 1, 1) gives (0, 1) bottom-left and (0, 0)
  // top-left.
  const float vs[4] = {uv.yMax(), uv.yMin(), uv.yMin(), uv.yMax()};
  for (size_t i = 0; i < 4; ++i) {
    const Color& k = colors[i];
    _vertices.push_back({c[i].x, c[i].y, c[i].z, us[i], vs[i], k.r, k.g, k.b, k.a, f});
  }
  ++_quads;
}

void QuadBatch::Rectangle(Rect box, Rect uv, Color color, QuadFill fill) {
  const Vector3 corners[4] = {{box.xMin(), box.yMin()}, {box.xMin(), box.yMax()}, {box.xMax(), box.yMax()},
                              {box.xMax(), box.yMin()}};
  Quad(corners, uv, color, fill);
}

void QuadBatch::Flush() {
  // Without a valid program the queue is still emptied, or it would grow with each quad.
  if (_vertices.empty() || !_program.valid()) {
    _vertices.clear();
    return;
  }
  size_t quads = _vertices.size() / 4;
  glBindVertexArray(_vao);
  // 300 quads, for example, raise the capacity to 512, which makes 3072 indices; later batches of
  // up to 512 quads reuse them.
  if (quads > _indexCapacity) {
    // The indices grow by powers of two with the largest batch: an interface draws far fewer quads than a batch holds.
    _indexCapacity = std::min(kMaxQuads, std::bit_ceil(std::max(quads, kFewestIndexedQuads)));
    std::vector<GLuint> indices;
    indices.reserve(_indexCapacity * 6);
    // Quad q owns the vertices 4q to 4q + 3 and is split along the diagonal from its first to its
    // third corner.
    for (GLuint q = 0; q < _indexCapacity; ++q)
      for (GLuint k : {0u, 1u, 2u, 0u, 2u, 3u}) indices.push_back(q * 4 + k);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(GLuint)), indices.data(), GL_STATIC_DRAW);
  }
  glBindBuffer(GL_ARRAY_BUFFER, _vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_vertices.size() * sizeof(Vertex)), _vertices.data(), GL_STREAM_DRAW);
  _program.Use();
  _program.Set("u_matrix", _matrix);
  _program.Set("u_texture", 0);
  _program.Set("u_font", 1);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, _texture);
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, _fontTexture);
  glActiveTexture(GL_TEXTURE0);
  glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(quads * 6), GL_UNSIGNED_INT, nullptr);
  // Unbound so that an index buffer bound elsewhere later does not replace this array's own.
  glBindVertexArray(0);
  ++_drawCalls;
  _vertices.clear();
}

}  // namespace eng::render
