/*
 * Redirects the scene into an offscreen colour and depth target, then draws it back through
 * full-screen triangles. The fast mode needs one pass; the morphological mode first writes weights
 * into a second texture, then blends scene and weights in another pass. Begin has to run before
 * Resolve in a frame, because the passes rely on the size, scene texture and previous framebuffer
 * it stored.
 */
#include "engine/render/antialiasing.h"

#include "engine/core/log.h"
#include "engine/render/shader_sources.h"

namespace eng::render {

Antialiasing::Morphological::Morphological()
    : weights("smaa weights", shaders::kFullScreenVertex, shaders::kSmaaWeightsFragment),
      blend("smaa blend", shaders::kFullScreenVertex, shaders::kSmaaBlendFragment) {}

// A core profile draws nothing without a bound vertex array. This one stays empty: no attributes
// are set up, so the vertex shader has to work from the vertex index alone.
Antialiasing::Antialiasing() { glGenVertexArrays(1, &_triangle); }

Antialiasing::~Antialiasing() {
  Free();
  glDeleteVertexArrays(1, &_triangle);
}

// Overwrites the target's names without deleting them, so a target has to be new or freed first.
// The new framebuffer is left bound.
void Antialiasing::Make(Target& target, int width, int height, GLenum format, GLenum filter, bool depth) {
  glGenFramebuffers(1, &target.framebuffer);
  glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
  glGenTextures(1, &target.color);
  glBindTexture(GL_TEXTURE_2D, target.color);
  glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(format), width, height, 0, format == GL_RG8 ? GL_RG : GL_RGBA,
               GL_UNSIGNED_BYTE, nullptr);
  // The texture has a single level, and GL's default minifying filter expects mipmaps, so without
  // this line it would be incomplete and could not be sampled.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, static_cast<GLint>(filter));
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, static_cast<GLint>(filter));
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target.color, 0);
  if (depth) {
    glGenRenderbuffers(1, &target.depth);
    glBindRenderbuffer(GL_RENDERBUFFER, target.depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, target.depth);
  }
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) Log::Error("Anti-aliasing framebuffer is incomplete");
}

// GL ignores deletion of name 0, so targets that were never made pass through here too. The reset
// to zeros is what tells Resolve to make the weights again at a new size.
void Antialiasing::Free() {
  for (Target* t : {&_scene, &_weights}) {
    glDeleteRenderbuffers(1, &t->depth);
    glDeleteTextures(1, &t->color);
    glDeleteFramebuffers(1, &t->framebuffer);
    *t = Target();
  }
}

void Antialiasing::Begin(int width, int height) {
  // Read before Free and Make, which change the binding.
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &_previous);
  if (width != _width || height != _height) {
    Free();
    _width = width;
    _height = height;
    Make(_scene, width, height, GL_RGBA8, GL_LINEAR, true);
  }
  glBindFramebuffer(GL_FRAMEBUFFER, _scene.framebuffer);
}

void Antialiasing::Pass(ShaderProgram& program, const Target* into) {
  // A null target means the framebuffer that Begin remembered.
  glBindFramebuffer(GL_FRAMEBUFFER, into ? into->framebuffer : static_cast<GLuint>(_previous));
  glViewport(0, 0, _width, _height);
  program.Use();
  // The size of one pixel in texture coordinates, about 0.00052 by 0.00093 at 1920 by 1080.
  program.Set("u_texel", Vector2{1.0f / static_cast<float>(_width), 1.0f / static_cast<float>(_height)});
  program.Set("u_scene", 0);
  program.Set("u_weights", 1);
  glBindVertexArray(_triangle);
  glDrawArrays(GL_TRIANGLES, 0, 3);
}

void Antialiasing::Resolve(AntialiasingMode mode) {
  const bool morphological = mode == AntialiasingMode::SubpixelMorphologicalAntiAliasing;
  if (morphological && !_smaa) _smaa = std::make_unique<Morphological>();
  // Done before the scene texture is bound below, since Make binds its new texture to the active
  // unit.
  if (morphological && !_weights.framebuffer) Make(_weights, _width, _height, GL_RG8, GL_NEAREST, false);
  if (!morphological && !_fxaa) _fxaa.emplace("fxaa", shaders::kFullScreenVertex, shaders::kFxaaFragment);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  glDisable(GL_STENCIL_TEST);
  glDepthMask(GL_FALSE);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, _scene.color);
  if (morphological) {
    Pass(_smaa->weights, &_weights);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, _weights.color);
    Pass(_smaa->blend, nullptr);
    glActiveTexture(GL_TEXTURE0);
  } else {
    Pass(*_fxaa, nullptr);
  }
  // What is drawn on top (the interface) finds depth and stencil cleared, as after the scene.
  glDepthMask(GL_TRUE);
  // glClear obeys the write masks, so depth writes and all eight stencil bits have to be enabled
  // before it.
  glStencilMask(0xFF);
  glClear(GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
  glBindVertexArray(0);
}

}  // namespace eng::render
