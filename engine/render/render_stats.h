#pragma once
// What the last frame drew.
namespace eng::render {

struct RenderStats {
  int meshesDrawn = 0;
  int meshesCulled = 0;
  long triangles = 0;
  int overlayQuads = 0;  // lines, particles and 3D text
  int uiQuads = 0;
  int drawCalls = 0;
};

}  // namespace eng::render
