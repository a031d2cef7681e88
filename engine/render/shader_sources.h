#pragma once
// GLSL sources of the renderer's programs.
namespace eng::render::shaders {

extern const char* const kQuadVertex;
extern const char* const kQuadFragment;
extern const char* const kSurfaceVertex;
extern const char* const kSurfaceFragment;
extern const char* const kShadowVertex;
extern const char* const kShadowFragment;
// A triangle over the whole view, drawn from gl_VertexID alone; v_ndc is the point in normalized device space.
extern const char* const kFullScreenVertex;
// Triangles in normalized device space (x, y and the depth, -1 near to 1 far); v_ndc is the point.
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
extern const char* const kFxaaFragment;
extern const char* const kSmaaWeightsFragment;
extern const char* const kSmaaBlendFragment;

}  // namespace eng::render::shaders
