#pragma once
// What the last frame drew.
namespace eng::render {

struct RenderStats {
  int meshesDrawn = 0;
  int meshesCulled = 0;
  int meshesFar = 0;      // drawn as their runs of far batches
  int meshesCovered = 0;  // left out behind the interface's opaque parts
  long triangles = 0;
  int overlayQuads = 0;  // lines, particles and 3D text
  int uiQuads = 0;
  int drawCalls = 0;
  int shadowsDrawn = 0;         // meshes whose planar shadow was drawn
  bool softShadows = false;     // the shadows were drawn soft
  bool postProcessing = false;  // the volumes' colour adjustments were applied
  int antialiasing = 0;         // the camera's anti-aliasing mode
};

}  // namespace eng::render
