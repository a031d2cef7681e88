/*
 * Owns a framebuffer with a colour and a combined depth-stencil renderbuffer, and copies the
 * colour back to memory. The constructor and Resize both lead to Allocate, which takes the size
 * from the members, so these must be set before it runs. All of it, the destructor included, needs
 * the GL context to be current.
 */
#include "engine/render/offscreen_target.h"

#include <algorithm>
#include <cstring>

#include "engine/core/log.h"

namespace eng::render {

OffscreenTarget::OffscreenTarget(int width, int height) : _width(std::max(width, 1)), _height(std::max(height, 1)) {
  Allocate();
}

OffscreenTarget::~OffscreenTarget() { Free(); }

// Leaves the new framebuffer bound, so the caller's earlier binding is gone after construction or
// a real change of size.
void OffscreenTarget::Allocate() {
  glGenFramebuffers(1, &_framebuffer);
  glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
  glGenRenderbuffers(1, &_color);
  glBindRenderbuffer(GL_RENDERBUFFER, _color);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, _width, _height);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, _color);
  glGenRenderbuffers(1, &_depth);
  glBindRenderbuffer(GL_RENDERBUFFER, _depth);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, _width, _height);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, _depth);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) Log::Error("Offscreen framebuffer is incomplete");
}

void OffscreenTarget::Free() {
  glDeleteRenderbuffers(1, &_depth);
  glDeleteRenderbuffers(1, &_color);
  glDeleteFramebuffers(1, &_framebuffer);
}

void OffscreenTarget::Resize(int width, int height) {
  width = std::max(width, 1);
  height = std::max(height, 1);
  if (width == _width && height == _height) return;
  // The old names must be deleted before Allocate writes new ones over them, or the old buffers
  // would leak.
  Free();
  _width = width;
  _height = height;
  Allocate();
}

void OffscreenTarget::Bind() const { glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer); }

PixelImage OffscreenTarget::ReadPixels() const {
  PixelImage image(_width, _height);
  Bind();
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, _width, _height, GL_RGBA, GL_UNSIGNED_BYTE, image.bytes().data());
  // GL rows start at the bottom.
  size_t pitch = static_cast<size_t>(_width) * 4;
  std::vector<uint8_t> row(pitch);
  auto& bytes = image.bytes();
  // Swaps rows from the outside in: of 5 rows, 0 and 4 then 1 and 3 change places and row 2 stays.
  for (int top = 0, bottom = _height - 1; top < bottom; ++top, --bottom) {
    std::memcpy(row.data(), &bytes[static_cast<size_t>(top) * pitch], pitch);
    std::memcpy(&bytes[static_cast<size_t>(top) * pitch], &bytes[static_cast<size_t>(bottom) * pitch], pitch);
    std::memcpy(&bytes[static_cast<size_t>(bottom) * pitch], row.data(), pitch);
  }
  return image;
}

}  // namespace eng::render
