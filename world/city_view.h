#pragma once
// How the player looks at and touches the city: the camera rig with its pivot, the map input with the
// ghost's aim point and rotate button, photo mode with its toggle and the free-flying camera.
namespace eng {
class Camera;
}
class CamMover;

class CityView {
 public:
  // Registers the hold-to-select bar and the pictograms of the map controls.
  static void RegisterTemplates();
  // The rig's zoom range, zoom steps and pan speeds.
  static void SetUpRig(CamMover& rig);
  // Builds the view around the scene's camera; returns its rig.
  static CamMover* Build(eng::Camera* camera);
};
