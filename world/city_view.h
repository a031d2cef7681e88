#pragma once
// How the player looks at and touches the city: the camera rig with its pivot, the map input with the
// ghost's aim point and rotate button, photo mode with its toggle and the free-flying camera.
namespace eng {
class Camera;
}

class CityView {
 public:
  // Registers the hold-to-select bar and the pictograms of the map controls.
  static void RegisterTemplates();
  // Builds the view around the scene's camera.
  static void Build(eng::Camera* camera);
};
