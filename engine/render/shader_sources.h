#pragma once
// GLSL sources of the renderer's programs.
namespace eng::render::shaders {

extern const char* const kQuadVertex;
extern const char* const kQuadFragment;
extern const char* const kSurfaceVertex;
extern const char* const kSurfaceFragment;

}  // namespace eng::render::shaders
