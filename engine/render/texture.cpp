/*
 * Owns one GL texture from construction to destruction, so a context must be current for both and
 * for each upload. Uploads bind the texture to GL_TEXTURE_2D and leave it bound.
 */
#include "engine/render/texture.h"

#include <vector>

namespace eng::render {
namespace {
void SetParameters() {
  // GL's default minifying filter needs mipmaps; with only level 0 uploaded the texture would be
  // incomplete.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}
}  // namespace

Texture::Texture(const PixelImage& image) : _width(image.width()), _height(image.height()) {
  glGenTextures(1, &_id);
  glBindTexture(GL_TEXTURE_2D, _id);
  SetParameters();
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, _width, _height, 0, GL_RGBA, GL_UNSIGNED_BYTE, image.bytes().data());
}

Texture::Texture(int width, int height) : _width(width), _height(height) {
  std::vector<uint8_t> zero(static_cast<size_t>(width) * static_cast<size_t>(height));
  glGenTextures(1, &_id);
  glBindTexture(GL_TEXTURE_2D, _id);
  SetParameters();
  // Rows are packed tightly; under GL's default alignment of 4, a row of 5 bytes would be read as
  // 8.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, width, height, 0, GL_RED, GL_UNSIGNED_BYTE, zero.data());
}

void Texture::GrowAlpha(int height) {
  if (height <= _height) return;
  // The old rows are read back into the start of a zeroed buffer. The storage is then replaced
  // under the same id, so holders of the id need no update.
  std::vector<uint8_t> texels(static_cast<size_t>(_width) * static_cast<size_t>(height));
  glBindTexture(GL_TEXTURE_2D, _id);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glGetTexImage(GL_TEXTURE_2D, 0, GL_RED, GL_UNSIGNED_BYTE, texels.data());
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, _width, height, 0, GL_RED, GL_UNSIGNED_BYTE, texels.data());
  _height = height;
}

Texture::~Texture() { glDeleteTextures(1, &_id); }

void Texture::UpdateAlpha(int x, int y, int width, int height, const uint8_t* pixels, int pitch) {
  glBindTexture(GL_TEXTURE_2D, _id);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glPixelStorei(GL_UNPACK_ROW_LENGTH, pitch);
  glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, width, height, GL_RED, GL_UNSIGNED_BYTE, pixels);
  // Row length is context state; left set, it would skew later uploads.
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
}

}  // namespace eng::render
